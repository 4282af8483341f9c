// The interact prompt `ui/interact`: its start, the width rule of its backing rectangle, and what
// triggering it does to usable and withdrawn objects, by key, by call and by a touch on it.

#include "engine/scene/resources.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "tests/game/ui/usable_double.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::Vector2;

// Gives the tests a bare tree without a HUD or a player, plus two readers for what the prompt
// shows: the width of its backing rectangle and the text of a label.
class PromptTest : public engine::testing::TestTree {
protected:
    void SetUp() override {
        // The root is set before the base class builds the tree, so that scenes can be found from
        // the start.
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
    }

    static double rect_width(const Interact& prompt) {
        return prompt.get_node_as<engine::Control>("rect")->get_size().x;
    }
    static std::string label(const Interact& prompt, const char* name) {
        return prompt.get_node_as<engine::Label>(name)->get_text();
    }
};

TEST_F(PromptTest, StartsHiddenWithItsTextsLaidOutAtTheEndOfTheFrameAndTheKeyHintOnDesktops) {
    UsableDouble* object = usable_at(scene(), {0, 0});
    Interact* prompt = object->prompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->is_in_group("interact"));
    EXPECT_FALSE(prompt->is_visible());
    EXPECT_TRUE(prompt->get_node_as<engine::CanvasItem>("key")->is_visible());
    // An object that names itself in its own start is in time for the first lay-out.
    prompt->object_name = "Ammunition crate";
    step();
    EXPECT_EQ(label(*prompt, "object_name"), "Ammunition crate");
    EXPECT_EQ(label(*prompt, "action_name"), "Interact");
    // "Ammunition crate" has 16 characters against 8 for "Interact", so the object's name decides:
    // (16 - 9) x 1 = 7.
    EXPECT_DOUBLE_EQ(rect_width(*prompt), prompt->get_base_width() + 7.0);
}

TEST_F(PromptTest, TheLongerTextWidensTheRectangleOnceHoweverOftenItIsLaidOut) {
    struct Case {
        const char* object_name;
        const char* action_name;
        double extra;  // units over the base width
    };
    // The longer text decides and a tie goes to the action. An object name adds 1 unit per
    // character over 9, an action name 1.5 per character over 7, and neither narrows the rectangle
    // below its base. "Kapitán Tiago" has 13 characters but 14 bytes in UTF-8, so counting bytes
    // would give 5 instead of 4.
    const Case cases[] = {
        {"Ammunition box", "Take", 5.0},      // 14 > 4: (14 - 9) x 1
        {"Cart", "Ride away", 3.0},           // 9 > 4: (9 - 7) x 1.5
        {"Cannon", "Interact", 1.5},          // 8 > 6: (8 - 7) x 1.5
        {"Telegraph", "Interact", 0.0},       // 9 > 8, but 9 is within its limit
        {"Door", "Open", 0.0},                // both within their limits
        {"Kapitán Tiago", "Talk", 4.0},       // characters, not bytes: (13 - 9) x 1
        {"Supply wagon", "Take weapons", 7.5},  // equally long past the limits: the action's rule
        {"Barracks", "Interact", 1.5},        // equally long, 8 each
    };
    UsableDouble* object = usable_at(scene(), {0, 0});
    Interact* prompt = object->prompt();
    step();
    const double base = prompt->get_base_width();
    // The defaults "Object" and "Interact": 8 > 6.
    EXPECT_DOUBLE_EQ(rect_width(*prompt), base + 1.5);
    // One prompt goes through all the cases, so each width must be worked out from the base and
    // not from the width before it. After "Ammunition box" at base + 5, "Cart" must give base + 3
    // and not base + 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object_name);
        name_interact_prompt(object, c.object_name, c.action_name);
        EXPECT_DOUBLE_EQ(rect_width(*prompt), base + c.extra);
        // Laying out the same texts a second time must leave the width alone; adding to the
        // current width would double the extra here.
        prompt->text_update();
        EXPECT_DOUBLE_EQ(rect_width(*prompt), base + c.extra);
        EXPECT_EQ(label(*prompt, "object_name"), c.object_name);
        EXPECT_EQ(label(*prompt, "action_name"), c.action_name);
    }
}

