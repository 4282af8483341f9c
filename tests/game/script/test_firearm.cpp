// The firearm: its chamber and magazine cycle, reload from the wielder, fire rate, spread,
// bullets, smoke, noise, buttstock and the HUD counters.

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/render/picture_generator.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/animation_player.h"
#include "game/elements/muzzle_smoke.h"
#include "tests/game/script/test_firearm_fixture.h"

namespace game::testing {
namespace {

// Puts weapon scenes into the hands of a wielder double, uses them, steps frames and checks the
// counts, bullets and effects that follow. The tests share one cycle: a use fires the chambered
// cartridge, chambering then moves one up from the magazine, and an empty magazine is refilled
// from the wielder's inventory. Waits and animations advance only as frames are stepped, so a
// check right after use sees the state before any of them. gun takes the weapon's id, its wielder,
// the chamber count and the magazine count, in that order.
constexpr int PLENTY = 1000;

// ---- Chamber, magazine and reload ----------------------------------------------------------------

TEST_F(FirearmTest, LastCartridgeFiredReloadsFromAShortInventoryAndChambersAtOnce) {
    WielderDouble* w = wielder();
    w->inventory.set("ammo_light", 3);  // fewer than the five the magazine takes
    Firearm* krag = gun("krag", w, 1, 0);
    EXPECT_EQ(krag->wielder_ammo, 3);

    krag->use();
    EXPECT_EQ(krag->chamber_content, 0);
    step_seconds(0.05);
    EXPECT_FALSE(krag->is_reloading) << "the reload waits 0.1 s after the shot";
    // Together with the step above this makes 0.15 s, just past the wait.
    step_seconds(0.1);
    EXPECT_TRUE(krag->is_reloading);
    EXPECT_EQ(krag->magazine_content, 0) << "no cartridge moves before the reload is done";

    step_seconds(2.0);
    EXPECT_FALSE(krag->is_reloading);
    EXPECT_EQ(krag->chamber_content, 1);
    // All three cartridges go into the magazine and one moves straight on to the chamber, which
    // leaves 2.
    EXPECT_EQ(krag->magazine_content, 2);
    EXPECT_FALSE(w->inventory.has("ammo_light")) << "the emptied kind is dropped by the wielder";
    // The wielder hears of the change by the name of the kind, although the entry itself is
    // already gone.
    EXPECT_EQ(w->inventory_updates.back(), "ammo_light");
}

TEST_F(FirearmTest, FullCycleChambersFiresAndEmptiesTheMagazine) {
    WielderDouble* w = wielder();
    Firearm* zz = gun("zz", w, 0, 3);
    // The counts expected half a second after each use. The first use only chambers, 0 and 3
    // becoming 1 and 2. The next three each fire and chamber again, until the last shot finds
    // nothing left to move up and leaves 0 and 0.
    struct Step {
        int chamber, magazine;
    } expected[] = {{1, 2}, {1, 1}, {1, 0}, {0, 0}};
    zz->use();  // an empty chamber only chambers
    EXPECT_EQ(zz->chamber_content, 0);
    EXPECT_TRUE(zz->is_chambering);
    for (const Step& s : expected) {
        step_seconds(0.5);
        EXPECT_EQ(zz->chamber_content, s.chamber);
        EXPECT_EQ(zz->magazine_content, s.magazine);
        zz->use();
    }
    // The loop ended with a use of the completely empty weapon, and this is the time in which a
    // wrongly started reload would show.
    step_seconds(0.5);
    EXPECT_FALSE(zz->is_reloading) << "a wielder without cartridges leaves the weapon empty";
    EXPECT_FALSE(zz->is_chambering);
}

TEST_F(FirearmTest, EmptyWeaponOfAWielderWithoutAmmunitionDoesNothing) {
    WielderDouble* w = wielder();
    // The krag takes ammo_light, so these five must neither start a reload nor be used up.
    w->inventory.set("ammo_heavy", 5);  // another kind
    Firearm* krag = gun("krag", w, 0, 0);
    krag->use();
    step_seconds(0.5);
    EXPECT_FALSE(krag->is_reloading);
    EXPECT_FALSE(krag->is_chambering);
    EXPECT_EQ(krag->magazine_content, 0);
    EXPECT_EQ(w->inventory.get("ammo_heavy", engine::Variant(0)).as_int(), 5);
    EXPECT_TRUE(lines().empty());
}

TEST_F(FirearmTest, HidingTheWeaponAbandonsItsCycleWithoutMovingACartridge) {
    WielderDouble* w = wielder();
    w->inventory.set("ammo_light", 10);
    Firearm* krag = gun("krag", w, 0, 0);
    krag->use();
    ASSERT_TRUE(krag->is_reloading);
    step_seconds(0.5);
    // The reload is half a second in at this point. Cartridges change hands only when it is done,
    // so breaking it off leaves all ten with the wielder and needs nothing undone.
    krag->input = false;
    step_seconds(3.0);
    EXPECT_FALSE(krag->is_reloading);
    EXPECT_EQ(krag->magazine_content, 0);
    EXPECT_EQ(krag->chamber_content, 0);
    EXPECT_EQ(w->inventory.get("ammo_light", engine::Variant(0)).as_int(), 10);

    krag->input = true;
    krag->use();  // the next use starts it again
    step_seconds(2.0);
    EXPECT_EQ(krag->chamber_content, 1);
    // The magazine takes its full five, 10 becoming 5 in the inventory, and one of them goes on to
    // the chamber.
    EXPECT_EQ(krag->magazine_content, 4);
    EXPECT_EQ(w->inventory.get("ammo_light", engine::Variant(0)).as_int(), 5);
}

TEST_F(FirearmTest, HidingTheWeaponInTheFrameItsCycleEndsMovesNoCartridge) {
    struct Case {
        const char* player;
        int chamber, magazine;
    } cases[] = {{"chamber_anim", 0, 3}, {"reload_anim", 0, 0}};
    // With three in the magazine a use starts chambering, with none it starts a reload, so the two
    // rows reach the end of two different animations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        WielderDouble* w = wielder();
        w->inventory.set("ammo_light", 10);
        Firearm* krag = gun("krag", w, c.chamber, c.magazine);
        krag->use();
        auto* anim = krag->get_node_as<engine::AnimationPlayer>(c.player);
        ASSERT_TRUE(anim && anim->is_playing());
        // hidden by the wielder's input, before the frame whose advance reaches the end
        const double per_frame = anim->get_playing_speed() / 60.0;
        // Steps until one more frame would reach the end of the animation. A frame moves the
        // position by the playing speed divided by 60, and the small margin keeps rounding from
        // adding a step too many.
        while (anim->get_current_animation_position() + per_frame < anim->get_current_animation_length() - 1e-9)
            step();
        krag->input = false;
        // The first of these frames is the one in which the animation would have ended, and the
        // second gives any late effect time to show.
        step(2);
        EXPECT_EQ(krag->chamber_content, c.chamber);
        EXPECT_EQ(krag->magazine_content, c.magazine);
        EXPECT_EQ(w->inventory.get("ammo_light", engine::Variant(0)).as_int(), 10);
        // Both are really gone only after the step below, so the next row starts without them.
        krag->queue_free();
        w->queue_free();
        step();
    }
}

TEST_F(FirearmTest, OverfilledMagazineReloadsNothingAndNeverGivesCartridgesBack) {
    WielderDouble* w = wielder();
    w->inventory.set("ammo_light", 4);
    Firearm* krag = gun("krag", w, 0, 8);  // above its five
    // Called directly, because with cartridges in the magazine a use would chamber one and not
    // reload.
    krag->done_reloading();
    // The room left is 5 - 8 = -3 and has to count as none. The magazine then gives one cartridge
    // to the chamber, 8 becoming 7, and the inventory stays at 4 where a negative amount would
    // have raised it to 7.
    EXPECT_EQ(krag->magazine_content, 7);
    EXPECT_EQ(krag->chamber_content, 1);
    EXPECT_EQ(w->inventory.get("ammo_light", engine::Variant(0)).as_int(), 4);
}

TEST_F(FirearmTest, ReloadWaitOfAWeaponFreedMeanwhileNeverResumes) {
    WielderDouble* w = wielder();
    w->inventory.set("ammo_light", 10);
    Firearm* krag = gun("krag", w, 1, 0);
    krag->use();
    // Freed while the 0.1 s between shot and reload are still running. The half second below lasts
    // well beyond that wait, so a reload that came back to the freed weapon would show in the
    // inventory or on the console.
    krag->queue_free();
    step_seconds(0.5);
    EXPECT_EQ(w->inventory.get("ammo_light", engine::Variant(0)).as_int(), 10);
    EXPECT_TRUE(lines().empty());
}

// ---- Fire rate -----------------------------------------------------------------------------------

struct RateCase {
    const char* id;
    int frames_between_uses;  // 1: an automatic weapon used every step the trigger is held
    double seconds;
    int expected_shots;  // -1: bounded by the chamber cycle only
};

class FireRateTest : public FirearmTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FireRateTest, ShotsFollowTheUsesButNeverOutrunTheChamberCycle) {
    const RateCase& c = GetParam();
    WielderDouble* w = wielder();
    Firearm* weapon = gun(c.id, w, 1, PLENTY);
    weapon->magazine_max_size = PLENTY;
    const int frames = int(std::lround(c.seconds * 60));
    for (int f = 0; f < frames; ++f) {
        // A gap of 1 means a use in every frame. With 20, the 120 frames of two seconds hold uses
        // at 0, 20, 40, 60, 80 and 100, which are the six shots expected of the zz. With 15 there
        // are eight presses, but the krag's bolt lets only two of them fire.
        if (f % c.frames_between_uses == 0)
            weapon->use();
        step();
    }
    // The weapon starts with one cartridge chambered and PLENTY in the magazine. Chambering moves
    // a cartridge without changing the sum, so what is missing from it has been fired.
    const int shots = PLENTY + 1 - weapon->chamber_content - weapon->magazine_content;
    // attack_rate is the length of a cycle in seconds. At 0.12 s, 1.2 s hold ten cycles, so the
    // upper limit is 11 shots, as the first cartridge is chambered from the start, and the lower
    // limit for an automatic weapon is 7.5.
    const double cycles = c.seconds / weapon->attack_rate;
    EXPECT_LE(shots, 1 + cycles) << "never faster than one shot a chamber cycle";
    if (c.expected_shots >= 0)
        EXPECT_EQ(shots, c.expected_shots);
    else
        EXPECT_GE(shots, 0.75 * cycles) << "an automatic weapon fires about once a cycle";
}

