// The soldier's wounds and death beyond the plain hits: every way damage comes in behind the
// invincible, dead and shod gates, crippling, the census record, bleeding and treatment, the hat
// knocked off by the other side's bullets, and what a death leaves: weapon, coins, hat and corpse
// in that order, the gold it costs and the corpse's pose, clothes and bite.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/resources.h"
#include "engine/render/sprite_2d.h"
#include "game/components/outfit.h"
#include "game/elements/dead_infectable.h"
#include "game/script/census.h"
#include "game/script/g.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Node;
using engine::Vector2;

// Base for the wound and death tests. `sturdy` makes a soldier with known health, `kill` runs a
// death through its frame, `made` counts what was left behind, and `log_events` records the order
// in which it came.
class SoldierDeathTest : public SoldierTest {
protected:
    std::vector<std::string> events;
    // The node the logging callbacks are attached to. It belongs to the level and outlives the
    // soldiers being watched.
    Node* keeper = nullptr;

    void SetUp() override {
        SoldierTest::SetUp();
        keeper = new Node();
        level->add_child(keeper);
    }

    G* g() { return G::of(root()); }
    Census* census() { return Census::of(root()); }

    /// A settled soldier with 150 health, none of it left to chance.
    DynamicSoldier* sturdy(const std::string& team = "ally", std::function<void(DynamicSoldier&)> change = {}) {
        DynamicSoldier* s = spawn(0, team, [&](DynamicSoldier& d) {
            d.stats_selection_type = "manual";
            d.health = 150.0;
            // Runs last, so a test can override the manual stats and the 150 health set just
            // above.
            if (change)
                change(d);
        });
        step(3);
        return s;
    }
    /// Kills `s` and runs the end of the frame; the corpse it leaves, or nullptr.
    DeadInfectable* kill(DynamicSoldier* s) {
        // Also usable on a soldier already dead: a repeated `die` is ignored, and the step
        // finishes the first death.
        s->die();
        step();
        // Returns the first corpse found. A test that kills several soldiers and leaves the
        // corpses lying would get the oldest again.
        for (Node* child : level->get_children())
            if (auto* corpse = dynamic_cast<DeadInfectable*>(child); corpse && !corpse->is_queued_for_deletion())
                return corpse;
        return nullptr;
    }
    int made(const std::string& scene) {
        int n = 0;
        // Both parents are searched, since a scene may be added to either one. Each comparison
        // adds 0 or 1, and nodes about to be deleted are not counted.
        for (const Node* parent : {static_cast<const Node*>(level), static_cast<const Node*>(root())})
            for (const Node* child : parent->get_children())
                n += child->get_scene_file_path() == scene && !child->is_queued_for_deletion();
        return n;
    }
    /// Logs what is added to the level and to the root, and the soldier's leaving.
    void log_events(DynamicSoldier* s) {
        for (Node* parent : {static_cast<Node*>(level), root()})
            parent->connect("child_entered_tree", engine::Callable(keeper, [this](const Array& args) {
                                Node* added = args[0].as<Node>();
                                // Nodes without a scene file and sounds are skipped, so that the
                                // log holds only the things whose order matters.
                                if (added && !added->get_scene_file_path().empty() &&
                                    added->get_scene_file_path().find("sound_") == std::string::npos)
                                    events.push_back("added " + added->get_scene_file_path());
                            }));
        for (const char* signal : {"soldier_died", "tree_exiting"})
            s->connect(signal, engine::Callable(keeper, [this, signal](const Array&) { events.push_back(signal); }));
    }
};

// ---------------------------------------------------------------- damage

enum class Gate { OPEN, INVINCIBLE, DEAD, SHOD };

// One way for damage to come in, with the gate it meets and what should be left of it. `wounded`
// is a part's name, null for no part, or "shell" for the three parts a shell marks together.
struct EntryCase {
    const char* name;
    std::function<void(DynamicSoldier&)> entry;
    Gate gate;
    double loss;          // health taken
    const char* wounded;  // the part marked, or none
    bool alerted, crippled, recorded;
};

