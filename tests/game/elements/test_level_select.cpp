// The level select headless: each level node's lock and connection lines, the chapter arrows, the
// briefing and its play button, the developer's unlock key, the map widgets (barricade lengths,
// pin outlines, hover names, the mini-map's ping), and the campaign graph that the map, the
// missions' exits and the unlock table make together.

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "game/elements/exit.h"
#include "game/elements/level_select.h"
#include "game/elements/pin_barricade.h"
#include "game/elements/portal.h"
#include "game/script/level_unlocks.h"
#include "game/script/outline_parent.h"
#include "game/ui/level_node.h"
#include "tests/game/scenes/mission_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Node;
using engine::Vector2;


// Drives the map and its parts without a window, by calling handlers, emitting signals and
// stepping time, then reading back the nodes. Tests of a single widget call services(), set up an
// instance from place(), add it and step. Tests of the whole map open the level select and reach
// it through map(), level(), shown() and text_of(). Both kinds share the profile that g() returns,
// so what a test needs there is written before the node or scene that reads it goes in. The
// campaign test at the end needs no running scene: it instantiates scenes, collects their exits
// and walks them as a graph.
class LevelSelectTest : public MissionTest {
protected:
    // The level select must be the open stage, because the cast yields null for another scene and
    // the callers use the result directly.
    LevelSelect* map() { return dynamic_cast<LevelSelect*>(stage); }
    LevelNode* level(const std::string& key) { return stage->get_node_as<LevelNode>("nodes/" + key); }
    // Reads the lock from the button and also checks that the padlock agrees with it, so a call
    // fails the test when a node looks locked but can be pressed, or the reverse.
    bool is_locked(LevelNode* node) {
        auto* button = node->get_node_as<engine::BaseButton>("button");
        auto* lock = node->get_node_as<engine::CanvasItem>("lock");
        EXPECT_EQ(button->disabled, lock->visible) << node->get_name();
        return button->disabled;
    }
    // Reads the item's own flag, not that of its parents. A wrong path fails the test and counts
    // as hidden instead of dereferencing null.
    bool shown(const std::string& path) {
        auto* item = stage->get_node_as<engine::CanvasItem>(path);
        EXPECT_NE(item, nullptr) << path;
        return item && item->visible;
    }
    // A missing label reads as empty text and, unlike in shown(), does not fail the test.
    std::string text_of(const std::string& path) {
        auto* label = stage->get_node_as<engine::Label>(path);
        return label ? label->get_text() : "";
    }
    /// The services without a scene of theirs: nodes are placed in the test scene.
    void services() {
        // Skipped when g() already answers, so a project loaded earlier is kept.
        if (!g()) {
            ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        }
    }
    // Instantiates a scene and renames its root, but leaves it out of the tree so that a test can
    // set fields before add(). For a level node the name matters: it is the key that its lock,
    // picture and exit go by.
    template <class T>
    T* place(const std::string& name, const std::string& as) {
        auto* made = dynamic_cast<T*>(engine::instantiate_scene(name));
        EXPECT_NE(made, nullptr) << name;
        made->set_name(as);
        return made;
    }
};

// ---------------------------------------------------------------- the level node

struct LockCase {
    const char* name;
    const char* mode;
    // Whether "fort", the key of the node under test, is among the profile's unlocked levels.
    bool key_held;
    bool phone;
    bool mobile_allowed;
    // Goes into the node's `locked` field, which counts in manual mode only: the first case sets
    // it and still expects an open level.
    bool manual_lock;
    bool locked;
};