INSTANTIATE_TEST_SUITE_P(Weapons, FireRateTest,
                         ::testing::Values(RateCase{"manna", 1, 1.2, -1},  // auto, 0.12 s
                                           RateCase{"boxG", 1, 1.5, -1},   // auto, 0.15 s
                                           RateCase{"zz", 20, 2.0, 6},     // semi: every press fires
                                           RateCase{"krag", 15, 2.0, 2}),  // semi pressed faster than its bolt
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FirearmTest, SceneFireModesAreThoseTheWielderReads) {
    for (const char* id : {"boxG", "manna"})
        EXPECT_EQ(gun(id, nullptr, 0, 0)->fire_mode, "auto") << id;
    for (const char* id : {"zz", "revolver", "rollingBlock", "trapdoor", "levy", "krag", "enslaver", "trenchie"})
        EXPECT_EQ(gun(id, nullptr, 0, 0)->fire_mode, "semi") << id;
}

TEST_F(FirearmTest, EveryWeaponSceneIsAFirearmNamedByItsIdShowingItsPicture) {
    for (const char* id : {"zz", "boxG", "revolver", "rollingBlock", "trapdoor", "levy", "krag", "enslaver",
                           "trenchie", "manna"}) {
        SCOPED_TRACE(id);
        Firearm* weapon = gun(id, wielder(), 0, 0);
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->get_name(), id);
        EXPECT_EQ(weapon->weapon_name, id);
        EXPECT_EQ(weapon->category, "ranged");
        EXPECT_TRUE(weapon->is_in_group("firearm"));
        // Two truth values are compared, so the revolver must be in the group and the other
        // weapons must not be.
        EXPECT_EQ(weapon->is_in_group("revolver"), std::string(id) == "revolver");
        EXPECT_GT(weapon->magazine_max_size, 0);
        auto* sprite = dynamic_cast<engine::Sprite2D*>(weapon->get_node_or_null("sprite"));
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->get_texture(), std::string("sprites/weapon_") + id);
    }
    EXPECT_TRUE(lines().empty()) << "every weapon knows its ammunition";
}