// Captureless wrappers give all entry points the same signature, so methods with and without an
// amount fit into one table.
const auto BODY = [](DynamicSoldier& s) { s.hit_body(); };
const auto SHIN = [](DynamicSoldier& s) { s.hit_shin_left(); };
const auto HEAD = [](DynamicSoldier& s) { s.hit_head(); };
const auto PLAIN = [](DynamicSoldier& s) { s.damage(20); };
const auto SHARD = [](DynamicSoldier& s) { s.damage_by_shard(20); };
const auto SHELL = [](DynamicSoldier& s) { s.damage_by_artillery(20); };

class DamageEntryTest : public SoldierDeathTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DamageEntryTest, EachEntryPointTakesItsDueBehindItsGates) {
    const EntryCase& c = GetParam();
    DynamicSoldier* s = sturdy();
    // Every gate but SHOD leaves the feet bare, because shards hurt only the barefoot and would
    // otherwise be stopped in the open case too.
    s->barefoot = c.gate != Gate::SHOD;
    s->invincible = c.gate == Gate::INVINCIBLE;
    // 999 is a marker no hit would write. If it is still in the record afterwards, the hit did not
    // record; 150 shows that it did.
    census()->record_soldier(s->id, s->scene, 999.0, s->primary_name, Vector2());
    // No step follows, so the dead soldier still exists when the entry point is called and the
    // checks read its fields.
    if (c.gate == Gate::DEAD)
        s->die();
    c.entry(*s);
    EXPECT_DOUBLE_EQ(s->health, 150.0 - c.loss);
    const std::pair<const char*, bool DynamicSoldier::*> wounds[] = {
        {"head", &DynamicSoldier::hit_in_head},         {"body", &DynamicSoldier::hit_in_body},
        {"leg_left", &DynamicSoldier::hit_in_leg_left}, {"leg_right", &DynamicSoldier::hit_in_leg_right},
        {"shin_left", &DynamicSoldier::hit_in_shin_left}, {"shin_right", &DynamicSoldier::hit_in_shin_right}};
    for (const auto& [part, wound] : wounds) {
        // All six flags are checked, so marking a wrong part fails too. "shell" expects body,
        // right leg and left shin.
        const bool expected = c.wounded && (std::string(c.wounded) == part ||
                                            (std::string(c.wounded) == "shell" &&
                                             (std::string(part) == "body" || std::string(part) == "leg_right" ||
                                              std::string(part) == "shin_left")));
        EXPECT_EQ(s->*wound, expected) << part;
    }
    EXPECT_EQ(s->context == "alert", c.alerted);
    // Crippling needs a shin hit that does damage: an invincible soldier has the shin marked but
    // is not crippled.
    EXPECT_EQ(s->crippled, c.crippled);
    // The record is written before the health is taken. After a body hit the soldier has 105 while
    // the record says 150.
    const engine::Dictionary record = census()->get_soldier(s->id);
    if (c.gate == Gate::DEAD)
        EXPECT_TRUE(record.is_empty()) << "the dead have no record";
    else
        EXPECT_DOUBLE_EQ(record.get("health", 0.0), c.recorded ? 150.0 : 999.0) << "the health from before the hit";
}

