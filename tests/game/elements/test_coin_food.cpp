// Coins and food pieces: the arming, the pull and the touch that adds gold or food, the pantry
// cap, the food's bounce, the gold chest, and the clink that outlives the coin and the scene.

#include <cmath>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/elements/coin.h"
#include "game/elements/food.h"
#include "game/elements/gold_chest.h"
#include "game/ui/interact.h"
#include "tests/game/elements/pickup_fixture.h"

namespace game::testing {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector2;

constexpr Vector2 AWAY(600, -1);  // beyond every pull from the player's start
constexpr double FRAME = 1.0 / 60;

// The clock is the caller's: run_to takes it by reference and carries it on, so several calls in a
// row go to absolute times since the coin was made.
class CoinFoodTest : public PickupTest {
protected:
    /// Runs until `seconds` have passed since `since` (a count of frames kept by the caller).
    void run_to(double seconds, double& since) {
        // Adding up sixtieths leaves small rounding errors. The margin stops the loop from running
        // one frame too many when the sum falls just short of the goal.
        for (; since < seconds - 1e-9; since += FRAME)
            step();
    }
};

// ---------------------------------------------------------------- coins

// A coin lies far off; between `from` and `until` (s after it was made) it lies at the player's
// feet instead.
struct CoinTouchCase {
    const char* name;
    double from, until;  // until < 0: it stays
    double collected_at;  // s; negative: never
};

class CoinTouchTest : public CoinFoodTest, public ::testing::WithParamInterface<CoinTouchCase> {};

// A touch before the arming does nothing and is not remembered, while a player already standing on
// the coin when it arms gets it without having to step on it again.
TEST_P(CoinTouchTest, ACoinIsCollectedOnlyOnceArmed) {
    const CoinTouchCase& c = GetParam();
    auto* coin = make<WorldCoin>("elements/coin", feet() + AWAY);
    EXPECT_EQ(coin->amount, 1) << "the scene's own value";
    // The amount differs from the scene's 1, so the gain of 3 shows that the coin's own field is
    // paid out and not a fixed value.
    coin->amount = 3;
    lay(coin, feet() + AWAY);
    Handle<Node> kept(coin);
    const int gold = g()->gold;
    double t = 0.0;
    run_to(c.from, t);
    lay(coin, feet() + Vector2(0, -8));
    if (c.until > 0) {
        run_to(c.until, t);
        EXPECT_EQ(g()->gold, gold) << "touched unarmed";
        // The coin is taken away again while still unarmed. The check at the end then shows that
        // the early touch did not pay out later.
        lay(coin, feet() + AWAY);
    }
    if (c.collected_at > 0) {
        // The frame before the expected time must still show the old gold. Two frames are then
        // allowed after it, since the touch is found in one step and told in the next.
        run_to(c.collected_at - FRAME, t);
        EXPECT_EQ(g()->gold, gold);
        run_to(c.collected_at + 2 * FRAME, t);
        EXPECT_EQ(g()->gold, gold + 3);
        step();
        EXPECT_FALSE(kept.is_valid());
    }
    // All cases run on to three seconds, which would show a second payment or a late one.
    run_to(3.0, t);
    EXPECT_EQ(g()->gold, gold + (c.collected_at > 0 ? 3 : 0)) << "once";
}

// The first case lies on the player from 0.5 to 0.8 s, before the arming. The second arrives after
// it, and the third is there from the start, so its time follows the arming delay itself.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinTouchTest,
    ::testing::Values(CoinTouchCase{"TouchedAtHalfASecond", 0.5, 0.8, -1},
                      CoinTouchCase{"TouchedAfterArming", 1.1, -1, 1.1 + FRAME},
                      CoinTouchCase{"StoodOnAsItArms", 0.0, -1, PickupMotion::ARMING_DELAY + FRAME}),
    [](const auto& info) { return std::string(info.param.name); });

// One coin is pulled in and the other is left alone. The player moves away from the second one, so
// it can only vanish by its decay.
TEST_F(CoinFoodTest, AnArmedCoinGlidesToACollectorThatComesNearAndIsGoneAfterItsDecay) {
    auto* coin = make<WorldCoin>("elements/coin", feet() + AWAY);
    lay(coin, feet() + AWAY);
    auto* left = make<WorldCoin>("elements/coin", feet() + Vector2(-600, -1));
    lay(left, feet() + Vector2(-600, -1));
    Handle<Node> unpicked(left);
    EXPECT_GE(std::abs(coin->get_linear_velocity().x), 0.0);
    step_seconds(1.5);
    EXPECT_TRUE(coin->pickable);
    const int gold = g()->gold;
    // The first coin lies 600 to the right, so moving by 320 leaves 280 between them. Only the
    // pull can close that distance.
    player->set_global_position(feet() + Vector2(320, 0));  // within the pull, not the touch
    step_seconds(PickupMotion::GLIDE_TIME + 0.1);
    EXPECT_EQ(g()->gold, gold + 1);
    step_seconds(30.0);
    EXPECT_FALSE(unpicked.is_valid()) << "decayed";
}