// ---- Spread and bullets --------------------------------------------------------------------------

TEST(SpreadAngle, StaysWithinNinetyDegreesTimesTheClampedPercentage) {
    // A fixed seed makes the draws the same in each run, so the check on the widest angle cannot
    // fail now and then by chance.
    engine::rng().seed(3);
    struct Case {
        // The spread is held between 0 and 100 and taken as a share of 90 degrees: 10 gives 9, -20
        // gives 0 and 250 gives 90. NAN counts as 0.
        double spread, bound_degrees;
    } cases[] = {{0, 0}, {-20, 0}, {NAN, 0}, {10, 9}, {50, 45}, {100, 90}, {250, 90}};
    for (const Case& c : cases) {
        double widest = 0;
        for (int i = 0; i < 2000; ++i)
            widest = std::max(widest, std::abs(engine::rad_to_deg(spread_angle(c.spread))));
        EXPECT_LE(widest, c.bound_degrees + 1e-9) << c.spread;
        // For a spread of 50, the widest of the 2000 draws must lie between 44.1 and 45 degrees.
        EXPECT_GE(widest, c.bound_degrees * 0.98) << c.spread << ": the whole range is drawn";
    }
}

TEST_F(FirearmTest, ShellShotAddsSixPelletsOfTheWieldersTeamEachWithinTheSpread) {
    WielderDouble* w = wielder("foe");
    Firearm* trenchie = gun("trenchie", w, 1, 0);
    trenchie->rotation = 0.5;
    // Counts all children of the root and not just sounds, because bullets are added there too.
    // Anything else the shot put under the root would break the sum of 12 below.
    const int sounds_before = int(root()->get_child_count());
    trenchie->use();
    step();
    std::vector<engine::Node*> bullets = tree().get_nodes_in_group("bullet");
    ASSERT_EQ(bullets.size(), 6u);
    // The same rule as for spread_angle, in radians. The weapon's own rotation of 0.5 is taken off
    // each pellet before the comparison.
    const double bound = engine::deg_to_rad(90.0 * trenchie->spread / 100.0);
    for (engine::Node* b : bullets) {
        EXPECT_EQ(b->get_parent(), root());
        EXPECT_EQ(b->get("team").to_string(), "foe");
        EXPECT_LE(std::abs(b->get("rotation").as_float() - 0.5), bound + 1e-9);
    }
    EXPECT_EQ(int(root()->get_child_count()) - sounds_before, 12) << "six bullets and six firing sounds";
}

