// The enter-area spawner: one instance at its place for every pair of shapes that begins to touch
// while the body is the player's, on every entry.

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/resources.h"
#include "game/tools/area_instantiate.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::Vector2;

constexpr const char* ADDED = "tests/basic";  // its root is in group "scene_roots"
// With boxes of 20 by 20 the two places are far apart, so moving between them makes a clear entry
// or exit.
constexpr Vector2 OUTSIDE{0, -1000};
constexpr Vector2 INSIDE{300, 0};

class SpawnerTest : public engine::testing::TestTree {
protected:
    void SetUp() override {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
    }

    // Gives a new shape on each call, since a node can have only one parent.
    static engine::CollisionShape2D* box() {
        auto* shape = new engine::CollisionShape2D();
        shape->set("shape", "rectangle");
        shape->set("size", Vector2(20, 20));
        return shape;
    }

    // Mask 2 matches the layer set in body(). The place for instances, (40, -80), differs from the
    // area's own (300, 0), so added() would notice an instance put at the area instead.
    AreaInstantiate* spawner(const std::string& scene) {
        auto* area = new AreaInstantiate();
        area->position = INSIDE;
        area->set_collision_mask(2);
        area->addScene = scene;
        area->global_pos = Vector2(40, -80);
        area->add_child(box());
        add(area);
        // This signal reports pairs of shapes rather than whole bodies, which is why one entry by
        // a body of two shapes counts twice.
        area->connect("body_shape_entered", engine::Callable(area, "_on_body_shape_entered"));
        return area;
    }

    // The shapes all sit at the body's origin, so they enter together. The group is the only thing
    // that sets the player's body apart from another.
    engine::StaticBody2D* body(bool players, int shapes) {
        auto* b = new engine::StaticBody2D();
        b->set_collision_layer(2);
        b->position = OUTSIDE;
        for (int i = 0; i < shapes; ++i)
            b->add_child(box());
        if (players)
            b->add_to_group("player");
        return add(b);
    }

    /// How many instances the spawner added to the scene, all at its place.
    int added() {
        int count = 0;
        for (engine::Node* root : tree().get_nodes_in_group("scene_roots")) {
            EXPECT_EQ(root->get_parent(), scene());
            EXPECT_EQ(dynamic_cast<engine::Node2D*>(root)->get_global_position(), Vector2(40, -80));
            ++count;
        }
        return count;
    }
};

TEST_F(SpawnerTest, AddsOneInstanceForEachShapePairThatEntersOnEveryEntry) {
    struct Case {
        const char* what;
        bool players;
        int shapes;
        const char* scene;
        int entries;
        int added;
    };
    const Case cases[] = {
        {"the player walks in", true, 1, ADDED, 1, 1},
        {"the player walks in twice", true, 1, ADDED, 2, 2},
        {"a player of two shapes walks in", true, 2, ADDED, 1, 2},
        {"a body that is not the player's", false, 1, ADDED, 2, 0},
        {"no scene to add", true, 1, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawner(c.scene);
        engine::StaticBody2D* walker = body(c.players, c.shapes);
        // Each round moves the walker in and out again, with frames for physics to notice both.
        // Without the way out, a second round would be no new entry: one shape and two rounds must
        // give 2 instances.
        for (int i = 0; i < c.entries; ++i) {
            walker->position = INSIDE;
            step(2);
            walker->position = OUTSIDE;
            step(2);
        }
        EXPECT_EQ(added(), c.added);
        // Clears the spawner, the walker and the instances alike, so the next row counts from
        // zero. The step afterwards lets the queued frees take place.
        for (engine::Node* child : scene()->get_children())
            child->queue_free();
        step();
    }
}

}  // namespace
}  // namespace game::testing
