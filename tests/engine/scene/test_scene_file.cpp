/*
 * Writes small scene files, instantiates them and checks the nodes that come out: their settings,
 * overrides, groups, owners, connections and animations. SettingsProbe is the node most of these
 * files name; its bound members receive the values, and its record methods log calls in a list the
 * tests read back by name. Settings, overrides and owners are checked on a bare node tree, while
 * deferred calls, group lookups and animations need a SceneTree that is stepped. The last two
 * tests read tests/basic from the resource directory instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/console.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_tree.h"
#include "test_scene_file_fixture.h"

using namespace engine;

namespace {

// A node with a setting of every kind a scene file can give, and a method that records calls.
class SettingsProbe : public Node {
    GCLASS(SettingsProbe, Node)
public:
    bool flag = false;
    int count = 0;
    double ratio = 0.0;
    std::string label;
    Vector2 offset;
    Rect2 area;
    Color tint;
    Array list;
    Dictionary table;
    Variant anything;
    NodePath target_path;
    // The same {"NodePath": ...} value can fill three kinds of member: target_path keeps the path
    // itself, target takes any node it leads to, and target_2d takes only a Node2D.
    Handle<Node> target;
    Node2D* target_2d = nullptr;
    std::string next_scene;
    std::string picture;
    Array calls;

    // With a signal argument and one bound value, a is what was emitted and b is what the
    // connection added.
    void record(Variant a, Variant b) { calls.push_back(Array{a, b}); }
    // The argument is dropped, so calls shows only how often the method ran.
    void record_none(Variant ignored) { calls.push_back("none"); }

    static void bind(Binder<SettingsProbe>& b) {
        // Each default repeats the member's initial value above; change the two together.
        BIND_SETTING(b, flag, false);
        BIND_SETTING(b, count, 0);
        BIND_SETTING(b, ratio, 0.0);
        BIND_SETTING(b, label, "");
        BIND_SETTING(b, offset, Vector2());
        BIND_SETTING(b, area, Rect2());
        BIND_SETTING(b, tint, Color());
        BIND_SETTING(b, list, Array());
        BIND_SETTING(b, table, Dictionary());
        BIND_SETTING(b, anything, Variant());
        BIND_SETTING(b, target_path, NodePath());
        BIND_SETTING(b, target, Handle<Node>());
        BIND_SETTING(b, target_2d, nullptr);
        BIND_SETTING(b, next_scene, "");
        BIND_SETTING(b, picture, "");
        // The trailing Variant() fills in for a last argument that is left out, so record_none can
        // answer poked whether it is emitted bare or with a value.
        BIND_METHOD(b, record, Variant());
        BIND_METHOD(b, record_none, Variant());
        // Binding the log lets tests read it with get("calls") through a plain Node pointer.
        BIND_SETTING(b, calls, Array());
        BIND_SIGNAL(b, poked);
    }
};
// Scene texts name the class by this string, including one in the error tests, which count on this
// registration being linked into the same program.
REGISTER_CLASS(SettingsProbe, "tests/settings_probe")

class SceneFileTest : public ::testing::Test {
protected:
    // EXPECT is used because ASSERT cannot return from a function that yields a value; a null
    // therefore reaches the caller, which has to ASSERT before using it. The unique_ptr owns the
    // nodes since no tree does.
    std::unique_ptr<Node> instance(const std::string& name) {
        std::unique_ptr<Node> node(instantiate_scene(name));
        EXPECT_TRUE(node) << name;
        return node;
    }
    TempRes res;
};

TEST_F(SceneFileTest, EverySettingKindReadsBack) {
    // next_scene names this very file and picture names one that is not written here. Both load
    // because such a value is kept as a name and not opened.
    res.write("kinds", R"({
      // comments // and /* */ are no part of the data, but "//" and "/*" in strings are
      "root": {"name": "kinds", "script": "tests/settings_probe", "settings": {
        "flag": true, "count": 7, "ratio": 0.5, "label": "a // b /* c */",
        "offset": {"Vector2": [3, -4.5]}, "area": {"Rect2": [1, 2, 30, 40]},
        "tint": {"Color": "#ff000080"},
        "list": [1, 2.5, "x", {"Vector2": [1, 1]}, [true]],
        "table": {"b": 1, "a": {"Color": [0, 1, 0]}},
        "anything": 3,
        "target_path": {"NodePath": "Child"}, "target": {"NodePath": "."},
        "target_2d": {"NodePath": "Child"},
        "next_scene": {"Scene": "kinds"}, "picture": {"Picture": "sprites/none_drawn_yet"}
      },
      "children": [{"name": "Child", "class": "Node2D"}]}
    })");
    auto root = instance("kinds");
    ASSERT_TRUE(root);
    Node* child = root->get_node_or_null(NodePath("Child"));
    // The tint's last two hex digits are its alpha, 0x80 = 128 of 255, while the colour given as
    // three numbers gets alpha 1. The member named anything is checked by type further down.
    const std::vector<std::pair<std::string, Variant>> expected = {
        {"flag", true},
        {"count", 7},
        {"ratio", 0.5},
        {"label", "a // b /* c */"},
        {"offset", Vector2(3, -4.5)},
        {"area", Rect2(1, 2, 30, 40)},
        {"tint", Color(1, 0, 0, 128 / 255.0)},
        {"list", Array{1, 2.5, "x", Vector2(1, 1), Array{true}}},
        {"table", Dictionary{{"b", 1}, {"a", Color(0, 1, 0, 1)}}},
        {"target_path", NodePath("Child")},
        {"target", root.get()},
        {"target_2d", child},
        {"next_scene", "kinds"},
        {"picture", "sprites/none_drawn_yet"},
    };
    for (const auto& [member, value] : expected) EXPECT_EQ(root->get(member), value) << member;
    EXPECT_EQ(root->get("anything").get_type(), Variant::INT) << "an integer stays an integer";
    // The file gives "b" before "a", so a table that sorted its keys would fail here.
    EXPECT_EQ(root->get("table").as_dictionary().keys(), (Array{"b", "a"})) << "file order kept";
    EXPECT_EQ(root->get("list").as_array()[0].get_type(), Variant::INT);
    EXPECT_EQ(root->get("list").as_array()[1].get_type(), Variant::FLOAT);
}