INSTANTIATE_TEST_SUITE_P(
    Soldier, DamageEntryTest,
    ::testing::Values(EntryCase{"Body", BODY, Gate::OPEN, 45, "body", true, false, true},
                      EntryCase{"BodyInvincible", BODY, Gate::INVINCIBLE, 0, "body", true, false, false},
                      EntryCase{"BodyDead", BODY, Gate::DEAD, 0, nullptr, false, false, false},
                      EntryCase{"Shin", SHIN, Gate::OPEN, 34, "shin_left", true, true, true},
                      EntryCase{"ShinInvincible", SHIN, Gate::INVINCIBLE, 0, "shin_left", true, false, false},
                      EntryCase{"HeadSparesTheStrongUnalerted", HEAD, Gate::OPEN, 100, "head", false, false, true},
                      EntryCase{"Plain", PLAIN, Gate::OPEN, 20, nullptr, false, false, true},
                      EntryCase{"PlainInvincible", PLAIN, Gate::INVINCIBLE, 0, nullptr, false, false, false},
                      EntryCase{"ShardBarefoot", SHARD, Gate::OPEN, 20, nullptr, false, false, true},
                      EntryCase{"ShardShod", SHARD, Gate::SHOD, 0, nullptr, false, false, false},
                      EntryCase{"ShardDead", SHARD, Gate::DEAD, 0, nullptr, false, false, false},
                      EntryCase{"Shell", SHELL, Gate::OPEN, 20, "shell", false, false, true},
                      EntryCase{"ShellInvincible", SHELL, Gate::INVINCIBLE, 0, nullptr, false, false, false},
                      EntryCase{"ShellDead", SHELL, Gate::DEAD, 0, nullptr, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoldierDeathTest, AShellKillLeavesBodyRightLegAndLeftShinWoundsWithBloodAndTheBladeSound) {
    DynamicSoldier* s = sturdy("foe");
    // Set beforehand to show that a shell death replaces earlier marks: the corpse must have
    // neither the head wound nor the pulverized look.
    s->hit_in_head = true;
    s->pulverized = true;
    // Called without an amount, the default has to be enough to kill a soldier with 150.
    s->damage_by_artillery();
    EXPECT_FALSE(s->alive);
    // The soldier is dead already, so this only finishes the frame and fetches the corpse.
    DeadInfectable* corpse = kill(s);
    ASSERT_NE(corpse, nullptr);
    EXPECT_FALSE(corpse->hit_head);
    EXPECT_TRUE(corpse->hit_body);
    EXPECT_FALSE(corpse->hit_leg_left);
    EXPECT_TRUE(corpse->hit_leg_right);
    EXPECT_TRUE(corpse->hit_shin_left);
    EXPECT_FALSE(corpse->hit_shin_right);
    EXPECT_FALSE(corpse->pulverized);
    EXPECT_EQ(made("elements/blood"), 1);
    EXPECT_EQ(made("elements/sound_bladeOnFlesh"), 1);
}

TEST_F(SoldierDeathTest, BleedingAndTreatmentCountButNeverKillOrLowerHealth) {
    DynamicSoldier* s = sturdy();
    // Both figures add up over calls: 50 + 10 makes the total 60 and 4 + 2 makes the rate 6, which
    // the bandage then brings down to 3.
    s->bleed(50.0, 4.0);
    s->bleed(10.0, 2.0);
    EXPECT_DOUBLE_EQ(s->total_bleed, 60.0);
    EXPECT_DOUBLE_EQ(s->bleed_amount, 6.0);
    step_seconds(2.0);
    EXPECT_DOUBLE_EQ(s->health, 150.0) << "bleeding takes nothing";
    s->effect_bandage();
    EXPECT_DOUBLE_EQ(s->bleed_amount, 3.0);
    // Health starts at 150, above the maximum of 100. Simply capping the result would cut it to
    // 100, so a heal must leave such a value alone.
    s->effect_heal(30.0);
    EXPECT_DOUBLE_EQ(s->health, 150.0) << "a heal never lowers health above the maximum";
    // 150 - 80 leaves 70, the heal of 10 makes 80, and the heal of 50 stops at 100 instead of 130.
    s->damage(80.0);
    s->effect_heal(10.0);
    EXPECT_DOUBLE_EQ(s->health, 80.0);
    s->effect_heal(50.0);
    EXPECT_DOUBLE_EQ(s->health, 100.0) << "up to the maximum";
    s->effect_boostRegen(0.5);
    EXPECT_DOUBLE_EQ(s->regen_amount, 0.5);
    // Only the right bandage may show. The left one is checked to catch the two sides being mixed
    // up.
    s->bandage_shin_right();
    EXPECT_TRUE(s->get_node_as<engine::Node2D>("sprite/hip/leg_right/shin_right/shin_right/bandage")->is_visible());
    EXPECT_FALSE(s->get_node_as<engine::Node2D>("sprite/hip/leg_left/shin_left/shin_left/bandage")->is_visible());
}

TEST_F(SoldierDeathTest, AtStartASoldierWritesItsRecordOrTakesHealthWeaponAndPlaceFromIt) {
    DynamicSoldier* fresh = sturdy();
    const engine::Dictionary written = census()->get_soldier(fresh->id);
    EXPECT_DOUBLE_EQ(written.get("health", 0.0), 150.0);
    EXPECT_EQ(written.get("scene", std::string()), "level");
    // Written before the soldier with this id is spawned, as the record is looked up when it
    // starts.
    census()->record_soldier("back_again", "level", 42.0, "krag", Vector2(300, 0));
    DynamicSoldier* restored = spawn(0, "ally", [](DynamicSoldier& d) {
        d.id = "back_again";
        // A build that would change the health if strength were applied again. The restored value
        // must be exactly the recorded 42.
        d.physique = 1.2;
        d.stats_selection_type = "manual";
    });
    step(3);
    EXPECT_DOUBLE_EQ(restored->health, 42.0) << "strength is in the record already";
    EXPECT_EQ(restored->primary_name, "krag");
    // Spawned at 0 but found at 300, so the recorded place wins over the spawn point. The
    // tolerance allows for settling.
    EXPECT_NEAR(restored->get_global_position().x, 300.0, 1.0);
}

TEST_F(SoldierDeathTest, OnlyTheOtherSidesBulletsKnockTheHatOff) {
    DynamicSoldier* s = sturdy("ally");
    auto* area = s->get_node_as<engine::Area2D>("sprite/hip/body/head/hat_area");
    ASSERT_NE(area, nullptr);
    // The hat's area listens on the layer of the other side's bullets only, so a bullet of its own
    // side passes without an effect on the hat.
    EXPECT_TRUE(area->get_collision_mask_value(21)) << "foe bullets";
    EXPECT_FALSE(area->get_collision_mask_value(16)) << "its own side's";
    s->dropHat();
    s->dropHat();
    step();
    EXPECT_FALSE(s->wearingHat);
    EXPECT_EQ(made("elements/rigid_hat"), 1) << "once";
}

// ---------------------------------------------------------------- death

/// A seed whose first two draws drop the weapon and give at least one coin.
uint64_t seed_dropping_weapon_and_coins() {
    // Tries seeds upwards until one fits. The draws must be made in the order a death makes them,
    // first the weapon and then the coins, or the seed found would mean something else there.
    for (uint64_t seed = 1;; ++seed) {
        // This is the shared generator and the search leaves it advanced, so the caller has to
        // seed it again with the result.
        engine::rng().seed(seed);
        const bool drops = engine::rng().randf() < DynamicSoldier::WEAPON_DROP_CHANCE;
        if (drops && engine::rng().randi_range(0, 4) > 0)
            return seed;
    }
}

TEST_F(SoldierDeathTest, WeaponCoinsHatAndCorpseComeInThatOrderThenTheSoldierGoes) {
    g()->game_mode = "frontlines";
    DynamicSoldier* s = sturdy("foe", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    // Brings the krag into the hand, since the weapon in hand is the one dropped. The log starts
    // only after the next step, which keeps equipping out of it.
    s->equip_primary();
    step();
    log_events(s);
    // Exactly the 100 a head hit takes, so reaching zero is already death.
    s->health = 100.0;
    // Seeded directly before the fatal hit, so that the death makes the very first draws. Another
    // random draw in between would shift them.
    engine::rng().seed(seed_dropping_weapon_and_coins());
    s->hit_head();
    s->hit_body();  // a second lethal hit in the same frame makes no second corpse
    EXPECT_EQ(events, std::vector<std::string>{"soldier_died"}) << "everything else waits for the end of the frame";
    step();
    // The shortest complete log: the death signal, the weapon, one coin, the hat, the corpse and
    // the leaving.
    ASSERT_GE(events.size(), 6u);
    std::vector<std::string> expected = {"soldier_died", "added elements/rigid_weapon"};
    // Copies as many coins as were logged, because their number depends on the seed. The first
    // entry that is no coin ends the run, and the fixed remainder must follow from there.
    for (size_t i = 2; i < events.size() && events[i] == "added elements/coin"; ++i)
        expected.push_back(events[i]);
    EXPECT_GT(expected.size(), 2u) << "coins";
    expected.insert(expected.end(), {"added elements/rigid_hat", "added elements/dead_infectable", "tree_exiting"});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(made("elements/dead_infectable"), 1);
}

// One kind of death: side, game mode, whether it carries a weapon and how it guards, then the gold
// it takes from the player and whether coins may fall.
struct DeathCase {
    const char* name;
    const char* team;
    const char* mode;
    bool armed;
    const char* guard;
    int gold_cost;
    bool coins;
};

class DeathCostTest : public SoldierDeathTest, public ::testing::WithParamInterface<DeathCase> {};

// Over many seeded deaths: coins only from foes in the frontlines, 0 to 4 of 1 to 3 gold each.
TEST_P(DeathCostTest, CoinsAndGoldCostFollowSideModeWeaponsAndGuard) {
    const DeathCase& c = GetParam();
    g()->game_mode = c.mode;
    int most = 0, none = 0;
    for (int i = 0; i < 40; ++i) {
        DynamicSoldier* s = sturdy(c.team, [&](DynamicSoldier& d) {
            d.primary_name = c.armed ? "krag" : "";
            d.guard_type = c.guard;
        });
        // Reset for each death, so the check sees the cost of one soldier and not a running sum.
        g()->gold = 10;
        // Coins of earlier rounds stay in the level, so each round counts only the difference.
        const int coins_before = made("elements/coin");
        kill(s);
        EXPECT_EQ(g()->gold, 10 - c.gold_cost);
        const int coins = made("elements/coin") - coins_before;
        // Over 40 deaths both ends of the range should appear. With five equally likely counts, a
        // given one is missed with a chance of 0.8 to the power 40, about 1 in 7500.
        most = std::max(most, coins);
        none += coins == 0;
    }
    for (Node* child : level->get_children())
        if (child->get_scene_file_path() == "elements/coin") {
            const int amount = child->get("amount").as_int();
            EXPECT_GE(amount, 1);
            EXPECT_LE(amount, 3);
        }
    if (c.coins) {
        EXPECT_EQ(most, 4);
        EXPECT_GT(none, 0);
    } else {
        EXPECT_EQ(most, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Soldier, DeathCostTest,
    ::testing::Values(DeathCase{"ArmedFoeInTheFrontlines", "foe", "frontlines", true, "steady", 0, true},
                      DeathCase{"UnarmedFoe", "foe", "frontlines", false, "steady", 1, true},
                      DeathCase{"DownedFoe", "foe", "campaign", true, "unbothered", 1, false},
                      DeathCase{"UnarmedDownedFoe", "foe", "campaign", false, "unbothered", 2, false},
                      DeathCase{"UnarmedDownedAlly", "ally", "frontlines", false, "unbothered", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoldierDeathTest, AboutOneDeathInFourDropsTheWeaponInHand) {
    int dropped = 0;
    constexpr int DEATHS = 80;
    for (int i = 0; i < DEATHS; ++i) {
        DynamicSoldier* s = sturdy("ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
        s->equip_primary();
        // Earlier drops may still be lying, so the difference is what this death added.
        const int before = made("elements/rigid_weapon");
        kill(s);
        dropped += made("elements/rigid_weapon") - before;
    }
    // The tolerance accepts shares from 0.10 to 0.40, roughly 8 to 32 weapons in 80 deaths.
    EXPECT_NEAR(double(dropped) / DEATHS, 0.25, 0.15);  // about three standard deviations
}

// A pose, the side faced, and the pose name the corpse should be handed.
struct PoseCase {
    const char* pose;
    bool facing_right;
    const char* handed;
};

TEST_F(SoldierDeathTest, TheCorpseGetsThePoseForItsFacingTheLookAndTheBiteOfTheMoment) {
    // Only kneel and lay have a left-hand variant. Crouch and stand keep their names when facing
    // left, and the mirrored body picture alone shows the side.
    const PoseCase cases[] = {{"kneel", false, "kneel_left"}, {"lay", false, "lay_left"}, {"crouch", false, "crouch"},
                              {"kneel", true, "kneel"},       {"lay", true, "lay"},       {"stand", false, "stand"}};
    for (const PoseCase& c : cases) {
        DynamicSoldier* s = sturdy();
        c.facing_right ? s->faceRight() : s->faceLeft();
        s->pose = c.pose;
        EXPECT_EQ(s->evaluate_pose(), c.handed) << c.pose;
        s->die();
        // Set after `die` but before the step. The corpse is added at the end of the frame and
        // must carry the bite as it stands then.
        s->infected = true;  // bitten as it fell: still counts
        step();
        DeadInfectable* corpse = nullptr;
        for (Node* child : level->get_children())
            if (auto* d = dynamic_cast<DeadInfectable*>(child); d && !d->is_queued_for_deletion())
                corpse = d;
        ASSERT_NE(corpse, nullptr);
        EXPECT_EQ(corpse->pose, c.handed);
        EXPECT_TRUE(corpse->infected);
        // The body is flipped for every pose faced left, including those whose name does not
        // change.
        EXPECT_EQ(corpse->get_node_as<engine::Sprite2D>("body/body")->flip_h, !c.facing_right) << c.pose;
        // Taken out and deleted at once, so the search in the next round cannot find this corpse.
        // Leaving the parent first keeps the level from holding a deleted child.
        corpse->get_parent()->remove_child(corpse);
        delete corpse;
    }
}

TEST_F(SoldierDeathTest, ABarefootBareheadedSoldiersCorpseShowsNoHairAndBareFeet) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        // Manual selection makes the soldier wear the values given below, which the corpse is then
        // compared with.
        d.selection_type = "manual";
        d.equipped_hair = "none";
        d.equipped_foot = "none";
        d.equipped_top = "rayadillo";
        d.skin_shade = 0.55;
    });
    step(3);
    EXPECT_TRUE(s->barefoot);
    DeadInfectable* corpse = kill(s);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->equipped_hair, "none");
    EXPECT_EQ(corpse->equipped_foot, "none");
    EXPECT_EQ(corpse->equipped_top, "rayadillo");
    EXPECT_DOUBLE_EQ(corpse->skin_shade, 0.55);
    // Gives the corpse one more frame before its pictures are read. The value "none" has to end as
    // an empty texture for hair and boot alike.
    step();
    EXPECT_EQ(corpse->get_node_as<engine::Sprite2D>("head/hair")->texture, "");
    EXPECT_EQ(corpse->get_node_as<engine::Sprite2D>("shin_left/sprites/boot_left")->texture, "");
    const auto* torso = corpse->get_node_as<engine::Node2D>("body");
    EXPECT_LT(std::abs(torso->get_global_position().x), 40.0) << "where the soldier fell";
}

TEST_F(SoldierDeathTest, WithoutACorpseSceneTheDeathCompletesWithOneLine) {
    DynamicSoldier* s = sturdy("foe");
    // Lets the test confirm that the soldier is gone even though no corpse could be made.
    engine::Handle<Node> kept(s);
    clear_lines();
    // The root is changed only around `die`, so the corpse scene has to be looked up within that
    // call. It is restored before the step, so that everything else left to the end of the frame
    // finds its files.
    engine::resources::set_root("/nonexistent");  // no scene file can be found now
    s->die();
    engine::resources::set_root(INSURRECTO_RES_DIR);
    step();
    // Exactly one line: the missing corpse is reported once, and the rest of the death adds no
    // complaint.
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(printed_containing("no corpse scene elements/dead_infectable"));
    EXPECT_FALSE(kept.is_valid());
    EXPECT_EQ(made("elements/dead_infectable"), 0);
}

}  // namespace
}  // namespace game::testing