// The throw is random, so thirty coins are tried against its bounds. Up is negative y, which is
// why the sign is turned in the checks.
TEST_F(CoinFoodTest, ACoinIsThrownUpWithinItsBoundsAndShowsItsType) {
    for (int i = 0; i < 30; ++i) {
        // The coin is built by hand because its type has to be set before it enters the tree. Its
        // velocity is read right after that, before gravity has had a frame to change it.
        auto* coin = dynamic_cast<WorldCoin*>(engine::instantiate_scene("elements/coin"));
        coin->coin_type = "silver";
        coin->position = feet() + AWAY;
        player->get_parent()->add_child(coin);
        const Vector2 v = coin->get_linear_velocity();
        EXPECT_LE(std::abs(v.x), WorldCoin::THROW_SIDEWAYS);
        EXPECT_GE(-v.y, WorldCoin::THROW_UP_MIN);
        EXPECT_LE(-v.y, WorldCoin::THROW_UP_MAX);
        EXPECT_EQ(coin->get_node("sprite")->get("texture").as_string(), "sprites/coin_silver");
        coin->queue_free();
    }
}

TEST_F(CoinFoodTest, TheCoinSoundPlaysOnAfterTheCoinAndTheScene) {
    auto* coin = make<WorldCoin>("elements/coin", feet() + AWAY);
    lay(coin, feet() + AWAY);
    step_seconds(1.2);
    lay(coin, feet() + Vector2(0, -8));
    step(2);  // the world finds the touch in one step and tells it at the next
    ASSERT_EQ(under_root("elements/coin_collect"), 1);
    Node* clink = nullptr;
    // The sound hangs under the root and not under the coin or the scene. That is what lets it
    // play on after both are gone.
    for (Node* child : root()->get_children())
        if (child->get_scene_file_path() == "elements/coin_collect")
            clink = child;
    Handle<Node> sound(clink);
    EXPECT_NEAR(dynamic_cast<engine::Node2D*>(clink)->get_global_position().x, feet().x, 20.0);
    ASSERT_TRUE(tree().change_scene("tests/empty"));
    step();
    ASSERT_EQ(tree().get_current_scene()->get_scene_file_path(), "tests/empty");
    ASSERT_TRUE(sound.is_valid());
    // The node is known here only by its base type, so the question goes through a call by name.
    EXPECT_TRUE(sound->call("is_playing").booleanize());
    step_seconds(1.0);
    EXPECT_FALSE(sound.is_valid()) << "gone once played";
}

// ---------------------------------------------------------------- food

struct FoodCapCase {
    const char* name;
    int below_cap;  // food stands this far below the cap
    bool taken;
};

class FoodCapTest : public CoinFoodTest, public ::testing::WithParamInterface<FoodCapCase> {};

// A piece is taken whole or not at all. One below the cap, a piece of 2 would end one above it and
// is refused.
TEST_P(FoodCapTest, AFoodPieceIsTakenOnlyWhenItFitsUnderTheCap) {
    const FoodCapCase& c = GetParam();
    g()->change_food(g()->max_food - c.below_cap, "=");
    g()->food = g()->max_food - c.below_cap;
    auto* food = make<FoodPiece>("elements/food", feet() + AWAY);
    food->amount = 2;
    lay(food, feet() + Vector2(0, -1));
    Handle<Node> kept(food);
    // The two waits enclose the arming, which falls between 0.9 and 1.1 s after the piece was
    // made.
    step_seconds(0.9);
    EXPECT_EQ(g()->food, g()->max_food - c.below_cap) << "its touch waits for the arming";
    step_seconds(0.2);
    EXPECT_EQ(g()->food, g()->max_food - c.below_cap + (c.taken ? 2 : 0));
    step();
    EXPECT_EQ(kept.is_valid(), !c.taken);
    if (!c.taken) {
        // One less food leaves room for exactly 2. The player has not moved, so no new touch
        // begins, and the piece must try again by itself while he stands on it.
        g()->change_food(1, "-");  // room made while the player stands on it
        step();
        EXPECT_EQ(g()->food, g()->max_food);
        step();
        EXPECT_FALSE(kept.is_valid());
    }
}