// Two conditions are joined by "or". The first depends on the mode: global asks whether the key is
// missing from the profile, manual asks the node's own field. The second holds in both modes: the
// game runs on a phone and the level is not allowed there. So a held key on a barred phone is
// locked, while the same level on a desktop is open.
TEST_F(LevelSelectTest, ALevelNodeIsLockedByItsModeTheProfileAndThePhone) {
    services();
    const LockCase cases[] = {
        {"global, held", "global", true, false, true, true, false},
        {"global, not held", "global", false, false, true, false, true},
        {"global, held, barred from phones", "global", true, true, false, false, true},
        {"global, held, on a phone that may", "global", true, true, true, false, false},
        {"global, held, barred from phones on a desktop", "global", true, false, false, false, false},
        {"manual open, whatever the profile", "manual", false, false, true, false, false},
        {"manual locked, key held", "manual", true, false, true, true, true},
        {"manual open, barred from phones", "manual", false, true, false, false, true},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile and the platform flag are set before the node exists, so the node finds this
        // case's values and not those of the case before.
        g()->unlocked_levels = c.key_held ? Array{"training", "fort"} : Array{"training"};
        g()->is_mobile = c.phone;
        auto* node = place<LevelNode>("ui/level_node", "fort");
        node->lock_mode = c.mode;
        node->mobile_allowed = c.mobile_allowed;
        node->locked = c.manual_lock;
        add(node);
        step();
        EXPECT_EQ(is_locked(node), c.locked);
        // The free is deferred; the step after it lets the node go before the next case adds
        // another one named "fort".
        node->queue_free();
        step();
    }
}

// With a mode that is neither global nor manual, both starting states must survive, so a node that
// forced either one would fail one of the two rounds.
TEST_F(LevelSelectTest, AnyOtherLockModeLeavesTheLockAsTheSceneSetIt) {
    services();
    for (bool shown_locked : {false, true}) {
        auto* node = place<LevelNode>("ui/level_node", "fort");
        node->lock_mode = "none";
        // Lock and button are set by hand to the same state, as is_locked() also checks that they
        // agree.
        node->get_node_as<engine::CanvasItem>("lock")->visible = shown_locked;
        node->get_node_as<engine::BaseButton>("button")->set_disabled(shown_locked);
        add(node);
        step();
        EXPECT_EQ(is_locked(node), shown_locked);
        node->queue_free();
        step();
    }
}

// Meanings pair with connections by index, and the list may be shorter. "temporary" gives 616161
// and "soon" gives 272727; an empty, unknown or absent meaning falls back to the node's own state,
// 272727 in soon mode and ffffff otherwise. In the first case b has an empty meaning, c is
// temporary and d has none, hence dark, grey, dark.
struct ConnectionCase {
    const char* name;
    bool soon;
    std::vector<std::string> meanings;
    std::vector<std::string> colors;  // of the lines to b, c and d; the line to a gone node is skipped
};

TEST_F(LevelSelectTest, ConnectionLinesTakeTheColourOfTheirMeaning) {
    services();
    const ConnectionCase cases[] = {
        {"soon: empty and temporary, one short", true, {"", "temporary"}, {"272727", "616161", "272727"}},
        {"temporary, then short", false, {"temporary"}, {"616161", "ffffff", "ffffff"}},
        {"soon and an unknown meaning", false, {"soon", "bridge", ""}, {"272727", "ffffff", "ffffff"}},
    };
    for (const ConnectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = add(new engine::Node2D());
        auto* a = place<LevelNode>("ui/level_node", "a");
        a->soon_mode = c.soon;
        // The paths are relative to `a`, so they name its siblings. The last one matches no node
        // and must yield no line.
        a->connected = Array{engine::NodePath("../b"), engine::NodePath("../c"), engine::NodePath("../d"),
                             engine::NodePath("../gone")};
        for (const std::string& meaning : c.meanings)
            a->connection_meanings.push_back(meaning);
        // `a` goes in before b, c and d exist, so its paths can resolve only after the loop below;
        // the step that follows gives it that chance.
        add(a, parent);
        for (const char* other : {"b", "c", "d"}) {
            auto* node = add(place<LevelNode>("ui/level_node", other), parent);
            // The letter sets the place: b lands at x 100, c at 200 and d at 300, while `a` stays
            // at the origin.
            node->position = Vector2(100 * (other[0] - 'a'), 0);
        }
        step();
        std::vector<std::string> colors;
        for (Node* child : parent->get_children())
            if (auto* line = dynamic_cast<engine::Line2D*>(child)) {
                // Without alpha the colour is six hex digits, the form used in the table.
                colors.push_back(line->default_color.to_html(false));
                // A negative index draws the line beneath the level nodes it joins.
                EXPECT_EQ(line->z_index, -1);
                // Lines start at `a`, which was never moved from the origin.
                EXPECT_EQ(line->points.front(), Vector2(0, 0));
            }
        // Comparing whole lists checks the order of the connections and also that there are
        // exactly three lines, none for the missing node.
        EXPECT_EQ(colors, c.colors);
        parent->queue_free();
        step();
    }
}