TEST_F(PromptTest, EmptyTextsKeepThePromptsOwn) {
    UsableDouble* object = usable_at(scene(), {0, 0});
    step();
    // An empty text means "leave as it is": the name changes to "Gate" while the action keeps its
    // default.
    name_interact_prompt(object, "Gate", "");
    EXPECT_EQ(object->prompt()->object_name, "Gate");
    EXPECT_EQ(object->prompt()->action_name, "Interact");
}

TEST_F(PromptTest, TriggeringUsesAUsableObjectAndOtherwiseHidesThePrompt) {
    struct Case {
        const char* what;
        bool usable_kind;  // offers `interacted`
        bool in_group;
        int used, hidden;
    };
    // An object is used when it both offers `interacted` and is in the group. Failing either one,
    // it is told to hide its prompt instead, so each row has a single 1 among its two counts.
    const Case cases[] = {
        {"usable", true, true, 1, 0},
        {"left the group", true, false, 0, 1},
        {"offers no interacted", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PromptHolder* object = c.usable_kind ? usable_at<UsableDouble>(scene(), {0, 0}, c.in_group)
                                             : usable_at<PromptHolder>(scene(), {0, 0}, c.in_group);
        step();
        // The prompt starts hidden, so it is shown first; otherwise the visibility check at the
        // end could not tell whether triggering hid it.
        object->prompt()->show();
        object->prompt()->interact();
        // The cast gives null for a plain holder, which has no `used` counter; its uses are then
        // taken as 0.
        auto* usable = dynamic_cast<UsableDouble*>(object);
        EXPECT_EQ(usable ? usable->used : 0, c.used);
        EXPECT_EQ(object->hidden, c.hidden);
        EXPECT_EQ(object->prompt()->is_visible(), c.used == 1);
    }
}

TEST_F(PromptTest, AnObjectWithoutTheProtocolLeavesThePromptToHideItself) {
    // A bare node has no method for using or hiding that the prompt could call, so the prompt has
    // to disappear by itself.
    auto* plain = add(new engine::Node2D());
    auto* prompt = dynamic_cast<Interact*>(engine::instantiate_scene("ui/interact"));
    plain->add_child(prompt);
    step();
    prompt->show();
    prompt->interact();
    EXPECT_FALSE(prompt->is_visible());
}

TEST_F(PromptTest, ASetParentIsTriggeredInsteadOfTheOwnOne) {
    UsableDouble* holder = usable_at(scene(), {0, 0});
    UsableDouble* other = usable_at(scene(), {300, 0});
    // `target` takes the place of the parent: the prompt still hangs on `holder`, but `other`
    // receives the use.
    holder->prompt()->target = other;
    step();
    holder->prompt()->interact();
    EXPECT_EQ(other->used, 1);
    EXPECT_EQ(holder->used, 0);
}

TEST_F(PromptTest, ATouchOrClickOnAShownPromptTriggersItAndOnAHiddenOneNothing) {
    UsableDouble* object = usable_at(scene(), {400, 300});
    step();
    // The point is measured after the first frame, when the rectangle has its size, and is reused
    // for all the touches and the click below. The prompt is still hidden at this moment.
    const Vector2 on_prompt = object->prompt()->get_node_as<engine::Control>("rect")->get_global_rect().get_center();
    touch(0, true, on_prompt);
    touch(0, false, on_prompt);
    step(2);
    EXPECT_EQ(object->used, 0);
    object->show_interact_ui();
    touch(0, true, on_prompt);
    touch(0, false, on_prompt);
    step(2);
    EXPECT_EQ(object->used, 1);
    mouse_button(engine::MouseButton::LEFT, true, on_prompt);
    mouse_button(engine::MouseButton::LEFT, false, on_prompt);
    step(2);
    // The touch counted once and the click once. The click needed no second `show_interact_ui`,
    // because using an object leaves its prompt on the screen.
    EXPECT_EQ(object->used, 2);
}

}  // namespace
}  // namespace game::testing
