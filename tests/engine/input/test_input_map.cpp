/*
 * Checks how InputMap turns JSON text into bindings and what it reports when the text is faulty. A
 * bad entry costs only itself, while text that cannot be used as a map leaves no bindings at all;
 * either way the load returns false and writes one console line. Since the map is shared, a test
 * that reads bindings first loads its own, replacing the earlier ones. The last two tests load the
 * project's own map file and check rules that span the whole of it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/input/input_map.h"

using namespace engine;

namespace {

TEST(InputMapTest, UnknownKeyNameDropsOnlyThatBindingWithOneLine) {
    console::Capture capture;
    // False here means that something was dropped, not that the map is empty: the bindings beside
    // the bad name still work.
    EXPECT_FALSE(InputMap::get().load_text(R"({"action_left": ["Left", "Lft", "a"], "action_aim": ["mouseright"]})",
                                           "res/input_map.json"));
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{"ERROR: res/input_map.json: action \"action_left\": unknown key \"Lft\""});
    EXPECT_TRUE(InputMap::get().action_has_key("action_left", Key::LEFT));
    EXPECT_TRUE(InputMap::get().action_has_key("action_left", Key::A)) << "names ignore case";
    EXPECT_TRUE(InputMap::get().action_has_mouse_button("action_aim", MouseButton::RIGHT));
}

TEST(InputMapTest, BrokenFileLeavesAnEmptyMapWithOneLine) {
    // One text is cut off, one has an array at the top level where an object is needed, and one
    // holds a number too large for a double.
    for (const char* text : {"{\"action_left\": [\"Left\"", "[\"Left\"]", "{\"action_left\": [\"Left\", 1e400]}"}) {
        // Loading a good map first proves that the failed load cleared the bindings; otherwise the
        // map might have been empty all along.
        InputMap::get().load_text(R"({"action_left": ["Left"]})", "good");
        console::Capture capture;
        EXPECT_FALSE(InputMap::get().load_text(text, "res/input_map.json"));
        ASSERT_EQ(capture.lines().size(), 1u) << text;
        // rfind with position 0 is a "starts with" test. Only the prefix is fixed, as the rest of
        // the message differs with the fault.
        EXPECT_EQ(capture.lines()[0].rfind("ERROR: res/input_map.json: ", 0), 0u) << capture.lines()[0];
        EXPECT_TRUE(InputMap::get().get_actions().empty());
    }
}

// An entry that is no key name is named by its kind, however deep it nests (printing it whole
// once ran the stack out).
TEST(InputMapTest, AnEntryNestedDeepIsOneLine) {
    // The brackets balance, so the text is well-formed JSON and the fault lies in the entry, not
    // in the file.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    console::Capture capture;
    EXPECT_FALSE(InputMap::get().load_text(R"({"action_left": ["Left", )" + deep + "]}", "res/input_map.json"));
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{"ERROR: res/input_map.json: action \"action_left\": unknown key \"[...]\""});
    EXPECT_TRUE(InputMap::get().action_has_key("action_left", Key::LEFT));
}

TEST(InputMapTest, KeyNamesReadBack) {
    // The samples sit at the ends of the letter, digit and function key ranges, where an offset
    // mistake would show; F0 and F13 below lie just outside.
    for (Key k : {Key::A, Key::Z, Key::NUM_0, Key::NUM_9, Key::LEFT, Key::SPACE, Key::CTRL, Key::ESCAPE, Key::BACKSPACE,
                  Key::F1, Key::F12})
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    for (const char* bad : {"", "F0", "F13", "AA", "Lft"}) EXPECT_EQ(key_from_name(bad), Key::NONE) << bad;
}

TEST(InputMapTest, InputNamesOfAnActionAreTheMapsKeysThenButtons) {
    ASSERT_TRUE(InputMap::get().load_text(R"({"action_aim": ["mouseright", "u", "Up"], "action_none": []})", "map"));
    // The file lists the button first and in lower case. The result puts keys before buttons and
    // uses the standard spelling, whatever the file wrote.
    EXPECT_EQ(InputMap::get().input_names_of("action_aim"), (std::vector<std::string>{"U", "Up", "MouseRight"}));
    EXPECT_TRUE(InputMap::get().input_names_of("action_none").empty());
    // An action with no bindings and an unknown action both give an empty list, so this call
    // cannot tell them apart.
    EXPECT_TRUE(InputMap::get().input_names_of("action_missing").empty());
}

// The game tests these names and the touch buttons inject them; each needs a default binding.
TEST(InputMapTest, ProjectMapBindsEveryActionTheGameUses) {
    console::Capture capture;
    ASSERT_TRUE(InputMap::get().load_file(std::string(INSURRECTO_RES_DIR) + "/input_map.json"));
    EXPECT_TRUE(capture.lines().empty());
    const InputMap& map = InputMap::get();
    for (const char* action :
         {"action_left",   "action_right", "action_up",        "action_down", "action_ctrl",      "action_alt",
          "action_space",  "action_tab",   "action_esc",       "action_e",    "action_f",         "action_q",
          "action_t",      "action_n",     "action_z",         "action_x",    "action_c",         "action_v",
          "action_b",      "action_M",     "action_1",         "action_2",    "action_3",         "action_aim",
          "action_charge", "action_fuego", "action_rally",     "action_hold", "action_artillery", "action_wedge",
          "action_point",  "action_post",  "action_cam_cycle", "mouse_left",  "mouse_right",      "arrow_up",
          "arrow_down",    "ui_up",        "ui_down",          "ui_left",     "ui_right"}) {
        bool bound = false;
        // Walking the enum by number relies on A and F12 bounding the keys, and LEFT and
        // WHEEL_DOWN the buttons. A value added outside those ends would not be tried, here or in
        // the next test.
        for (int k = int(Key::A); k <= int(Key::F12); ++k) bound = bound || map.action_has_key(action, Key(k));
        for (int b = int(MouseButton::LEFT); b <= int(MouseButton::WHEEL_DOWN); ++b)
            bound = bound || map.action_has_mouse_button(action, MouseButton(b));
        EXPECT_TRUE(bound) << action;
    }
    EXPECT_TRUE(map.action_has_key("action_left", Key::A) && map.action_has_key("action_left", Key::LEFT));
    EXPECT_TRUE(map.action_has_mouse_button("mouse_right", MouseButton::RIGHT));
}

// In play the player and its movement read every action but the interface's ui_ ones, which the
// menus read: within each, one key or button does one thing (a jump that also zooms, an aim that
// also orders the squad, would be faults).
TEST(InputMapTest, NoKeyOrButtonServesTwoActionsReadTogether) {
    ASSERT_TRUE(InputMap::get().load_file(std::string(INSURRECTO_RES_DIR) + "/input_map.json"));
    const InputMap& map = InputMap::get();
    // The prefix alone decides: "ui_up" belongs to the menus, while "arrow_up" counts as play.
    const auto context_of = [](const std::string& action) { return action.rfind("ui_", 0) == 0 ? "menus" : "play"; };
    const auto check = [&](const std::string& device, const std::vector<std::string>& actions) {
        std::map<std::string, std::vector<std::string>> by_context;
        for (const std::string& a : actions) by_context[context_of(a)].push_back(a);
        // Only contexts that have an action get an entry, so an unbound key passes. A key serving
        // action_left and ui_left passes too, with one in each group, but two play actions on one
        // key give a size of 2 and fail.
        for (const auto& [context, served] : by_context)
            EXPECT_EQ(served.size(), 1u) << device << " serves " << ::testing::PrintToString(served) << " in " << context;
    };
    for (int k = int(Key::A); k <= int(Key::F12); ++k) check(key_name(Key(k)), map.actions_of_key(Key(k)));
    for (int b = int(MouseButton::LEFT); b <= int(MouseButton::WHEEL_DOWN); ++b)
        check(mouse_button_name(MouseButton(b)), map.actions_of_mouse_button(MouseButton(b)));
}

}  // namespace