TEST_F(FirearmTest, WeaponWithoutWielderFiresBulletsWithoutTeam) {
    Firearm* krag = gun("krag", nullptr, 1, 0);
    krag->use();
    step();
    std::vector<engine::Node*> bullets = tree().get_nodes_in_group("bullet");
    ASSERT_EQ(bullets.size(), 1u);
    // With no wielder to ask, the team stays empty, while the power still comes from the weapon
    // itself.
    EXPECT_EQ(bullets[0]->get("team").to_string(), "");
    EXPECT_EQ(bullets[0]->get("penetrating_power").as_int(), krag->penetrating_power);
}

TEST_F(FirearmTest, UnknownAmmunitionWarnsOnceAndCyclesWithoutFiring) {
    // Made by hand and not through gun, so that the wrong ammo_type is already in place when the
    // weapon enters the tree.
    auto* weapon = dynamic_cast<Firearm*>(engine::instantiate_scene("elements/weapon_zz"));
    weapon->ammo_type = "ammo_pebbles";
    weapon->chamber_content = 1;
    weapon->magazine_content = 2;
    add(weapon, wielder());
    weapon->input = true;
    step();
    // Taken after the weapon has settled, so that only what the two uses add to the root would
    // change it.
    const size_t children = root()->get_child_count();
    weapon->use();
    step_seconds(0.5);
    weapon->use();
    step();
    // The cartridges are spent as usual: 1 and 2 become 0 and 2 with the first use, 1 and 1 after
    // chambering, and 0 and 1 with the second use.
    EXPECT_EQ(weapon->chamber_content, 0);
    EXPECT_EQ(weapon->magazine_content, 1);
    EXPECT_EQ(root()->get_child_count(), children) << "no bullet and no firing sound";
    // The whole list is compared, so a second warning on the second use would fail.
    EXPECT_EQ(lines(), std::vector<std::string>{"WARNING: zz: unknown ammo_type \"ammo_pebbles\", it fires no bullet"});
}