// Soon mode changes the picture and shows the dashed frame but leaves the exit alone: it points to
// "fort" in both rounds, since no other scene is set here.
TEST_F(LevelSelectTest, ANodeShowsItsPictureOrTheSoonPictureAndAimsItsExitAtItsKey) {
    services();
    for (bool soon : {false, true}) {
        auto* node = place<LevelNode>("ui/level_node", "fort");
        node->soon_mode = soon;
        add(node);
        step();
        EXPECT_EQ(node->get_node_as<engine::Sprite2D>("sprite")->texture, soon ? "sprites/level_soon" : "sprites/level_fort");
        EXPECT_EQ(node->get_node_as<engine::CanvasItem>("dashed")->visible, soon);
        EXPECT_EQ(node->get_node_as<Exit>("exit")->destination, "fort");
        node->queue_free();
        step();
    }
}

// ---------------------------------------------------------------- the map

TEST_F(LevelSelectTest, AFreshProfileOpensOnlyTraining) {
    open("scenes/level_select");
    step();
    Node* nodes = stage->get_node_or_null("nodes");
    ASSERT_NE(nodes, nullptr);
    int levels = 0;
    for (Node* child : nodes->get_children())
        if (auto* node = dynamic_cast<LevelNode*>(child)) {
            ++levels;
            // Locked is expected to equal "is not training", so this one check covers the open
            // level and the closed ones.
            EXPECT_EQ(is_locked(node), node->get_name() != "training") << node->get_name();
        }
    // The count keeps the loop from passing on an empty map; it changes whenever a level is added
    // or removed.
    EXPECT_EQ(levels, 23);
}

TEST_F(LevelSelectTest, TheArrowsStepThroughTheChaptersTheLabelAtOnceTheCameraIn0_6s) {
    open("scenes/level_select");
    auto* cam = stage->get_node_as<engine::Camera2D>("cam");
    EXPECT_EQ(text_of("canvas/chapter"), "Katipunan");
    EXPECT_EQ(cam->position, Vector2(-2910, -7740));
    EXPECT_FALSE(shown("canvas/left"));
    EXPECT_TRUE(shown("canvas/right"));
    map()->_on_left_pressed();  // at the first chapter: nothing
    EXPECT_EQ(map()->current_chapter_index, 0);
    map()->_on_right_pressed();
    EXPECT_EQ(text_of("canvas/chapter"), "Arrival");
    EXPECT_TRUE(shown("canvas/left"));
    // Halfway through the move the camera must not have arrived. The next wait brings the total to
    // 0.65 s, just past the 0.6 s of the move, and the position is then compared with a small
    // tolerance.
    step_seconds(0.3);
    EXPECT_NE(cam->position, Vector2(1416, -2196));
    step_seconds(0.35);
    EXPECT_NEAR(cam->position.x, 1416, 0.5);
    EXPECT_NEAR(cam->position.y, -2196, 0.5);
    // From index 1, three presses reach the last chapter at 4 and the other two must change
    // nothing.
    for (int i = 0; i < 5; ++i)
        map()->_on_right_pressed();
    EXPECT_EQ(map()->current_chapter_index, 4);
    EXPECT_EQ(text_of("canvas/chapter"), "Bonus");
    EXPECT_FALSE(shown("canvas/right"));
    EXPECT_TRUE(shown("canvas/left"));
}