TEST_F(SceneFileTest, InstanceAppliesOverridesOverTheSubScene) {
    // The crate sets its own position, label and count, so the yard's values have something to
    // replace and something to leave alone.
    res.write("parts/crate", R"({
      "root": {"name": "crate", "class": "Node2D", "groups": ["props"],
        "settings": {"position": {"Vector2": [1, 1]}},
        "children": [{"name": "Sprite", "script": "tests/settings_probe", "settings": {"label": "wood", "count": 2},
                      "children": [{"name": "Shadow", "script": "tests/settings_probe"}]}]},
      "connections": [{"from": "Sprite", "signal": "poked", "to": "Sprite", "method": "record_none"}]
    })");
    // Override keys are paths from the instance's root. The two crates differ only in what Left
    // adds, so Right serves as the control.
    res.write("yard", R"({
      "root": {"name": "yard", "class": "Node", "children": [
        {"name": "Left", "instance": "parts/crate", "groups": ["left_side"],
         "settings": {"position": {"Vector2": [5, 6]}},
         "overrides": {"Sprite": {"label": "steel"}, "Sprite/Shadow": {"target": {"NodePath": "../.."}}},
         "children": [{"name": "Tag", "script": "tests/settings_probe"}]},
        {"name": "Right", "instance": "parts/crate"}]}
    })");
    auto yard = instance("yard");
    ASSERT_TRUE(yard);
    auto* left = dynamic_cast<Node2D*>(yard->get_node_or_null(NodePath("Left")));
    auto* right = dynamic_cast<Node2D*>(yard->get_node_or_null(NodePath("Right")));
    ASSERT_TRUE(left && right);
    // The entry that places the instance wins over the crate's own (1, 1), which Right still has.
    EXPECT_EQ(left->position, Vector2(5, 6));
    EXPECT_EQ(right->position, Vector2(1, 1));
    Node* left_sprite = left->get_node_or_null(NodePath("Sprite"));
    EXPECT_EQ(left_sprite->get("label"), "steel");
    EXPECT_EQ(left_sprite->get("count"), 2) << "what the instance leaves alone stays";
    EXPECT_EQ(right->get_node_or_null(NodePath("Sprite"))->get("label"), "wood");
    // The path is followed from the node that holds the setting: from Shadow, ".." is Sprite and
    // "../.." is Left.
    EXPECT_EQ(left->get_node_or_null(NodePath("Sprite/Shadow"))->get("target"), Variant(left));
    // Groups add up, unlike settings, which replace: Left keeps the crate's group and gains its
    // own.
    EXPECT_TRUE(left->is_in_group("props") && left->is_in_group("left_side"));
    EXPECT_FALSE(right->is_in_group("left_side"));
    ASSERT_NE(left->get_node_or_null(NodePath("Tag")), nullptr);

    // Owners: the sub-scene's nodes belong to its root, the instance and its extras to the yard.
    EXPECT_EQ(left->get_owner(), yard.get());
    EXPECT_EQ(left->get_node_or_null(NodePath("Tag"))->get_owner(), yard.get());
    EXPECT_EQ(left_sprite->get_owner(), left);
    EXPECT_EQ(left->get_node_or_null(NodePath("Sprite/Shadow"))->get_owner(), left);

    // The sub-scene's own connection came along with each instance.
    left_sprite->emit_signal("poked");
    // poked was emitted with no argument, so record_none ran on its default.
    EXPECT_EQ(left_sprite->get("calls"), (Array{"none"}));

    // Equal results mean the second call got the first one's parsed scene. A test that rewrites a
    // file under the same name therefore has to clear the cache first.
    EXPECT_EQ(load_scene("parts/crate"), load_scene("parts/crate")) << "parsed once, shared";
}