INSTANTIATE_TEST_SUITE_P(Food, FoodCapTest,
                         ::testing::Values(FoodCapCase{"OneBelowTheCapRefused", 1, false},
                                           FoodCapCase{"TwoBelowTheCapTaken", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The piece keeps its own velocity as a walking body does, and is asked each frame whether it
// stands on the floor.
TEST_F(CoinFoodTest, AFoodPieceBouncesLowerEachTimeAndSlowsToAStop) {
    auto* food = make<FoodPiece>("elements/food", feet() + Vector2(-450, -300));
    food->velocity = Vector2(60, 0);
    int bounces = 0;
    bool was_on_floor = false;
    for (int i = 0; i < 240; ++i) {
        step();
        // A bounce is counted when the piece leaves the floor after a frame on it, so the first
        // fall does not count.
        if (was_on_floor && !food->is_on_floor())
            ++bounces;
        was_on_floor = food->is_on_floor();
    }
    EXPECT_GE(bounces, 2);
    EXPECT_TRUE(food->is_on_floor());
    EXPECT_EQ(food->velocity.y, 0.0);
    // From 60, a factor of 0.9 a step needs about 83 steps on the floor to fall below 0.01. The
    // four seconds leave enough for that after the bounces.
    EXPECT_LT(std::abs(food->velocity.x), 0.01) << "0.9 of its speed kept each step on the floor";
    step();
    EXPECT_EQ(food->get_node("sprite")->get("texture").as_string(), "sprites/food_plant");
}

// The picture is chosen in the first step and not when the piece is added, so a type set later in
// the same frame still counts. A custom picture goes before the type's own.
TEST_F(CoinFoodTest, AFoodPieceShowsItsOwnPictureAndIsGoneAfterItsTimer) {
    auto* food = make<FoodPiece>("elements/food", feet() + Vector2(-450, -1));
    food->type = "meat";  // set after adding, in the same frame
    auto* custom = make<FoodPiece>("elements/food", feet() + Vector2(-500, -1));
    custom->custom_sprite = "rice";
    Handle<Node> kept(food);
    step();
    EXPECT_EQ(food->get_node("sprite")->get("texture").as_string(), "sprites/food_meat");
    EXPECT_EQ(custom->get_node("sprite")->get("texture").as_string(), "sprites/food_rice");
    step_seconds(30.0);
    EXPECT_FALSE(kept.is_valid());
}

// ---------------------------------------------------------------- gold chest

TEST_F(CoinFoodTest, AChestOfFiveCoinsOfTwoGivesTenGoldToAPlayerStandingStillAndOpensOnce) {
    auto* chest = make<GoldChest>("elements/gold_chest", feet() + Vector2(60, 0));
    chest->amount = 2;
    chest->quantity = 5;
    SignalRecorder opened(chest, "opened");
    step();
    const int gold = g()->gold;
    // Other sounds of this kind may already be there, so only the increase is checked: one for
    // each coin.
    const int sounds = under_root("elements/sound_goldChestOpen");
    chest->interacted();
    // The second use comes before the coins exist, so the chest must remember that it was opened
    // and cannot go by what lies around it.
    chest->interacted();  // twice in one frame
    EXPECT_EQ(opened.calls().size(), 1u);
    EXPECT_FALSE(chest->is_in_group("interactable"));
    EXPECT_FALSE(interact_prompt_of(chest)->is_visible());
    EXPECT_EQ(in_scene("elements/coin"), 0) << "scattered at the end of the frame";
    step();
    ASSERT_EQ(in_scene("elements/coin"), 5);
    EXPECT_EQ(under_root("elements/sound_goldChestOpen"), sounds + 5);
    for (Node* child : player->get_parent()->get_children())
        if (auto* coin = dynamic_cast<WorldCoin*>(child)) {
            EXPECT_EQ(coin->amount, 2);
            EXPECT_LE(std::abs(coin->get_global_position().x - chest->get_global_position().x), 50.0 + 8.0);
        }
    EXPECT_EQ(g()->gold, gold) << "none armed yet";
    // The coins land well inside the pull, so once armed they glide to the player without him
    // moving: 5 coins of 2 make 10.
    step_seconds(3.0);
    EXPECT_EQ(g()->gold, gold + 10);
    EXPECT_EQ(in_scene("elements/coin"), 0);
    // Even when called directly, past the group that makes it usable, an opened chest gives no
    // coins and sends no second signal.
    chest->call("interacted");
    step();
    EXPECT_EQ(in_scene("elements/coin"), 0) << "never refilled";
    EXPECT_EQ(opened.calls().size(), 1u);
}

}  // namespace
}  // namespace game::testing