TEST_F(LevelSelectTest, ASoonLevelPressedAfterAnOpenOneHidesPlayAndGuideAndKeepsThePing) {
    open("scenes/level_select");
    // Turned on by hand so that the guide button shows for training, which gives the soon level
    // something to hide.
    level("training")->guide_visible = true;
    map()->_on_level_pressed(level("training"));
    step_seconds(0.3);
    EXPECT_EQ(map()->selected, "training");
    EXPECT_EQ(text_of("canvas/title"), "Training");
    EXPECT_TRUE(shown("canvas/briefing"));
    EXPECT_TRUE(shown("canvas/briefing/play"));
    EXPECT_TRUE(shown("canvas/briefing/guide"));
    // Kept as a copy, to compare with the position after the second press.
    const Vector2 ping = stage->get_node_as<engine::Node2D>("canvas/map_mini/ping")->position;
    EXPECT_EQ(ping, Vector2(-10, -22.5));  // cavite
    map()->_on_level_pressed(level("pugad_lawin"));  // malabon, in soon mode
    EXPECT_EQ(map()->selected, "pugad_lawin");
    EXPECT_EQ(text_of("canvas/title"), "");
    EXPECT_EQ(text_of("canvas/briefing/txt"), "This mission might become available soon.");
    EXPECT_FALSE(shown("canvas/briefing/play"));
    EXPECT_FALSE(shown("canvas/briefing/guide"));
    // The soon level lies in another place, yet the ping stays where training put it.
    EXPECT_EQ(stage->get_node_as<engine::Node2D>("canvas/map_mini/ping")->position, ping);
    // Closing is checked after a wait, since the briefing need not vanish in the same frame.
    map()->_on_button_pressed();
    step_seconds(0.3);
    EXPECT_FALSE(shown("canvas/briefing"));
}

// Pressing play points the selected node's exit at its other scene. When that scene is not built,
// the exit takes its fallback instead, so the destination and the scene finally opened are checked
// separately.
TEST_F(LevelSelectTest, PlayLeavesThroughTheNodesOtherSceneElseItsFallback) {
    open("scenes/level_select");
    map()->_on_play_pressed();  // nothing selected: nothing happens
    map()->_on_level_pressed(level("training"));
    map()->_on_play_pressed();
    EXPECT_EQ(level("training")->get_node_as<Exit>("exit")->destination, "recruit");
    step_seconds(1.0);
    EXPECT_EQ(current_scene(), "scenes/training_ground");  // until the recruits' camp exists

    // The first press left the map, so it is opened again and level() and map() find the nodes of
    // the new stage.
    open("scenes/level_select");
    level("rails")->other_scene = "frontlines";
    map()->selected = "Rails";  // a name as a title would write it finds the node of its key
    map()->_on_play_pressed();
    EXPECT_EQ(level("rails")->get_node_as<Exit>("exit")->destination, "frontlines");
    step_seconds(1.0);
    EXPECT_EQ(current_scene(), "scenes/level_select");  // no such scene yet: back to the map
}