TEST_F(FirearmTest, NonPositiveAttackRateFallsBackToTheDefaultCycle) {
    for (double rate : {0.0, -1.0}) {
        auto* weapon = dynamic_cast<Firearm*>(engine::instantiate_scene("elements/weapon_zz"));
        weapon->attack_rate = rate;
        weapon->magazine_content = 2;
        add(weapon, wielder());
        weapon->input = true;
        auto* anim = weapon->get_node_as<engine::AnimationPlayer>("chamber_anim");
        // The animation runs at 1 / attack_rate, which has no finite value at 0 and is negative
        // below it. The default has to be in force as soon as the weapon is in the tree, as no
        // frame has been stepped yet.
        EXPECT_DOUBLE_EQ(anim->speed_scale, 1.0 / Firearm::DEFAULT_ATTACK_RATE);
        weapon->use();
        step_seconds(0.15);
        EXPECT_EQ(weapon->chamber_content, 1) << rate;
        EXPECT_TRUE(printed_containing("zz: attack_rate must be above 0")) << rate;
        // Without this the message of the first rate would also satisfy the check for the second.
        clear_lines();
    }
}

// ---- Smoke ---------------------------------------------------------------------------------------

TEST_F(FirearmTest, SixQuickShotsLeaveFivePuffsAndMannaNeverSmokes) {
    std::vector<Firearm*> guns;
    // Six separate weapons fire in the same frame, since a single krag would have to work its bolt
    // between shots. The limit therefore holds for all puffs in the group together and not for
    // each weapon.
    for (int i = 0; i < 6; ++i)
        guns.push_back(gun("krag", wielder(), 1, 0));
    for (Firearm* f : guns)
        f->use();
    step();
    EXPECT_EQ(count_in_group("muzzle_smoke"), Firearm::MAX_HAND_SMOKE);

    // The old puffs have to go first, or the count of 0 below would say nothing about the next two
    // shots.
    for (engine::Node* puff : tree().get_nodes_in_group("muzzle_smoke"))
        puff->queue_free();
    step();
    gun("manna", wielder(), 1, 0)->use();
    // Switched off only after manna has fired, so its missing smoke is its own doing, while levy
    // is kept from smoking by the setting.
    g->particles = false;
    gun("levy", wielder(), 1, 0)->use();
    step();
    EXPECT_EQ(count_in_group("muzzle_smoke"), 0);
}

TEST_F(FirearmTest, PuffTakesTheWeaponsRowAndLeavesAlongTheMuzzle) {
    auto* scene = add(new engine::Node2D());
    scene->position = engine::Vector2(100, 40);  // puffs land at world places all the same
    WielderDouble* w = wielder("ally", engine::Vector2(300, 0));
    Firearm* revolver = gun("revolver", w, 1, 0);
    revolver->rotation = engine::PI;  // aiming left
    revolver->use();
    step();
    auto puffs = tree().get_nodes_in_group("muzzle_smoke");
    ASSERT_EQ(puffs.size(), 1u);
    auto* puff = dynamic_cast<MuzzleSmoke*>(puffs[0]);
    ASSERT_TRUE(puff);
    // These four numbers are the revolver's own, so a puff made with another weapon's values fails
    // here.
    EXPECT_DOUBLE_EQ(puff->initial_alpha, 0.3);
    EXPECT_DOUBLE_EQ(puff->end_radius, 150.0);
    EXPECT_DOUBLE_EQ(puff->fade_lifetime, 5.0);
    EXPECT_DOUBLE_EQ(puff->fade_radius, 600.0);
    const engine::Vector2 muzzle = revolver->get_node_as<engine::Node2D>("muzzle")->get_global_position();
    // Compared in world coordinates. The parent scene was moved to 100, 40, so a puff given the
    // muzzle's place as a local position would be off by that much.
    EXPECT_LT(puff->get_global_position().distance_to(muzzle), 1e-6);
    step_seconds(0.5);
    EXPECT_LT(puff->get_global_position().x, muzzle.x - 50) << "it flies out to the left";
}