// Children of the root with a "parent" reach inside an instance: new nodes go under the node it
// names, an entry without a kind edits the node of that name there.
TEST_F(SceneFileTest, PlacedChildrenAddAndEditInsideAnInstance) {
    res.write("rig", R"({
      "root": {"name": "rig", "class": "Node2D", "children": [
        {"name": "hip", "class": "Node2D", "children": [
          {"name": "body", "script": "tests/settings_probe", "settings": {"label": "cloth", "count": 1}}]}]}
    })");
    // The order matters: sprite comes first so that the "parent" paths below it already lead
    // somewhere. The area entry has a script and is a new node; the body entry has no class,
    // script or instance and so edits the rig's body.
    res.write("man", R"({
      "root": {"name": "man", "class": "Node", "children": [
        {"name": "sprite", "instance": "rig"},
        {"name": "area", "parent": "sprite/hip/body", "script": "tests/settings_probe", "groups": ["shootable"],
         "settings": {"target": {"NodePath": ".."}}, "children": [{"name": "shape", "class": "Node2D"}]},
        {"name": "body", "parent": "sprite/hip", "groups": ["part_body"], "settings": {"label": "leather"},
         "children": [{"name": "mark", "class": "Node"}]}]},
      "connections": [{"from": ".", "signal": "ready", "to": "sprite/hip/body/area", "method": "record_none"}]
    })");
    auto man = instance("man");
    ASSERT_TRUE(man);
    Node* sprite = man->get_node_or_null(NodePath("sprite"));
    Node* body = man->get_node_or_null(NodePath("sprite/hip/body"));
    Node* area = man->get_node_or_null(NodePath("sprite/hip/body/area"));
    ASSERT_TRUE(sprite && body && area);
    // The placed node brings its own children along, just as an ordinary entry does.
    ASSERT_NE(man->get_node_or_null(NodePath("sprite/hip/body/area/shape")), nullptr);
    EXPECT_EQ(man->get_child_count(), 1) << "placed entries are no children of the root";
    // area lands under the rig's body, so its ".." is that body and not the man under whose
    // children it is written.
    EXPECT_EQ(area->get("target"), Variant(body)) << "its paths start from where it stands";
    EXPECT_TRUE(area->is_in_group("shootable"));
    EXPECT_TRUE(body->is_in_group("part_body"));
    EXPECT_EQ(body->get("label"), "leather");
    EXPECT_EQ(body->get("count"), 1) << "what the edit leaves alone stays";
    // The edited node stays the sub-scene's; what the outer file adds is the outer file's.
    EXPECT_EQ(body->get_owner(), sprite);
    // Ownership follows the file a node is written in, not the place where it hangs: area sits
    // deep inside the rig but belongs to man.
    EXPECT_EQ(area->get_owner(), man.get());
    EXPECT_EQ(man->get_node_or_null(NodePath("sprite/hip/body/mark"))->get_owner(), man.get());
    // Another instance of the rig is untouched.
    std::unique_ptr<Node> bare(instantiate_scene("rig"));
    // The edits went to one instance and not to the parsed rig, which later instances are built
    // from.
    EXPECT_FALSE(bare->get_node_or_null(NodePath("hip/body"))->is_in_group("part_body"));
    EXPECT_EQ(bare->get_node_or_null(NodePath("hip/body/area")), nullptr);
}