// The profile must hold training followed by the full unlock, in that order. The second press must
// add no duplicates but still write the profile.
TEST_F(LevelSelectTest, TheRallyKeyOpensTheFullUnlockOnceAndSavesEachTime) {
    open("scenes/level_select");
    Array expected = {"training"};
    for (const std::string& key : level_unlocks::full_unlock())
        expected.push_back(key);
    for (int press_number = 0; press_number < 2; ++press_number) {
        // Removed before each press, so that finding the file afterwards proves that this press
        // wrote it.
        engine::files::remove(SAVE_FILE);
        hold("action_rally");
        let_go("action_rally");
        EXPECT_EQ(g()->unlocked_levels, expected) << press_number;
        EXPECT_TRUE(engine::files::exists(SAVE_FILE)) << press_number;
    }
    EXPECT_TRUE(is_locked(level("fort")));  // the locks follow at the next visit
    // The callback fills and saves the profile for the new visit, so the nodes read the full
    // unlock when they set their locks.
    open("scenes/level_select", [&](G& g) {
        g.unlocked_levels = expected;
        g.save();
    });
    step();
    EXPECT_FALSE(is_locked(level("fort")));
    // Having the full unlock in the profile does not open the whole map: this level stays locked.
    EXPECT_TRUE(is_locked(level("frontlines")));
}

TEST_F(LevelSelectTest, TheRallyKeyOnAReadOnlyProfileIsToldOnce) {
    open("scenes/level_select");
    make_user_dir_read_only();
    // Drops what opening the scene logged, so the count below covers the key press alone.
    clear_lines();
    hold("action_rally");
    let_go("action_rally");
    EXPECT_EQ(std::count(lines().begin(), lines().end(), "The profile could not be saved."), 1);
    // A failed save does not undo the unlock in memory: the list holds the full unlock plus
    // training.
    EXPECT_EQ(g()->unlocked_levels.size(), level_unlocks::full_unlock().size() + 1);
}

TEST_F(LevelSelectTest, ScreensNotThereYetAreAnnouncedAndTheMapStays) {
    open("scenes/level_select");
    map()->_on_back_2_pressed();
    step();
    EXPECT_EQ(current_scene(), "scenes/level_select");
    const std::vector<std::string> words = toasts();
    EXPECT_NE(std::find(words.begin(), words.end(), "Play modes are not there yet."), words.end());
}

// ---------------------------------------------------------------- map widgets

TEST_F(LevelSelectTest, ABarricadeShowsItsPostAndLengthLessOnePairsOfFence) {
    services();
    // The post "a" stands at any length, and length less one gives the number of pairs, held
    // between zero and six. Length 3 gives two pairs, b and c; length 0 gives none, as does 1;
    // length 9 would give eight but stops at g, like 7.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"a"}},
        {1, {"a"}},
        {3, {"a", "b1", "b2", "c1", "c2"}},
        {4, {"a", "b1", "b2", "c1", "c2", "d1", "d2"}},
        {7, {"a", "b1", "b2", "c1", "c2", "d1", "d2", "e1", "e2", "f1", "f2", "g1", "g2"}},
        {9, {"a", "b1", "b2", "c1", "c2", "d1", "d2", "e1", "e2", "f1", "f2", "g1", "g2"}},
    };
    for (const auto& [length, pieces] : cases) {
        SCOPED_TRACE(length);
        auto* pin = place<PinBarricade>("elements/pin_barricade", "front");
        pin->length = length;
        add(pin);
        step();
        std::vector<std::string> standing;
        // Pieces are gathered in child order, so the order under "base" must match the table too.
        for (Node* piece : pin->get_node_or_null("base")->get_children())
            if (auto* item = dynamic_cast<engine::CanvasItem*>(piece); item && item->visible)
                standing.push_back(piece->get_name());
        EXPECT_EQ(standing, pieces);
        pin->queue_free();
        step();
    }
}