// ---- Noise ---------------------------------------------------------------------------------------

class NoiseTest : public FirearmTest {
protected:
    // The body gets just the one layer and an empty mask, so the weapon's alert area can find it
    // while it detects nothing itself. In the tests below, layer 17 stands for foes and layer 12
    // for allies.
    ListenerDouble* listener(int layer, engine::Vector2 at, const char* group) {
        auto* body = add(new ListenerDouble());
        body->set_collision_layer(0);
        body->set_collision_layer_value(layer, true);
        body->set_collision_mask(0);
        body->position = at;
        body->add_to_group(group);
        auto* shape = new engine::CollisionShape2D();
        shape->size = engine::Vector2(20, 40);
        body->add_child(shape);
        return body;
    }
};

TEST_F(NoiseTest, ShotWakesTheOtherTeamWithinEarshotOnly) {
    WielderDouble* shooter = wielder("ally");
    Firearm* krag = gun("krag", shooter, 1, 0);
    ListenerDouble* foe = listener(17, {300, 0}, "soldier");
    ListenerDouble* busy_foe = listener(17, {-300, 0}, "soldier");
    // Has an enemy before the shot, so the noise must not give it a new one.
    busy_foe->enemy = shooter;
    ListenerDouble* ally = listener(12, {200, 0}, "soldier");
    ListenerDouble* aswang = listener(17, {0, 300}, "infected");
    ListenerDouble* far_foe = listener(17, {3000, 0}, "soldier");
    // Time for the bodies to enter the alert area, so that the check below covers listeners
    // already within earshot.
    step_seconds(0.3);
    EXPECT_TRUE(foe->alerts.empty()) << "nobody hears a gun that has not fired";

    krag->use();
    step_seconds(0.3);
    ASSERT_EQ(foe->alerts.size(), 1u);
    // A soldier without an enemy is handed the shooter along with the alert.
    EXPECT_EQ(foe->alerts[0], (engine::Array{"set", engine::Variant(shooter)}));
    ASSERT_EQ(busy_foe->alerts.size(), 1u);
    EXPECT_TRUE(busy_foe->alerts[0].empty()) << "a soldier with an enemy is only alerted";
    EXPECT_EQ(aswang->enemy, engine::Variant(shooter));
    // An infected body is not alerted like a soldier. It gets the shooter as its enemy and is then
    // asked for two changes, whose order counts in this comparison.
    EXPECT_EQ(aswang->requests, (std::vector<std::string>{"context alert", "state pursue"}));
    EXPECT_TRUE(ally->alerts.empty());
    // At 3000 px it is out of earshot, while the others hear the shot from 300 px away.
    EXPECT_TRUE(far_foe->alerts.empty());
}

TEST_F(NoiseTest, FoeWeaponWakesAlliesAndPassesPlainInfectedBy) {
    Firearm* levy = gun("levy", wielder("foe"), 1, 0);
    ListenerDouble* ally = listener(12, {300, 0}, "soldier");
    ListenerDouble* foe = listener(17, {-300, 0}, "soldier");
    auto* infected = add(new engine::Node2D());  // stands in for a body without `enemy`
    infected->add_to_group("infected");
    step();
    levy->use();
    // Called directly, because a plain node has no shape by which the area could find it. The
    // handler must pass over a body that is in the group but has no `enemy` to set.
    levy->_on_alert_body_entered(infected);
    step_seconds(0.3);
    EXPECT_EQ(ally->alerts.size(), 1u);
    EXPECT_TRUE(foe->alerts.empty());
}

// ---- Buttstock and teams -------------------------------------------------------------------------

TEST_F(FirearmTest, ButtStrikeDamagesTheFirstPersonItsHurtAreaReaches) {
    Firearm* krag = gun("krag", wielder("ally"), 1, 0);
    auto* victim = add(new VictimDouble());
    victim->add_to_group("main_body");
    victim->position = engine::Vector2(40, 0);
    auto* part = new engine::Area2D();
    part->set_collision_layer(0);
    part->set_collision_layer_value(18, true);  // a foe's hit part
    part->set_collision_mask(0);
    auto* shape = new engine::CollisionShape2D();
    part->add_child(shape);
    victim->add_child(part);
    // The overlap is reported while frames are stepped, so these come before the strike, which
    // looks for someone already in reach.
    step(2);
    krag->enable_hurtbox();
    // One entry means that a single strike damages the person once.
    EXPECT_EQ(victim->damages, std::vector<double>{15.0});

    auto* hurtbox = krag->get_node_as<engine::CollisionObject2D>("sprite/melee_hurtbox");
    // An ally's butt looks for the foes' hit parts on layer 18 and not for those of its own side
    // on layer 13.
    EXPECT_TRUE(hurtbox->get_collision_mask_value(18));
    EXPECT_FALSE(hurtbox->get_collision_mask_value(13));
}

