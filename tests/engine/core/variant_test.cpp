/*
 * Pins down the value semantics of the engine's core types: how a Variant prints, compares and
 * notices a deleted object, how containers copy and order their contents, and how paths, geometry,
 * colours and random draws behave at their edges. Each test builds its own values, so none depends
 * on another having run. Several expectations compare printed text, so a change to to_string can
 * fail tests that are about something else.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/rng.h"
#include "engine/core/variant.h"

namespace engine {
namespace {

TEST(Variant, PrintsInReadableForms) {
    struct Case {
        Variant value;
        std::string text;
    };
    // A string prints bare on its own but quoted inside an Array or Dictionary, and 2.0 prints as
    // "2", so the text alone does not tell an int from a float.
    const Case cases[] = {
        {Variant(), "<null>"},
        {true, "true"},
        {42, "42"},
        {2.0, "2"},
        {0.25, "0.25"},
        {"plain", "plain"},
        {Vector2(1, 2.5), "(1, 2.5)"},
        {Color(1, 0, 0, 1), "(1, 0, 0, 1)"},
        {Array{1, "a", Vector2(0, 1)}, "[1, \"a\", (0, 1)]"},
        {Dictionary{{"a", 1}, {"b", Array{}}}, "{ \"a\": 1, \"b\": [] }"},
        {NodePath("../Enemy:position"), "../Enemy:position"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.to_string(), c.text);
}

TEST(Variant, NumbersCompareByValueAcrossIntAndFloat) {
    EXPECT_EQ(Variant(1), Variant(1.0));
    // Equality by value joins int and float here, but neither a bool nor a numeric string equals
    // the number 1.
    EXPECT_NE(Variant(1), Variant(true));
    EXPECT_NE(Variant("1"), Variant(1));
    Dictionary d;
    d.set(2, "two");
    EXPECT_EQ(d.get(2.0).to_string(), "two");  // same key, so same hash
}

TEST(Variant, ObjectsReadAsFreedOnceDeleted) {
    Object* o = new Object();
    const Variant v(o);
    EXPECT_EQ(v.as_object(), o);
    // The Variant does not keep the object alive, and it must notice the deletion without being
    // touched, as v is const.
    delete o;
    EXPECT_TRUE(v.is_freed_object());
    EXPECT_EQ(v.as_object(), nullptr);
    EXPECT_FALSE(v.booleanize());
    EXPECT_EQ(v.to_string(), "<Freed Object>");
    // the slot is reused by a new object: the old id must not reach it
    Object* other = new Object();
    EXPECT_EQ(v.as_object(), nullptr);
    delete other;
}

TEST(Array, CopiesAreIndependent) {
    Array a{1, 2};
    Array b = a;
    b.push_back(3);
    b[0] = 10;
    EXPECT_EQ(Variant(a).to_string(), "[1, 2]");
    EXPECT_EQ(Variant(b).to_string(), "[10, 2, 3]");
}

TEST(Dictionary, KeepsInsertionOrderThroughEraseAndGrowth) {
    Dictionary d;
    // Keys go in from 40 down to 1, so insertion order differs from sorted order and keys()[0]
    // must be 40.
    for (int i = 40; i > 0; --i) d.set(i, i * 2);  // large enough to use the index
    d.erase(20);
    // Setting an erased key again appends it: the size is back to 40, but 20 now comes last
    // instead of between 21 and 19.
    d.set(20, "back");
    EXPECT_EQ(d.size(), 40u);
    EXPECT_EQ(d.keys()[0], 40);
    EXPECT_EQ(d.keys().back(), 20);
    EXPECT_EQ(d.get(21), 42);
    EXPECT_EQ(d.get(99, -1), -1);
    EXPECT_DOUBLE_EQ(d.get(5, 0.0), 10.0);
    EXPECT_EQ(d.get("missing", "none"), "none");
    Dictionary copy = d;
    copy.set(1, "changed");
    EXPECT_EQ(d.get(1), 2);
}

TEST(Dictionary, EqualityIgnoresOrder) {
    EXPECT_EQ(Variant(Dictionary{{"a", 1}, {"b", 2}}), Variant(Dictionary{{"b", 2}, {"a", 1}}));
    EXPECT_NE(Variant(Dictionary{{"a", 1}}), Variant(Dictionary{{"a", 2}}));
}

TEST(NodePath, ParsesNamesAndSubpath) {
    const NodePath p("/root/Main/Body:modulate:a");
    EXPECT_TRUE(p.is_absolute());
    ASSERT_EQ(p.get_name_count(), 3u);
    EXPECT_EQ(p.get_name(2), "Body");
    EXPECT_EQ(p.get_concatenated_subnames(), "modulate:a");
    EXPECT_EQ(p.get_as_node_path().to_string(), "/root/Main/Body");
    EXPECT_EQ(NodePath("../A/B").get_names(), (std::vector<std::string>{"..", "A", "B"}));
    EXPECT_TRUE(NodePath("").is_empty());
}

TEST(Math, TransformsComposeAndInvert) {
    const Transform2D t = Transform2D::from_parts({10, 20}, M_PI / 2, {2, 3});
    const Vector2 p = t.xform({1, 1});
    // Scale applies first, then rotation, then translation: (1, 1) becomes (2, 3), a quarter turn
    // makes it (-3, 2), and the origin moves it to (7, 22).
    EXPECT_TRUE(p.is_equal_approx({10 - 3, 20 + 2}));
    EXPECT_TRUE(t.affine_inverse().xform(p).is_equal_approx({1, 1}));
    EXPECT_NEAR(t.get_rotation(), M_PI / 2, 1e-9);
    EXPECT_TRUE(t.get_scale().is_equal_approx({2, 3}));
    const Transform2D mirrored = Transform2D::from_parts({}, 0, {-1, 1});
    EXPECT_TRUE(mirrored.xform({5, 0}).is_equal_approx({-5, 0}));
}

TEST(Math, RectAndColourBasics) {
    const Rect2 r(0, 0, 10, 10);
    EXPECT_TRUE(r.has_point({0, 0}));
    // The left and top edges belong to the rectangle, the right edge at x = 10 does not; so
    // rectangles that merely touch there do not intersect.
    EXPECT_FALSE(r.has_point({10, 5}));
    EXPECT_FALSE(r.intersects(Rect2(10, 0, 5, 5)));
    EXPECT_TRUE(r.intersects(Rect2(9, 9, 5, 5)));
    EXPECT_EQ(r.merge(Rect2(20, 20, 1, 1)), Rect2(0, 0, 21, 21));
    EXPECT_EQ(Color::html("#ff8000"), Color(1, 128 / 255.0, 0, 1));
    EXPECT_EQ(Color::html("nonsense", Color(0, 0, 0)), Color(0, 0, 0));
    EXPECT_NEAR(Vector2(3, 4).length(), 5, 1e-12);
    // A zero vector has no direction, so normalizing must give zero back and not divide by its
    // length.
    EXPECT_EQ(Vector2().normalized(), Vector2());
}

TEST(Rng, SameSeedSameSequenceAndInclusiveRanges) {
    Rng a, b;
    a.seed(7);
    b.seed(7);
    bool saw_low = false, saw_high = false;
    for (int i = 0; i < 500; ++i) {
        const int64_t x = a.randi_range(1, 3);
        // Both generators must make the same calls in the same order, since the integer and float
        // draws alternate on one sequence.
        EXPECT_EQ(x, b.randi_range(1, 3));
        EXPECT_TRUE(x >= 1 && x <= 3);
        saw_low |= x == 1;
        saw_high |= x == 3;
        const double f = a.randf();
        EXPECT_EQ(f, b.randf());
        EXPECT_TRUE(f >= 0.0 && f < 1.0);
    }
    // With a fixed seed the 500 draws are the same on each run, so this cannot fail by chance.
    EXPECT_TRUE(saw_low && saw_high);
    EXPECT_TRUE(a.pick(Array()).is_nil());
}

}  // namespace
}  // namespace engine