// The road's name joins the pin pointed at and the player's pin: pointing at pin 0 with the player
// at 2 shows line0-2 and leaves line0-1 hidden. Leaving the pin hides the road and clears the
// outline material.
TEST_F(LevelSelectTest, PointingAtAPinOutlinesItAndShowsTheRoadFromThePinOfThePlayer) {
    open("scenes/level_select", [](G& g) { g.pinLocation = 2; });
    auto* outline = stage->get_node_as<OutlineParent>("route/pin0/outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->thisPin, 0);
    // Connected before the first signal is emitted, so the counts start from nothing.
    SignalRecorder showed(outline, "showed_outline"), hidden(outline, "hidden_outline");
    EXPECT_FALSE(shown("route/line0-2"));
    // The signal is emitted by hand in place of a real pointer.
    outline->emit_signal("mouse_entered");
    EXPECT_EQ(showed.count(), 1u);
    EXPECT_TRUE(shown("route/line0-2"));
    EXPECT_FALSE(shown("route/line0-1"));
    EXPECT_EQ(stage->get_node_as<engine::Sprite2D>("route/pin0/color")->material, "outline");
    outline->emit_signal("mouse_exited");
    EXPECT_EQ(hidden.count(), 1u);
    EXPECT_FALSE(shown("route/line0-2"));
    EXPECT_EQ(stage->get_node_as<engine::Sprite2D>("route/pin0/color")->material, "");
    g()->pinLocation = 7;  // a road the map does not draw: skipped
    outline->emit_signal("mouse_entered");
    // The outline is still announced when there is no road to show.
    EXPECT_EQ(showed.count(), 2u);
}

TEST_F(LevelSelectTest, AHoverNameShowsOnlyUnderThePointer) {
    open("scenes/level_select");
    Node* name = stage->get_node_or_null("decor/malolos");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(shown("decor/malolos/name_label"));
    // The text is already filled in while the label is hidden; pointing changes its visibility
    // only.
    EXPECT_EQ(text_of("decor/malolos/name_label"), "Malolos");
    name->emit_signal("mouse_entered");
    EXPECT_TRUE(shown("decor/malolos/name_label"));
    name->emit_signal("mouse_exited");
    EXPECT_FALSE(shown("decor/malolos/name_label"));
}

// Hiding is one-way: after "atlantis", a known spot still moves the ping to its place but does not
// bring it back into view.
TEST_F(LevelSelectTest, AnUnknownSpotHidesTheMiniMapsPingForTheVisit) {
    open("scenes/level_select");
    Node* mini = stage->get_node_or_null("canvas/map_mini");
    mini->call("ping", std::string("manila"));
    EXPECT_EQ(stage->get_node_as<engine::Node2D>("canvas/map_mini/ping")->position, Vector2(-9, -25.5));
    EXPECT_TRUE(shown("canvas/map_mini/ping"));
    mini->call("ping", std::string("atlantis"));
    EXPECT_FALSE(shown("canvas/map_mini/ping"));
    mini->call("ping", std::string("cavite"));
    EXPECT_FALSE(shown("canvas/map_mini/ping"));
    EXPECT_EQ(stage->get_node_as<engine::Node2D>("canvas/map_mini/ping")->position, Vector2(-10, -22.5));
}

// ---------------------------------------------------------------- the campaign graph

/// Where each screen's and mission's exit `exit` leads, by its scene (built or not); every other
/// mission leaves for the level select. Interludes join as exits of nearby missions when they are
/// built.
const std::map<std::string, std::string>& campaign_exits() {
    // Built once, at the first call, and returned by reference, so iterators from separate calls
    // belong to the same map; exit_of() depends on that.
    static const std::map<std::string, std::string> exits = {
        {"early_access", "disclaimer"},
        {"disclaimer", "loading_main"},
        {"eula", "loading_main"},
        {"loading", "main_menu"},
        {"loading_main", "main_menu"},
        {"recruit", "recruit_2"},
        {"recruit_2", "tutorial"},
        {"tutorial", "briefing"},
        {"fall_of_malolos", "fall_of_malolos_2"},
        {"the_church1_scene", "the_church_1"},
        {"the_church_1", "the_church_2_scene"},
        {"the_church_2_scene", "the_church2"},
        {"the_church2", "the_church_3_scene"},
        {"the_church_3_scene", "the_church_3"},
        {"the_church_3", "16_17"},
        {"battle_of_manila_3", "manila_bay"},
        {"manila_bay", "not_our_fight"},
        {"the_land", "old_the_old_man"},
        {"granary", "el_deposito"},
        {"fort", "rabid_dog"},
        {"rails", "rails_2"},
        {"rails_2", "train_station_ending"},
        {"rabid_dog_2", "mang_colbren"},
        {"night_duty", "night_duty_2"},
        {"training_yard", "training_ground"},  // the yard behind the training ground's gate
    };
    return exits;
}

/// The screens' buttons that open another screen without an exit node.
const std::multimap<std::string, std::string>& screen_buttons() {
    // A multimap, because one screen can open several others; main_menu has three entries.
    static const std::multimap<std::string, std::string> buttons = {
        {"early_access", "disclaimer"}, {"main_menu", "level_select"}, {"main_menu", "roadmap"},
        {"main_menu", "about"},        {"about", "main_menu"},         {"roadmap", "main_menu"},
        {"roadmap", "more_soon"},      {"more_soon", "main_menu"},     {"more_soon", "login"},
        {"login", "main_menu"},        {"level_select", "main_menu"},
    };
    return buttons;
}

/// Built scenes that no way leads into, with the reason.
const std::map<std::string, std::string>& not_entered() {
    // The campaign test looks at the keys only, to excuse these scenes from being reached; the
    // reasons are for the reader.
    static const std::map<std::string, std::string> scenes = {
        {"notes", "a panel the main menu holds"},
        {"loading", "the plain loading screen, for the scenes that will lead through it"},
    };
    return scenes;
}

// A scene missing from the table falls back to the level select: "fort" gives "rabid_dog", while
// "training_ground" gives "level_select".
std::string exit_of(const std::string& scene) {
    const auto found = campaign_exits().find(scene);
    return found == campaign_exits().end() ? "level_select" : found->second;
}

/// The scene names under scenes/ that res/ holds.
std::set<std::string> built_scenes() {
    // Directory order is unspecified; the set makes the walk and its failure messages come in a
    // stable order. Subfolders are not searched.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(INSURRECTO_RES_DIR) + "/scenes"))
        if (entry.path().extension() == ".json")
            names.insert(entry.path().stem().string());
    return names;
}

/// The ways out of a built scene: the destination of its exit `exit`, and every scene its exit
/// nodes and gates lead to.
struct Ways {
    // Empty when the scene has no node named `exit` or that node has no destination; the campaign
    // test then skips the comparison.
    std::string exit;
    // May repeat a scene, and includes the destination above; the walk drops repeats itself.
    std::vector<std::string> leads_to;
};

// Visits the node and then its children, recursively, adding to the same `ways`. Exits without a
// destination are passed over.
void collect_ways(Node* node, Ways& ways) {
    if (auto* exit = dynamic_cast<Exit*>(node); exit && !exit->destination.empty())
        ways.leads_to.push_back(exit->destination);
    // A portal counts only if its path starts with "scenes/", and the prefix is cut off so that
    // the name matches those of exits and built scenes: "scenes/fort" becomes "fort".
    if (auto* portal = dynamic_cast<Portal*>(node); portal && portal->path.rfind("scenes/", 0) == 0)
        ways.leads_to.push_back(portal->path.substr(std::string("scenes/").size()));
    for (Node* child : node->get_children())
        collect_ways(child, ways);
}

// The scene is never added to the tree, so these are the ways it carries straight after
// instantiation. The strings are copied out before the scene is deleted, and a scene that cannot
// be made fails the test and returns no ways.
Ways ways_of(const std::string& scene) {
    Ways ways;
    Node* made = engine::instantiate_scene("scenes/" + scene);
    EXPECT_NE(made, nullptr) << scene;
    if (made) {
        if (auto* exit = made->get_node_as<Exit>("exit"))
            ways.exit = exit->destination;
        collect_ways(made, ways);
        delete made;
    }
    return ways;
}

// Walks breadth first over scenes. Reaching a scene opens its unlock keys, and a newly opened key
// queues that level's scene, so keys and scenes feed each other until nothing new turns up.
TEST_F(LevelSelectTest, FromTheFirstSceneTheCampaignOpensEveryKeyButThreeAndReachesEveryBuiltScene) {
    services();
    // Owned by this test. `nodes` holds pointers into it, so it must live until the last check has
    // used them.
    Node* map_scene = engine::instantiate_scene("scenes/level_select");
    ASSERT_NE(map_scene, nullptr);
    std::map<std::string, LevelNode*> nodes;
    for (Node* child : map_scene->get_node_or_null("nodes")->get_children())
        if (auto* node = dynamic_cast<LevelNode*>(child))
            nodes[node->get_name()] = node;
    const std::set<std::string> built = built_scenes();

    // Each built mission leaves where the campaign says.
    for (const std::string& scene : built) {
        const Ways ways = ways_of(scene);
        if (!ways.exit.empty()) {
            EXPECT_EQ(ways.exit, exit_of(scene)) << scene;
        }
    }

    std::map<std::string, std::string> fallback_of;  // a level's scene: where its node leaves when it is not built
    for (const auto& [key, node] : nodes)
        fallback_of[node->other_scene.empty() ? key : node->other_scene] = node->get_node_as<Exit>("exit")->fallback;
    std::set<std::string> open = {"training"}, reached;
    std::deque<std::string> to_visit = {"boot"};  // the project's first scene
    // Opens a key once and queues the scene its node plays, the other scene if one is set and
    // otherwise the key itself. A key without a node fails the test but is still followed as a
    // scene name.
    const auto open_key = [&](const std::string& key) {
        if (!open.insert(key).second)
            return;
        const LevelNode* node = nodes.count(key) ? nodes.at(key) : nullptr;
        EXPECT_NE(node, nullptr) << "a key without a node: " << key;
        to_visit.push_back(node && !node->other_scene.empty() ? node->other_scene : key);
    };
    // Training starts out open, so open_key() would return early for it; its scene is queued here
    // instead.
    to_visit.push_back(nodes.at("training")->other_scene);
    while (!to_visit.empty()) {
        const std::string scene = to_visit.front();
        to_visit.pop_front();
        // Scenes lead back to each other, as main_menu and about do; skipping those already
        // reached is what ends the loop.
        if (!reached.insert(scene).second)
            continue;
        // Done before asking whether the scene is built, so planned missions open their keys as
        // well.
        for (const std::string& key : level_unlocks::keys_of(scene))
            open_key(key);
        // An unbuilt scene has no exits to read, so the walk takes both its planned exit and its
        // level node's fallback. The recruit scene thus leads on to recruit_2 and also to where
        // the training node falls back.
        if (!built.count(scene)) {
            to_visit.push_back(exit_of(scene));
            if (fallback_of.count(scene))
                to_visit.push_back(fallback_of.at(scene));
            continue;
        }
        for (const std::string& destination : ways_of(scene).leads_to)
            to_visit.push_back(destination);
        // The range is empty for a scene without such buttons, and the loop then adds nothing.
        for (auto [from, to] = screen_buttons().equal_range(scene); from != to; ++from)
            to_visit.push_back(from->second);
    }
    std::set<std::string> closed;
    for (const auto& [key, node] : nodes)
        if (!open.count(key))
            closed.insert(key);
    // An exact set: the test fails when another key becomes unreachable and also when one of these
    // three gains a way in.
    EXPECT_EQ(closed, (std::set<std::string>{"rabid_dog", "manila_bay", "battle_of_tullahan"}));
    for (const std::string& scene : built)
        EXPECT_TRUE(reached.count(scene) || not_entered().count(scene)) << "never reached: " << scene;
    // The keys the full unlock adds are keys of the map, and they include the three.
    for (const std::string& key : level_unlocks::full_unlock())
        EXPECT_TRUE(nodes.count(key)) << key;
    delete map_scene;
}

}  // namespace
}  // namespace game::testing