// One signal feeds three probes, each wired in a different way, and two emissions are enough to
// tell the three apart.
TEST_F(SceneFileTest, ConnectionsTakeFlagsAndBinds) {
    res.write("wired", R"({
      "root": {"name": "wired", "script": "tests/settings_probe", "children": [
        {"name": "Plain", "script": "tests/settings_probe"},
        {"name": "Once", "script": "tests/settings_probe"},
        {"name": "Later", "script": "tests/settings_probe"}]},
      "connections": [
        {"from": ".", "signal": "poked", "to": "Plain", "method": "record", "binds": [{"Vector2": [1, 2]}]},
        {"from": ".", "signal": "poked", "to": "Once", "method": "record_none", "flags": ["one_shot"]},
        {"from": ".", "signal": "poked", "to": "Later", "method": "record_none", "flags": ["deferred"]}]
    })");
    SceneTree tree;
    Node* root = instantiate_scene("wired");
    ASSERT_TRUE(root);
    // From here the tree holds the nodes, which is why root is a plain pointer and not a
    // unique_ptr as in the tests above.
    tree.get_root()->add_child(root);
    root->emit_signal("poked", 9);
    root->emit_signal("poked", 10);
    Node* later = root->get_node_or_null(NodePath("Later"));
    EXPECT_EQ(later->get("calls"), Array()) << "a deferred handler waits for the end of the frame";
    // The step runs the calls that were put off, so Later's log is read once before it and once
    // after.
    tree.step(1.0 / 60);
    // The emitted value comes first and the bound one after it, the same for both emissions.
    EXPECT_EQ(root->get_node_or_null(NodePath("Plain"))->get("calls"),
              (Array{Array{9, Vector2(1, 2)}, Array{10, Vector2(1, 2)}}));
    // One entry for two emissions: the one_shot connection was gone before the second.
    EXPECT_EQ(root->get_node_or_null(NodePath("Once"))->get("calls"), (Array{"none"}));
    EXPECT_EQ(later->get("calls"), (Array{"none", "none"}));
}

// tests/basic: a timer starts an animation whose method track hides a node.
TEST(SceneFileBasic, GroupsAndAnimationsWorkInTheTree) {
    resources::set_root(INSURRECTO_RES_DIR);
    SceneTree tree;
    Node* root = instantiate_scene("tests/basic");
    ASSERT_TRUE(root);
    tree.get_root()->add_child(root);
    Node* marker = root->get_node_or_null(NodePath("Marker"));
    ASSERT_TRUE(marker);
    // The tree is asked for the groups here, so the nodes must already have been added to it.
    EXPECT_EQ(tree.get_nodes_in_group("targets"), std::vector<Node*>{marker});
    EXPECT_EQ(tree.get_first_node_in_group("scene_roots"), root);
    EXPECT_EQ(marker->get_owner(), root);
    EXPECT_EQ(marker->get("modulate"), Color(1, 128 / 255.0, 0, 1));

    auto* player = root->get_node_as<AnimationPlayer>(NodePath("Player"));
    ASSERT_TRUE(player && player->has_animation("blink"));
    // The animation starts at 0.25 s and hides the node 0.4 s into itself, at about 0.65 s of tree
    // time. After 30 steps, 0.5 s, the marker must still be visible; after 45, 0.75 s, it must be
    // hidden.
    for (int frame = 0; frame < 30; ++frame) tree.step(1.0 / 60);  // 0.5 s: the timer fired at 0.25
    EXPECT_TRUE(marker->get("visible").as_bool()) << "the method track calls hide at 0.4 s";
    for (int frame = 0; frame < 15; ++frame) tree.step(1.0 / 60);
    EXPECT_FALSE(marker->get("visible").as_bool());
    // The clip's first key puts the marker at (10, 20), so this position shows that the value
    // track ran as well as the method track.
    EXPECT_EQ(marker->get("position"), Vector2(30, 20));
}

// Two instances of one scene file, and any made later, hold their own animations: a key one of
// them rewrites (a corpse starting its rise where it lies) touches neither the other nor the file.
TEST(SceneFileBasic, EachInstanceRewritesItsOwnAnimationKeys) {
    resources::set_root(INSURRECTO_RES_DIR);
    std::unique_ptr<Node> first(instantiate_scene("tests/basic"));
    std::unique_ptr<Node> second(instantiate_scene("tests/basic"));
    ASSERT_TRUE(first && second);
    // The written return type matters: without it the lambda would return a copy, and the
    // assignment below would change nothing in the animation.
    auto key_of = [](Node* root) -> Variant& {
        return root->get_node_as<AnimationPlayer>(NodePath("Player"))->get_animation("blink")->tracks[0].keys[0].value;
    };
    key_of(first.get()) = Vector2(-5, -5);
    EXPECT_EQ(key_of(second.get()), Vector2(10, 20));
    // Made after the rewrite, this instance would show (-5, -5) if the change had reached the
    // shared scene.
    std::unique_ptr<Node> later(instantiate_scene("tests/basic"));
    EXPECT_EQ(key_of(later.get()), Vector2(10, 20));
}

}  // namespace
