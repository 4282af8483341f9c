// The usable objects of the scenes: the generic interaction point, the tutorial's banana and the
// passer that hands a use on, through their prompts and the player's interact scanner.

#include <cmath>

#include "engine/ui/label.h"
#include "game/elements/dead_infectable.h"
#include "game/elements/dynamic_interact.h"
#include "game/elements/interactable_banana.h"
#include "game/elements/player_interact.h"
#include "game/script/interact_passer.h"
#include "game/ui/interact.h"
#include "tests/game/elements/trigger_fixture.h"
#include "tests/game/ui/usable_double.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vector2;

// Uses objects through their prompts, either by calling interact() on the prompt or by letting the
// player's scanner show it first. An object is on offer while it is in group `interactable`, so
// the tests check both that membership and whether the prompt is visible. Scanner tests step one
// full pass, 0.35 s at 60 frames a second, before they look. The passer tests add a target that
// the use is handed on to and that decides whether the prompt appears.
constexpr int SCAN_FRAMES = 21;  // 0.35 s: one pass of the scanner

class InteractablesTest : public TriggerTest {
protected:
    // A missing label gives a marker text instead of a null access, so the comparison fails with a
    // readable message.
    static std::string label_text(Interact* prompt, const char* label) {
        auto* l = prompt->get_node_as<engine::Label>(label);
        return l ? l->get_text() : "<no label>";
    }
};

TEST_F(InteractablesTest, AGenericPointSignalsEveryUseAndStaysUsable) {
    auto* point = place<DynamicInteract>("elements/dynamic_interact");
    SignalRecorder used(point, "interact_activated");
    step();
    for (int i = 0; i < 3; ++i)
        interact_prompt_of(point)->interact();
    EXPECT_EQ(used.count(), 3u);
    EXPECT_TRUE(point->is_in_group("interactable"));
}

