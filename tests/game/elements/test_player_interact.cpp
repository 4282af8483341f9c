// The player's interact scanner and interact key: which prompt the scan shows, when, and which
// prompt the key uses; and on the training ground, the notice board used by walking up to it.

#include "engine/scene/resources.h"
#include "game/elements/player_interact.h"
#include "tests/game/elements/test_player_fixture.h"
#include "tests/game/ui/usable_double.h"

namespace game::testing {
namespace {

using engine::Vector2;

// The pass falls exactly on the 21st step, at 60 steps a second: 20 steps tell an object nothing,
// one more tells it. Any 21 steps in a row therefore hold one pass, wherever in the period they
// begin.
constexpr int SCAN_FRAMES = 21;  // 0.35 s

// Runs the scanner in a bare tree without a player. It stays at the origin unless a test moves it,
// so an object's coordinates give its distance directly.
class ScannerTest : public engine::testing::TestTree {
protected:
    PlayerInteract* scanner = nullptr;

    void SetUp() override {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
        scanner = add(new PlayerInteract());
    }
    /// Runs one whole scan period.
    void scan() { step(SCAN_FRAMES); }
};

// Puts each case's objects under a parent of their own and runs one pass over them. The counters
// then tell who was chosen, and the prompts tell what that did on screen.
TEST_F(ScannerTest, ShowsOnlyTheNearestStrictlyWithinTheRadius) {
    struct Case {
        const char* what;
        std::vector<Vector2> at;
        int shown;  // index of the object shown, -1 for none
    };
    // The slanted case is a 75-100-125 triangle, so its distance is exactly 125 and must fail the
    // strict comparison just as the level one does. In the last case the object at 110 comes first
    // in the group but loses to the two at 100, of which the earlier, index 1, wins.
    const Case cases[] = {
        {"50 and 60 away", {{50, 0}, {-60, 0}}, 0},
        {"60 and 50 away", {{60, 0}, {0, -50}}, 1},
        {"124.9 away", {{124.9, 0}}, 0},
        {"exactly 125 away", {{125, 0}}, -1},
        {"exactly 125 away on a slant", {{75, -100}}, -1},
        {"equally near: the first in group order", {{-100, 0}, {100, 0}}, 0},
        {"equally near behind a farther one", {{110, 0}, {-100, 0}, {0, 100}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* place = add(new engine::Node2D());
        std::vector<UsableDouble*> objects;
        for (Vector2 at : c.at)
            objects.push_back(usable_at(place, at));
        scan();
        for (size_t i = 0; i < objects.size(); ++i) {
            const bool chosen = int(i) == c.shown;
            // Counts are exact because a pass tells every object something: the chosen one to
            // show, the others to hide, even when their prompts are not up.
            EXPECT_EQ(objects[i]->shown, chosen ? 1 : 0) << i;
            EXPECT_EQ(objects[i]->hidden, chosen ? 0 : 1) << i;
            EXPECT_EQ(objects[i]->prompt()->is_visible(), chosen) << i;
        }
        // The objects must be gone before the next case, or they would compete with its own. The
        // extra step shifts the phase of the scan, which does no harm since the next 21 steps
        // still hold one pass.
        place->queue_free();
        step();
    }
}

// The right object starts 300 away, out of reach. After the scanner moves to 250 it is 50 away and
// the left one 350, so the choice must turn over, but not before the second pass.
TEST_F(ScannerTest, ScansEveryPeriodAndFollowsTheScannersMoves) {
    UsableDouble* left = usable_at(scene(), {-100, 0});
    UsableDouble* right = usable_at(scene(), {300, 0});
    // Stops one step short of the pass, so neither object may have been told anything yet.
    step(SCAN_FRAMES - 1);
    EXPECT_EQ(left->shown + left->hidden, 0);
    step();
    EXPECT_EQ(left->shown, 1);
    EXPECT_EQ(right->hidden, 1);
    // The scanner moves on at once; the prompts follow at the next pass.
    scanner->position = Vector2(250, 0);
    step(SCAN_FRAMES - 1);
    EXPECT_TRUE(left->prompt()->is_visible());
    step();
    EXPECT_FALSE(left->prompt()->is_visible());
    EXPECT_TRUE(right->prompt()->is_visible());
}

// The object at 40 hides the one at 90 from choice until it leaves the group; the next pass must
// then fall to the farther one.
TEST_F(ScannerTest, AnObjectThatLeftTheGroupIsNoLongerShownOrToldAnything) {
    UsableDouble* near = usable_at(scene(), {40, 0});
    UsableDouble* farther = usable_at(scene(), {90, 0});
    scan();
    ASSERT_TRUE(near->prompt()->is_visible());
    // Used up, it withdraws: it leaves the group and takes its prompt down itself.
    near->remove_from_group("interactable");
    near->hide_interact_ui();
    scan();
    // The single show comes from the first pass and the single hide from the test's own call, so
    // the second pass has told this object nothing.
    EXPECT_EQ(near->shown, 1);
    EXPECT_EQ(near->hidden, 1);
    EXPECT_FALSE(near->prompt()->is_visible());
    EXPECT_TRUE(farther->prompt()->is_visible());
}

/// A member of the group with no place in the world.
class PlacelessMember : public engine::Node {
    // Derives from Node and not Node2D, so it has no position to measure, yet it offers both
    // prompt methods and counts their calls.
    GCLASS(PlacelessMember, engine::Node)
public:
    int shown = 0, hidden = 0;
    void show_interact_ui() { ++shown; }
    void hide_interact_ui() { ++hidden; }
    static void bind(engine::Binder<PlacelessMember>& b) {
        BIND_METHOD(b, show_interact_ui);
        BIND_METHOD(b, hide_interact_ui);
    }
};

// The scanner is at distance 0 from itself and would beat the object at 100 if it could be chosen.
// The placeless member is told to hide like any other loser, but never to show.
TEST_F(ScannerTest, NeitherTheScannerNorAMemberWithoutAPlaceIsChosen) {
    auto* placeless = add(new PlacelessMember());
    placeless->add_to_group("interactable");
    scanner->add_to_group("interactable");
    UsableDouble* object = usable_at(scene(), {100, 0});
    scan();
    EXPECT_EQ(object->shown, 1);
    EXPECT_EQ(placeless->shown, 0);
    EXPECT_EQ(placeless->hidden, 1);
}

// ---------------------------------------------------------------- on the training ground

class InteractKeyTest : public PlayerTest {
protected:
    // Looks the board up beside the player, under the same parent, at each call. The result can be
    // null, which the walking test asserts against first.
    Interact* board_prompt() { return interact_prompt_of(player->get_parent()->get_node("notice_board")); }
};

// The interact key goes by visible prompts and has no radius: 900 is far beyond the scanner's 125.
// The object at 40 is nearer, but its prompt is down and so it does not count.
TEST_F(InteractKeyTest, TheKeyUsesTheNearestVisiblePromptHoweverFar) {
    start();
    land();
    player->get_node("player_interact")->queue_free();  // the prompts stay as the test sets them
    engine::Node* ground = player->get_parent();
    const Vector2 at = player->get_global_position();
    UsableDouble* hidden_near = usable_at(ground, at + Vector2(40, 0));
    UsableDouble* far = usable_at(ground, at + Vector2(900, 0));
    UsableDouble* farther = usable_at(ground, at + Vector2(-1200, 0));
    UsableDouble* tie = usable_at(ground, at + Vector2(-900, 0));  // as near, later in group order
    step();
    far->prompt()->show();
    farther->prompt()->show();
    tie->prompt()->show();
    player->interact_nearest();
    // The objects at +900 and -900 are equally near; the one added first takes the use.
    EXPECT_EQ(far->used, 1);
    EXPECT_EQ(tie->used + farther->used + hidden_near->used, 0);
    // A prompt under a hidden parent is not visible either.
    hidden_near->prompt()->show();
    // The prompt's own flag is now on while its parent is hidden, so a check of that flag alone
    // would pick this object at 40.
    hidden_near->hide();
    hold("action_e");
    let_go("action_e");
    EXPECT_EQ(far->used, 2);
    // With Ctrl held the key does nothing.
    hold("action_ctrl");
    hold("action_e");
    EXPECT_EQ(far->used, 2);
}

// With the scanner removed nothing takes the prompt down after the object leaves its group. The
// use of the prompt must notice this itself, hide it and leave the object unused.
TEST_F(InteractKeyTest, AWithdrawnObjectsPromptLeftVisibleHidesInsteadOfActing) {
    start();
    land();
    player->get_node("player_interact")->queue_free();
    UsableDouble* object = usable_at(player->get_parent(), player->get_global_position() + Vector2(500, 0));
    step();
    object->prompt()->show();
    object->remove_from_group("interactable");
    player->interact_nearest();
    EXPECT_EQ(object->used, 0);
    EXPECT_FALSE(object->prompt()->is_visible());
}

TEST_F(InteractKeyTest, WalkingUpToTheNoticeBoardShowsItsPromptAndTheKeyReadsIt) {
    start();
    land();
    ASSERT_NE(board_prompt(), nullptr);
    EXPECT_EQ(board_prompt()->object_name, "Notice board");
    EXPECT_TRUE(board_prompt()->get_node_as<engine::CanvasItem>("key")->is_visible());
    // Half a second is longer than the 0.35 s period, so at least one pass has looked at the board
    // from here.
    step_seconds(0.5);
    EXPECT_FALSE(board_prompt()->is_visible());  // 200 units away

    hold("action_left");
    // Walks until a pass shows the prompt, for 60 steps at most, so a prompt that never appears
    // fails the assertion below instead of looping forever.
    for (int i = 0; i < 60 && !board_prompt()->is_visible(); ++i)
        step();
    let_go("action_left");
    ASSERT_TRUE(board_prompt()->is_visible());
    const double board_x = player->get_parent()->get_node_as<engine::Node2D>("notice_board")->position.x;
    EXPECT_LT(std::abs(player->get_global_position().x - board_x), PlayerInteract::INTERACT_RADIUS);

    clear_lines();
    hold("action_e");
    let_go("action_e");
    EXPECT_TRUE(printed("Recruits: keep your powder dry and your bolo sharp."));

    hold("action_right");
    step_seconds(1.0);
    let_go("action_right");
    EXPECT_FALSE(board_prompt()->is_visible());
    // Drops the notice read earlier, so that an empty list proves this press of the key printed
    // nothing.
    clear_lines();
    hold("action_e");
    EXPECT_TRUE(lines().empty());
}

TEST_F(InteractKeyTest, OnAPhoneThePromptShowsNoKeyHint) {
    // The option has to be set before start(); the assertion on is_mobile then confirms that the
    // game took it up before the key hint is checked.
    engine::app_options().mobile = true;
    start();
    ASSERT_TRUE(g()->is_mobile);
    EXPECT_FALSE(board_prompt()->get_node_as<engine::CanvasItem>("key")->is_visible());
}

}  // namespace
}  // namespace game::testing