TEST_F(FirearmTest, WeaponWithoutWielderSaysSoOnEveryButtImpact) {
    Firearm* krag = gun("krag", nullptr, 1, 0);
    clear_lines();
    krag->enable_hurtbox();
    krag->enable_hurtbox();
    int toasts = 0;
    // A toast is recognised by its child named text. The comparison adds 1 for a match and 0
    // otherwise, so other children with a text do not count.
    for (engine::Node* n : root()->get_children())
        if (engine::Node* text = n->get_node_or_null("text"))
            toasts += text->get("text").to_string() == "update_team: no wielder";
    EXPECT_EQ(toasts, 2);
}

// ---- HUD -----------------------------------------------------------------------------------------

TEST_F(FirearmTest, OnlyThePlayersShownWeaponRefreshesTheHud) {
    Firearm* krag = gun("krag", wielder(), 1, 3);
    krag->use();
    step_seconds(1.0);
    EXPECT_TRUE(hud->shown.empty());

    // The shot before went unshown and took the counts from 1 and 3 to 0 and 3, and after
    // chambering to 1 and 2. This is why the next use shows chamber 0 and magazine 2.
    krag->equippedByPlayer = true;
    krag->use();
    EXPECT_EQ(hud->shown, (std::vector<std::pair<std::string, int>>{{"chamber", 0}, {"magazine", 2}}));
    // Emptied so that the next comparison holds only what the chambering reports.
    hud->shown.clear();
    step_seconds(1.0);
    EXPECT_EQ(hud->shown, (std::vector<std::pair<std::string, int>>{{"chamber", 1}, {"magazine", 1}}))
        << "and again once the next cartridge is chambered";
}

// ---- Cases ---------------------------------------------------------------------------------------

TEST_F(FirearmTest, RevolverThrowsOutHalfItsCylinderOnReload) {
    Firearm* revolver = gun("revolver", wielder(), 0, 0);
    Firearm* zz = gun("zz", wielder(), 0, 0);
    // An odd size shows the rounding: half of 5 in whole cases is 2.
    revolver->magazine_max_size = 5;
    // The thrown cases become children of the scene, so its growth is their number. The second
    // check uses the same starting count and so expects no change after the zz.
    const size_t before = scene()->get_child_count();
    revolver->add_casing_group();
    EXPECT_EQ(scene()->get_child_count() - before, 2u);
    zz->add_casing_group();
    EXPECT_EQ(scene()->get_child_count() - before, 2u) << "only revolvers throw out a group";
}

// ---- Pictures ------------------------------------------------------------------------------------

TEST(FirearmPictures, PistolsAndTheShotgunAreDrawnAsWhatTheyAreNotAsRifles) {
    using engine::picture_generator::generate;
    // These three locals own the reference pictures. The table below holds plain pointers to them,
    // so they have to live until the loop is done.
    const auto rifle = generate("sprites/weapon_mauser");
    const auto pistol = generate("sprites/weapon_pistol");
    const auto shotgun = generate("sprites/weapon_shotgun");
    struct Case {
        const char* id;
        const engine::Image* looks_like;
    } cases[] = {{"revolver", pistol.get()}, {"zz", pistol.get()}, {"trenchie", shotgun.get()},
                 {"krag", rifle.get()}, {"levy", rifle.get()}};
    for (const Case& c : cases) {
        const auto picture = generate(std::string("sprites/weapon_") + c.id);
        ASSERT_TRUE(picture) << c.id;
        // Both sides are dereferenced, so the pictures themselves are compared and not their
        // addresses.
        EXPECT_EQ(*picture, *c.looks_like) << c.id;
    }
}

}  // namespace
}  // namespace game::testing