TEST_F(InteractablesTest, AGenericPointCopiesOnlyTheTextsItIsGiven) {
    struct Case {
        const char* object_name;
        const char* action_name;
        const char* shown_object;
        const char* shown_action;
    };
    // An empty text leaves the prompt's own wording, "Object" or "Interact", in place, and each of
    // the two is decided separately.
    const Case cases[] = {
        {"", "", "Object", "Interact"},
        {"Well", "", "Well", "Interact"},
        {"", "Draw water", "Object", "Draw water"},
        {"Sari-sari store", "Buy", "Sari-sari store", "Buy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object_name) + " / " + c.action_name);
        auto* point = dynamic_cast<DynamicInteract*>(engine::instantiate_scene("elements/dynamic_interact"));
        ASSERT_NE(point, nullptr);
        // The texts are set before the point is added to the scene, so they are there when it
        // enters the tree.
        point->object_name = c.object_name;
        point->action_name = c.action_name;
        add(point);
        step();
        Interact* prompt = interact_prompt_of(point);
        EXPECT_EQ(label_text(prompt, "object_name"), c.shown_object);
        EXPECT_EQ(label_text(prompt, "action_name"), c.shown_action);
        // The width follows the texts shown, not those given: with "Well" and no action, it is the
        // base width plus extra_width(4, 8), the 8 being the length of "Interact".
        EXPECT_EQ(prompt->get_node_as<engine::Control>("rect")->get_size().x,
                  prompt->get_base_width() + Interact::extra_width(std::string(c.shown_object).size(),
                                                                   std::string(c.shown_action).size()));
        point->queue_free();
        step();
    }
}

TEST_F(InteractablesTest, TheBananaIsDeclinedOnceAndNeverOfferedAgain) {
    Walker* player = walker("player", true);
    auto* scanner = add(new PlayerInteract());
    auto* banana = place<InteractableBanana>("elements/interactable_banana", {50, 0});
    SignalRecorder used(banana, "banana_interacted");
    step(SCAN_FRAMES);
    Interact* prompt = interact_prompt_of(banana);
    ASSERT_TRUE(prompt->is_visible());

    prompt->interact();
    EXPECT_EQ(used.count(), 1u);
    EXPECT_EQ(player->said, engine::Array{"Not today..."});
    EXPECT_FALSE(prompt->is_visible());
    EXPECT_FALSE(banana->is_in_group("interactable"));

    // Leaving the group is what keeps the scanner from showing the prompt again; hiding the prompt
    // alone would last only until the next pass.
    for (int pass = 0; pass < 3; ++pass) {
        step(SCAN_FRAMES);
        EXPECT_FALSE(prompt->is_visible()) << pass;
    }
    prompt->interact();  // a prompt left to its own: it hides, the banana does nothing
    EXPECT_EQ(used.count(), 1u);
    EXPECT_EQ(player->said.size(), 1u);
    // The scanner is still in the scene, so the prompt did not stay hidden merely because nothing
    // was scanning.
    EXPECT_EQ(scanner->get_parent(), scene());
}

// With no player placed, the signal still goes out and only the spoken line is left out.
TEST_F(InteractablesTest, TheBananaNeedsNoPlayerToBeDeclined) {
    auto* banana = place<InteractableBanana>("elements/interactable_banana");
    SignalRecorder used(banana, "banana_interacted");
    step();
    interact_prompt_of(banana)->interact();
    EXPECT_EQ(used.count(), 1u);
    EXPECT_TRUE(lines().empty());
}

// ---------------------------------------------------------------- passer

class PasserTest : public InteractablesTest {
protected:
    /// A passer with its prompt, in group `interactable`, at `at` under `parent`.
    InteractPasser* passer(Node* parent, Vector2 at) {
        return usable_at<InteractPasser>(parent, at);
    }
};

TEST_F(PasserTest, IsOfferedByWhatItPointsAt) {
    enum Target { CORPSE, TURNED_CORPSE, OTHER, GONE };
    struct Case {
        const char* what;
        Target target;
        bool shown;
        bool stays;
    };
    // `stays` differs from `shown` for the corpse that has not turned: it may turn later, so its
    // passer hides the prompt but remains in the group. A target of the wrong name or one that is
    // gone withdraws the passer for good.
    const Case cases[] = {
        {"a corpse that has not turned", CORPSE, false, true},
        {"a corpse that has turned", TURNED_CORPSE, true, true},
        {"a node of another name", OTHER, false, false},
        {"a target that is gone", GONE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* corpse = place<DeadInfectable>("elements/dead_infectable", {300, -20});
        // The passer is a child of the corpse and takes on this tilt, which lets the checks below
        // prove that the prompt is set upright again.
        corpse->rotation = 1.2;  // lying askew
        corpse->infected_already = c.target == TURNED_CORPSE;
        if (c.target == OTHER)
            corpse->set_name("crate");
        InteractPasser* p = passer(corpse, {10, -30});
        p->pass_to = corpse;
        if (c.target == GONE) {
            // The passer still hangs under the corpse; only its target is another node, which the
            // following step frees before the prompt is asked for.
            p->pass_to = add(new engine::Node2D());
            p->pass_to->queue_free();
        }
        step();

        p->show_interact_ui();
        Interact* prompt = interact_prompt_of(p);
        EXPECT_EQ(prompt->is_visible(), c.shown);
        EXPECT_EQ(p->is_in_group("interactable"), c.stays);
        if (c.shown) {
            EXPECT_NEAR(prompt->get_global_rotation(), 0.0, 1e-9);
            // The offset of 70 is added in global coordinates, straight down on the screen and not
            // along the tilted corpse.
            const Vector2 below = p->get_global_position() + Vector2(0, 70);
            EXPECT_NEAR(prompt->get_global_position().x, below.x, 1e-6);
            EXPECT_NEAR(prompt->get_global_position().y, below.y, 1e-6);
        }
        corpse->queue_free();
        step();
    }
}

// The first pass must leave the passer in the group although nothing is shown, or the second pass
// could not find it. The test never calls show_interact_ui() itself.
TEST_F(PasserTest, ACorpseThatTurnsLaterIsOfferedByTheScanThen) {
    auto* scanner = add(new PlayerInteract());
    auto* corpse = place<DeadInfectable>("elements/dead_infectable", {60, 0});
    InteractPasser* p = passer(corpse, {});
    p->pass_to = corpse;
    step(SCAN_FRAMES);
    EXPECT_FALSE(interact_prompt_of(p)->is_visible());
    corpse->infected_already = true;
    step(SCAN_FRAMES);
    EXPECT_TRUE(interact_prompt_of(p)->is_visible());
    EXPECT_EQ(scanner->get_parent(), scene());
}

TEST_F(PasserTest, HandsItsOneUseOnAndWithdraws) {
    struct Case {
        const char* what;
        bool usable_target;
    };
    for (const Case& c : {Case{"to a usable object", true}, Case{"to a corpse, which cannot be used", false}}) {
        SCOPED_TRACE(c.what);
        // One parent holds the target, the corpse and the passer, so freeing it clears the whole
        // case.
        auto* holder = add(new engine::Node2D());
        UsableDouble* target = usable_at(holder, {}, false);
        auto* corpse = place<DeadInfectable>("elements/dead_infectable", {}, holder);
        InteractPasser* p = passer(holder, {});
        if (c.usable_target)
            p->pass_to = target;
        else
            p->pass_to = corpse;
        step();
        interact_prompt_of(p)->show();

        interact_prompt_of(p)->interact();
        // The second use must reach nobody: the target's count stays at 1. With the corpse as
        // target the count stays at 0, yet the passer withdraws all the same.
        interact_prompt_of(p)->interact();
        EXPECT_EQ(target->used, c.usable_target ? 1 : 0);
        EXPECT_FALSE(p->is_in_group("interactable"));
        EXPECT_FALSE(interact_prompt_of(p)->is_visible());
        holder->queue_free();
        step();
    }
}

}  // namespace
}  // namespace game::testing
