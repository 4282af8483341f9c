// Fire: the spawner's times, its restart and its cap, the patches' burning of people and their
// spreading to dry grass, the flames, the camp fire that opens the camp, and the torch.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/timer.h"
#include "game/elements/burnable.h"
#include "game/elements/camp_fire.h"
#include "game/elements/fire.h"
#include "game/elements/fire_spawn.h"
#include "game/elements/live_fire.h"
#include "game/elements/torch.h"
#include "game/script/lv.h"
#include "game/ui/interact.h"
#include "tests/game/elements/artillery_fixture.h"
#include "tests/stand_ins/stand_in_camp.h"

namespace game::testing {
namespace {

constexpr const char* PATCH = "elements/live_fire";

class FireTest : public ArtilleryTest {
protected:
    // `quantity` matters to a FINITE spawner; the INFINITE one below passes 0 and still adds
    // patches. Despite its name, `rate` is the time in seconds between two patches.
    FireSpawn* spawner(Vector2 at, int mode, int quantity, double rate, double life) {
        return place<FireSpawn>("elements/fire_spawn", at, [&](FireSpawn& s) {
            s.mode = mode;
            s.quantity = quantity;
            s.spawn_rate = rate;
            s.fire_life = life;
        });
    }
    LiveFire* patch(Vector2 at, double life) {
        return place<LiveFire>(PATCH, at, [&](LiveFire& p) { p.life = life; });
    }
};

// With a period of 1 s and a life of 2 s, patches are due at frames 60, 120 and 180, and the shop
// is told at 180 + 120 = 300.
TEST_F(FireTest, AFiniteSpawnerAddsItsPatchesAPeriodApartThenTellsWhatItBurntDown) {
    auto* shop = place<StandInShop>("tests/stand_in_shop", {500, 0});
    FireSpawn* spawn = spawner({0, -300}, FireSpawn::FINITE, 3, 1.0, 2.0);
    spawn->affected_nodes = engine::Array{engine::NodePath("../" + shop->get_name())};
    spawn->action = "spawn";
    step();
    spawn->spawn();
    std::map<int, int> patches_at;  // frame -> patches added by then
    // Ids are kept for good: the first patch goes out about when the third arrives, so a count of
    // live patches would not reach three reliably.
    std::set<uint64_t> seen;
    for (int frame = 1; frame <= 60 * 6; ++frame) {
        const size_t before = seen.size();
        step_noting(1, PATCH, seen);
        if (seen.size() > before)
            patches_at[frame] = int(seen.size());
        if (frame == 60 * 5 - 2) {
            EXPECT_EQ(shop->spawn_turns.size(), 0u) << "not before fire_life after the third";
        }
    }
    ASSERT_EQ(patches_at.size(), 3u);
    int n = 1;
    for (const auto& [frame, count] : patches_at) {
        EXPECT_NEAR(frame, 60 * n, 1) << "patch " << n;
        EXPECT_EQ(count, n++);
    }
    EXPECT_EQ(shop->spawn_turns.size(), 1u) << "told once, fire_life after the third";
    for (engine::Node* p : of_scene(PATCH)) {
        EXPECT_EQ(p->get("life").as_float(), 2.0);
        EXPECT_EQ(dynamic_cast<engine::CanvasItem*>(p)->z_index, spawn->z_index + 2);
        EXPECT_LE(dynamic_cast<engine::Node2D*>(p)->position.distance_to({0, -300}), 60.0);
    }
    // Started again, a finished spawner stops at its first tick and adds nothing.
    spawn->spawn();
    step(60 * 3);
    // The total is still 3, so spawn() does not clear the count of the earlier run.
    EXPECT_EQ(spawn->spawned_count, 3);
    EXPECT_EQ(shop->spawn_turns.size(), 1u);
}

TEST_F(FireTest, ASpawnerWithoutAPeriodAddsAPatchEveryStepAndNoneAtTheCap) {
    // Patches that live 60 s cannot go out while the group fills, which takes at most 10 + 600
    // frames, about 10 s. The number of live patches can therefore only rise until it meets the
    // cap.
    FireSpawn* spawn = spawner({0, -300}, FireSpawn::INFINITE, 0, 0.0, 60.0);
    step();
    spawn->spawn();
    step(10);
    EXPECT_NEAR(spawn->spawned_count, 10, 1) << "one a physics step, never a timer of no time";
    // Up to the cap of live patches: a tick at the cap places none and counts none.
    for (int i = 0; i < 60 && int(tree().get_nodes_in_group(FireSpawn::PATCH_GROUP).size()) < FireSpawn::MAX_PATCHES; ++i)
        step(10);
    const int at_cap = spawn->spawned_count;
    step(20);
    EXPECT_EQ(int(tree().get_nodes_in_group(FireSpawn::PATCH_GROUP).size()), FireSpawn::MAX_PATCHES);
    EXPECT_EQ(spawn->spawned_count, at_cap);
}

TEST_F(FireTest, APatchBurnsWhoStandsInItEveryHalfSecondAndTwoPatchesTwice) {
    struct Case {
        int patches;
        int leaves_after;  // frames; 0: stays
        double taken;      // in the 2 s from its entry
    };
    // A tick does 10 damage and falls about 30, 60, 90 and 120 frames after entry, so one patch
    // takes 40 in 2 s and two take 80. Someone who leaves at frame 40 has met only the first tick
    // and loses 10.
    const Case cases[] = {{1, 0, 40.0}, {2, 0, 80.0}, {1, 40, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.patches) + " patches, leaving after " + std::to_string(c.leaves_after));
        StandInPerson* victim = stand_in("foe", {0, 0});
        step();
        for (int i = 0; i < c.patches; ++i)
            patch({5.0 * i, 0}, 10.0);
        // Both branches run 124 frames in all: just past the fourth tick, with a little room for
        // the entry to be noticed, and well short of a fifth at 150.
        if (c.leaves_after) {
            step(c.leaves_after);
            victim->position = Vector2(1000, 0);
            step(124 - c.leaves_after);
        } else {
            step(124);  // the first tick half a second after it entered
        }
        EXPECT_EQ(victim->total("damage"), c.taken);
        // Patches left over would burn the next case's victim as well, so they are freed and a
        // step lets the queued frees take place.
        for (engine::Node* p : of_scene(PATCH))
            p->queue_free();
        victim->queue_free();
        step();
    }
    // A patch goes out at the end of its life.
    LiveFire* brief = patch({0, 0}, 1.0);
    // The patch frees itself, so a handle is asked instead of the raw pointer, which would dangle.
    // A life of 60 frames must outlast frame 58 and be over by 62.
    engine::Handle<engine::Node> alive(brief);
    step(58);
    EXPECT_TRUE(alive.get());
    step(4);
    EXPECT_FALSE(alive.get());
}

TEST_F(FireTest, FireRunsDownARowOfDryGrassLightingEachPatchOnceInTurn) {
    constexpr int ROW = 8;
    constexpr double GAP = 80.0;
    std::vector<Burnable*> row;
    for (int i = 0; i < ROW; ++i)
        row.push_back(place<Burnable>("elements/burnable", {GAP * i, 0}));
    step();
    // Holds the frame at which each zone was first seen burning, or -1 until then. The loop stops
    // once the last zone has caught, and a zone the fire never reached fails the check for 0 or
    // more.
    std::vector<int> caught(ROW, -1);
    std::vector<int> spawns(ROW, 0);
    size_t most_patches = 0;
    row.front()->burn();
    row.front()->burn();  // a second call does not restart its spawner
    for (int frame = 1; frame <= 60 * 40 && caught.back() < 0; ++frame) {
        step();
        most_patches = std::max(most_patches, tree().get_nodes_in_group(FireSpawn::PATCH_GROUP).size());
        for (int i = 0; i < ROW; ++i)
            if (caught[size_t(i)] < 0 && row[size_t(i)]->burning)
                caught[size_t(i)] = frame;
    }
    for (int i = 0; i < ROW; ++i) {
        SCOPED_TRACE("zone " + std::to_string(i));
        EXPECT_GE(caught[size_t(i)], 0);
        if (i > 0) {
            EXPECT_GE(caught[size_t(i)], caught[size_t(i - 1)]) << "in turn along the row";
        }
    }
    EXPECT_LE(most_patches, size_t(FireSpawn::MAX_PATCHES));
    // Each zone's spawner keeps its own pace: 0.5 s a patch from when it caught.
    auto* first = dynamic_cast<FireSpawn*>(row.front()->fire_spawner.get());
    // Half a second is 30 frames: if the last zone caught at frame 300, the first spawner may have
    // counted at most 300 / 30 + 1 = 11 patches.
    EXPECT_LE(first->spawned_count, caught.back() / 30 + 1);
}

TEST_F(FireTest, TheCampFireIsLitOnceOpensTheCampAndBurnsFuelOnlyWhenLit) {
    Lv* lv = Lv::of(field);
    ASSERT_NE(lv, nullptr);
    lv->lit = false;
    auto* camp = new engine::Node2D();
    camp->set_name("camp_site");
    field->add_child(camp);
    auto add = [&](const char* scene, const char* name, Vector2 at) {
        engine::Node* n = engine::instantiate_scene(scene);
        n->set_name(name);
        dynamic_cast<engine::Node2D*>(n)->position = at;
        camp->add_child(n);
        return n;
    };
    auto* fire = dynamic_cast<CampFire*>(add("elements/camp_fire", "camp_fire", {0, 0}));
    auto* tools = dynamic_cast<StandInShop*>(add("tests/stand_in_shop", "shop_tools", {-200, 0}));
    auto* weapons = dynamic_cast<StandInShop*>(add("tests/stand_in_shop", "shop_weapons", {200, 0}));
    auto* site = dynamic_cast<StandInCamp*>(add("tests/stand_in_camp", "camp", {0, -100}));
    step();
    // Makes a log at the fire, without gravity so that it does not fall out of reach. The returned
    // handle tells whether the log has been burnt.
    auto fuel = [&] {
        auto* log = new engine::RigidBody2D();
        log->add_to_group("fuel");
        log->set_collision_layer(4);
        log->set_collision_mask(0);
        log->gravity_scale = 0.0;
        log->position = Vector2(0, -15);
        log->add_child(new engine::CollisionShape2D());
        field->add_child(log);
        return engine::Handle<engine::Node>(log);
    };
    const auto unlit_log = fuel();
    step(3);
    EXPECT_TRUE(unlit_log.get()) << "an unlit fire leaves fuel be";
    unlit_log->queue_free();
    EXPECT_TRUE(fire->is_in_group("interactable"));
    fire->show_interact_ui();
    EXPECT_TRUE(interact_prompt_of(fire)->is_visible());
    fire->interacted();
    EXPECT_TRUE(fire->lit);
    EXPECT_TRUE(lv->lit);
    EXPECT_FALSE(fire->is_in_group("interactable"));
    EXPECT_FALSE(interact_prompt_of(fire)->is_visible());
    EXPECT_TRUE(fire->get_node_as<engine::CanvasItem>("fire")->is_visible());
    EXPECT_TRUE(fire->get_node_as<engine::CanvasItem>("light")->is_visible());
    fire->interacted();
    fire->show_interact_ui();
    EXPECT_FALSE(interact_prompt_of(fire)->is_visible()) << "lighting is offered once";
    ASSERT_EQ(tools->spawn_turns.size(), 1u);
    ASSERT_EQ(weapons->spawn_turns.size(), 1u);
    // The smaller turn number came first. No step has run since interacted(), so the shops are
    // told within that call, and the second call gave them no further turn.
    EXPECT_LT(tools->spawn_turns[0].as_int(), weapons->spawn_turns[0].as_int()) << "tools first";
    step();
    EXPECT_EQ(site->activations, 1);
    const auto lit_log = fuel();
    step(3);
    EXPECT_FALSE(lit_log.get()) << "a lit fire burns fuel";
}

// With no `shop_weapons` in the scene, the tools shop gets no turn either. The level's flag starts
// false and is raised by the placed fire alone, without a call to interacted().
TEST_F(FireTest, ACampFireWithoutBothShopsOpensNoneAndOnePlacedLitIsLitAtOnce) {
    Lv::of(field)->lit = false;
    auto* fire = place<CampFire>("elements/camp_fire", {0, 0}, [](CampFire& f) { f.lit = true; });
    auto* tools = place<StandInShop>("tests/stand_in_shop", {-200, 0}, [](StandInShop& s) { s.set_name("shop_tools"); });
    step();
    EXPECT_TRUE(Lv::of(field)->lit);
    EXPECT_FALSE(fire->is_in_group("interactable"));
    EXPECT_EQ(tools->spawn_turns.size(), 0u);
}

TEST_F(FireTest, FlamesSmokeAndThrowEmbersOnlyWithParticlesOnAndTorchesBurnWhenTold) {
    auto* with = place<Fire>("elements/fire", {0, 0});
    step();
    EXPECT_NE(with->get_node_or_null("smoke"), nullptr);
    const double period = with->get_node_as<engine::Timer>("baga_timer")->get_time_left();
    // The timer has already run for a step since its period was drawn, hence the small allowance
    // below the minimum and none above the maximum.
    EXPECT_GE(period, Fire::MIN_EMBERS - 0.1);
    EXPECT_LE(period, Fire::MAX_EMBERS);
    g()->particles = false;
    auto* without = place<Fire>("elements/fire", {100, 0});
    step();
    EXPECT_EQ(without->get_node_or_null("smoke"), nullptr);
    EXPECT_TRUE(without->get_node_as<engine::Timer>("baga_timer")->is_stopped());

    auto* burning = place<Torch>("elements/torch", {0, 0}, [](Torch& t) { t.burned = true; });
    auto* unlit = place<Torch>("elements/torch", {50, 0});
    step();
    EXPECT_EQ(burning->get_node_as<engine::Sprite2D>("sprite")->texture, Torch::BURNING_PICTURE);
    EXPECT_NE(unlit->get_node_as<engine::Sprite2D>("sprite")->texture, Torch::BURNING_PICTURE);
    unlit->night_react();
    step();
    EXPECT_EQ(unlit->get_node_as<engine::Sprite2D>("sprite")->texture, Torch::BURNING_PICTURE);
}

}  // namespace
}  // namespace game::testing
