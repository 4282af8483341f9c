// The dynamic soldier's start, its team layers, its three weapon slots and its body actions.

#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/packed_scene.h"
#include "game/script/census.h"
#include "game/script/teams.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;
using teams::bit;

using DynamicSoldierTest = SoldierTest;

// Spawns soldiers through the shared fixture and checks what their start, team, weapon slots, aim,
// poses, voice and name label leave behind. A callback given to spawn sets fields that the start
// then reads, so statistics, weapons and facing are chosen there. Several results, such as dropped
// weapons, freed nodes and first visibility, show only after step() has run a frame, so the order
// of action, step and check matters. The slots primary, secondary and tertiary hold weapons,
// weapon points to the one last drawn, and equipped names its slot.
engine::CollisionObject2D* collider(Node* soldier, const char* path) {
    return dynamic_cast<engine::CollisionObject2D*>(soldier->get_node(path));
}

// The facing is read from this node: its scale.x is -1 when the soldier looks left.
Node2D* figure(Node* soldier) { return soldier->get_node_as<Node2D>("sprite"); }

// The statistics are rolled at each start, so one soldier would prove little; thirty are spawned,
// 50 apart, and each must keep to the ranges.
TEST_F(DynamicSoldierTest, RandomStatisticsStayWithinTheirRanges) {
    for (int i = 0; i < 30; ++i) {
        DynamicSoldier* s = spawn(i * 50.0);
        SCOPED_TRACE(i);
        EXPECT_GE(s->health, 80.0);
        EXPECT_LE(s->health, 120.0);
        // Health is derived from physique, not rolled by itself: a physique of 0.937 gives 93.7.
        // The bounds of 80 and 120 therefore also hold physique between 0.8 and 1.2.
        EXPECT_DOUBLE_EQ(s->health, 100.0 * s->physique);
        EXPECT_GE(s->combat, 1.2);
        EXPECT_LE(s->combat, 1.4);
        // A value that equals itself rounded to thousandths has at most three decimals: 1.234
        // passes, 1.2345 does not.
        EXPECT_DOUBLE_EQ(s->combat, std::round(s->combat * 1000) / 1000);
        EXPECT_DOUBLE_EQ(s->physique, std::round(s->physique * 1000) / 1000);
        EXPECT_GE(s->fire_range, 1100.0);
        EXPECT_LE(s->fire_range, 1300.0);
        // The sight is a vector, so its length is measured and the direction of the look plays no
        // part.
        EXPECT_GE(s->eyes->target_position.length(), 900.0);
        EXPECT_LE(s->eyes->target_position.length(), 1000.0);
        EXPECT_GE(s->base_speed, 280.0);
        EXPECT_LE(s->base_speed, 350.0);
        EXPECT_EQ(s->speed, s->base_speed);
    }
}

// With "manual" the health is 100 * 1.1 = 110, while "none" leaves it at 100 although physique is
// still 1.1. The other values must come through unrolled: a combat of 0.9 and a fire range of 1000
// both lie below what the random start can give, so a stray roll would show.
TEST_F(DynamicSoldierTest, ManualStatisticsOnlyScaleTheHealth) {
    struct Case {
        const char* selection;
        double health;
    } cases[] = {{"manual", 110.0}, {"none", 100.0}};
    for (const Case& c : cases) {
        DynamicSoldier* s = spawn(0, "ally", [&](DynamicSoldier& d) {
            d.stats_selection_type = c.selection;
            d.physique = 1.1;
            d.combat = 0.9;
        });
        EXPECT_DOUBLE_EQ(s->health, c.health) << c.selection;
        EXPECT_DOUBLE_EQ(s->combat, 0.9);
        EXPECT_DOUBLE_EQ(s->fire_range, 1000.0);
        EXPECT_DOUBLE_EQ(s->eyes->target_position.length(), 950.0);
    }
}

// The first part is checked before a frame has run, so registering, ammunition, weapons and facing
// must all be finished by the start itself. Only the soldier's visibility waits for the first
// step.
TEST_F(DynamicSoldierTest, StartRegistersDressesArmsAndShowsItAfterItsFirstFrame) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.secondary_name = "revolver";
        d.spawn_facingRight = false;
    });
    EXPECT_FALSE(s->id.empty());
    EXPECT_EQ(s->scene, "level");
    EXPECT_EQ(Units::existing(units()->soldiers), std::vector<Node*>{s});
    // The default of 0 makes a missing kind of ammunition fail here instead of passing unseen.
    for (const char* ammo : {"ammo_heavy", "ammo_light", "ammo_shell"})
        EXPECT_EQ(s->inventory.get(ammo, Variant(0)).as_int(), 999999) << ammo;
    Node* krag = s->primary.get();
    Node* revolver = s->secondary.get();
    // Both pointers are used below, so the test has to stop here if either slot is empty.
    ASSERT_TRUE(krag && revolver);
    EXPECT_EQ(s->weapon.get(), krag);
    EXPECT_EQ(s->equipped, "primary");
    EXPECT_TRUE(s->holding_weapon);
    // A weapon given at the start has one cartridge in the chamber and an empty magazine.
    EXPECT_EQ(krag->get("chamber_content").as_int(), 1);
    EXPECT_EQ(krag->get("magazine_content").as_int(), 0);
    // Only the weapon in hand takes input; the one in the second slot is hidden and deaf until it
    // is drawn.
    EXPECT_TRUE(krag->get("input").as_bool());
    EXPECT_FALSE(revolver->get("input").as_bool());
    EXPECT_FALSE(revolver->get("visible").as_bool());
    EXPECT_DOUBLE_EQ(s->weapon_attack_rate, krag->get("attack_rate").as_float());
    EXPECT_NEAR(krag->get("rotation").as_float(), engine::deg_to_rad(49.0), 1e-9);
    EXPECT_FALSE(s->facingRight);
    EXPECT_EQ(figure(s)->scale.x, -1.0);
    EXPECT_EQ(krag->get("facing").as_string(), "left");
    EXPECT_FALSE(s->get("visible").as_bool());
    step();
    EXPECT_TRUE(s->get("visible").as_bool());
}

// An id set beforehand survives the start, and an empty one is replaced. Both soldiers are alive
// together, so the drawn id has to differ from the given one.
TEST_F(DynamicSoldierTest, AnIdIsKeptOrDrawnFromTheRunsRecords) {
    DynamicSoldier* given = spawn(0, "ally", [](DynamicSoldier& d) { d.id = "uno"; });
    DynamicSoldier* drawn = spawn(50);
    EXPECT_EQ(given->id, "uno");
    EXPECT_NE(drawn->id, "");
    EXPECT_NE(drawn->id, given->id);
}

// has_weapon() looks at the slots, not at the hand: with spawn_equip off the krag is owned while
// weapon is null, and the category, which follows the hand, is "none".
TEST_F(DynamicSoldierTest, UnarmedOrNotEquippedAtStartItHoldsNothing) {
    DynamicSoldier* holstered = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.spawn_equip = false;
    });
    EXPECT_TRUE(holstered->has_weapon());
    EXPECT_EQ(holstered->weapon.get(), nullptr);
    EXPECT_EQ(holstered->get_weapon_category(), "none");
    EXPECT_TRUE(holstered->primary->get("visible").as_bool()) << "visible until a slot change hides it";
    DynamicSoldier* unarmed = spawn(50);
    EXPECT_FALSE(unarmed->has_weapon());
    EXPECT_EQ(unarmed->equipped, "");
}

// One team and the bits it must give each part. The columns hang together: broadcast_mask equals
// the team's own body_layer, kick_mask is the other side's parts_layer (an ally kicks on 18, where
// a foe's parts lie), and eyes_mask is sense_mask plus bit 1. A change to one column usually calls
// for a change in another.
struct TeamRow {
    const char* team;
    uint32_t body_layer, body_mask, parts_layer, broadcast_mask, kick_mask, sense_mask, eyes_mask;
};

// An empty team and "neutral" come out alike: they lie on no layer and keep only bit 1 in the
// body's mask and in the eyes' mask.
TEST_F(DynamicSoldierTest, ItsTeamGivesEachPartItsLayers) {
    const TeamRow rows[] = {
        {"ally", bit(12), bit(1) | bit(14), bit(13), bit(12), bit(18), bit(17), bit(1) | bit(17)},
        {"foe", bit(17), bit(1) | bit(19), bit(18), bit(17), bit(13), bit(12) | bit(7), bit(1) | bit(12) | bit(7)},
        {"", 0, bit(1), 0, 0, 0, 0, bit(1)},
        {"neutral", 0, bit(1), 0, 0, 0, 0, bit(1)},
    };
    for (const TeamRow& r : rows) {
        SCOPED_TRACE(r.team);
        DynamicSoldier* s = spawn(0, r.team);
        EXPECT_EQ(s->get_collision_layer(), r.body_layer);
        EXPECT_EQ(s->get_collision_mask(), r.body_mask);
        // Head, trunk, thigh and shin stand for the hit areas; they lie at different depths of the
        // figure, so a walk that missed the deeper nodes would fail on the shin.
        for (const char* part : {"sprite/hip/body/head/head/area_head", "sprite/hip/body/body/area_body",
                                 "sprite/hip/leg_left/leg_left/area_leg_left",
                                 "sprite/hip/leg_right/shin_right/shin_right/area_shin_right"})
            EXPECT_EQ(collider(s, part)->get_collision_layer(), r.parts_layer) << part;
        EXPECT_EQ(s->broadcast_area->get_collision_mask(), r.broadcast_mask);
        EXPECT_EQ(s->kick_hurtbox->get_collision_mask(), r.kick_mask);
        EXPECT_EQ(s->sense->get_collision_mask(), r.sense_mask);
        EXPECT_EQ(s->eyes->collision_mask, r.eyes_mask);
        // The next row spawns at the same x, so this soldier is freed and a frame is run to let it
        // go first.
        s->queue_free();
        step();
    }
}

// A change of team during play has to reach the same parts as the start does, and also the weapon
// in hand, whose alert area has a mask of its own.
TEST_F(DynamicSoldierTest, ChangingTeamMovesEveryLayerAndTellsTheScene) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    step();
    // Recording begins after the spawn, so the count of one belongs to change_team alone.
    SignalRecorder changed(s, "changed_team");
    s->change_team("foe");
    EXPECT_EQ(changed.count(), 1u);
    EXPECT_EQ(s->get_collision_layer(), bit(17));
    EXPECT_EQ(s->eyes->collision_mask, bit(1) | bit(12) | bit(7));
    EXPECT_EQ(collider(s->weapon.get(), "alert")->get_collision_mask(), bit(12)) << "its gun now wakes the allies";
}

// Slots fill in the order primary, secondary, tertiary, whatever the kind of weapon. Adding one
// neither draws it nor replaces what is already held.
TEST_F(DynamicSoldierTest, AWeaponTakesTheFirstEmptySlotAndAFullHandTakesNone) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    Node* holder = s->get_node("sprite/hip/body/weapon_holder");
    // Counted with the krag already in the holder. Three weapons are added below but only two find
    // a slot, so the holder may grow by 2; a third child would be a weapon that no slot refers to.
    const int children = holder->get_child_count();
    s->dynamic_add_weapon("revolver", 3, 1);
    EXPECT_EQ(s->secondary->get("weapon_name").as_string(), "revolver");
    EXPECT_EQ(s->secondary->get("magazine_content").as_int(), 3);
    EXPECT_EQ(s->weapon->get("weapon_name").as_string(), "krag") << "not taken in hand";
    s->dynamic_add_weapon("zz");
    s->dynamic_add_weapon("levy");
    EXPECT_EQ(s->tertiary->get("weapon_name").as_string(), "zz");
    EXPECT_EQ(holder->get_child_count(), children + 2);

    // The slot does not keep its weapon alive: once the node is freed the slot counts as empty,
    // and being the first it is filled again before any other.
    s->primary->queue_free();
    step();
    EXPECT_FALSE(s->primary.is_valid()) << "a freed weapon leaves its slot empty";
    s->dynamic_add_weapon("levy");
    EXPECT_EQ(s->primary->get("weapon_name").as_string(), "levy");
}

// The scene path is built from the weapon's name. When no such scene exists the start carries on
// with an empty slot, and add_weapon returns null, which its callers must be ready for.
TEST_F(DynamicSoldierTest, AMissingWeaponSceneOnlyWarns) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "blunderbuss"; });
    EXPECT_TRUE(printed("WARNING: Weapon scene not found: elements/weapon_blunderbuss"));
    EXPECT_FALSE(s->has_weapon());
    EXPECT_EQ(s->add_weapon("nope", 0, 0), nullptr);
}

// Drawing works on two things, weapon and equipped, and putting away clears only the second.
TEST_F(DynamicSoldierTest, DrawingASlotHidesTheOthersAndHolsteringKeepsTheWeapon) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.secondary_name = "revolver";
    });
    Node* krag = s->primary.get();
    Node* revolver = s->secondary.get();
    // Set by hand so that the check for false below proves that drawing another slot clears it.
    krag->set("equippedByPlayer", true);
    s->equip_secondary();
    EXPECT_EQ(s->weapon.get(), revolver);
    EXPECT_EQ(s->equipped, "secondary");
    EXPECT_DOUBLE_EQ(s->weapon_attack_rate, revolver->get("attack_rate").as_float());
    EXPECT_TRUE(revolver->get("visible").as_bool());
    EXPECT_FALSE(krag->get("visible").as_bool());
    EXPECT_FALSE(krag->get("input").as_bool());
    EXPECT_FALSE(krag->get("equippedByPlayer").as_bool());

    s->equip_tertiary();
    EXPECT_EQ(s->equipped, "secondary") << "an empty slot changes nothing";

    // The revolver stays in weapon after being put away, so the category is still "ranged"; code
    // that needs to know whether a weapon is drawn cannot rely on weapon being null.
    s->unequip();
    EXPECT_EQ(s->equipped, "");
    EXPECT_EQ(s->weapon.get(), revolver);
    EXPECT_FALSE(revolver->get("visible").as_bool());
    EXPECT_EQ(s->get_weapon_category(), "ranged");

    // Both slots hold firearms and the revolver was the last in hand, so getting the krag shows
    // that the search starts at the first slot and not at the current weapon.
    s->event_equipRanged();
    EXPECT_EQ(s->weapon.get(), krag) << "the first slot with a firearm";
    s->event_useMelee();
    EXPECT_TRUE(printed("WARNING: No melee weapon found."));
}

// The blades used in these tests are called mBolo and mKris, a small m before a capital. Judging
// by the m alone would take "manna" for a blade.
TEST_F(DynamicSoldierTest, TheMannaIsAFirearmThoughItsNameBeginsWithM) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "manna";
        // The hand starts empty, so the weapon found there below can only have come from
        // event_equipRanged().
        d.spawn_equip = false;
    });
    s->event_equipRanged();
    EXPECT_EQ(s->weapon.get(), s->primary.get());
    EXPECT_FALSE(printed("WARNING: No ranged weapon found."));
    // With the only firearm freed, the same call has to warn. The check that no warning was
    // printed must stay above this point.
    s->primary->queue_free();
    step();
    s->event_equipRanged();
    EXPECT_TRUE(printed("WARNING: No ranged weapon found."));
}

// With drops_weapons off, drop() lowers the weapon but leaves both the slot and the hand pointing
// to it.
TEST_F(DynamicSoldierTest, AWeaponThatMayNotFallIsOnlyPutAway) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.drops_weapons = false;
    });
    Node* krag = s->primary.get();
    s->drop();
    EXPECT_FALSE(s->holding_weapon);
    // A real drop empties the slot only at the end of the frame, so the pointers prove something
    // only after this step.
    step();
    EXPECT_EQ(s->weapon.get(), krag);
    EXPECT_EQ(s->primary.get(), krag);
    EXPECT_FALSE(krag->get("visible").as_bool());
    EXPECT_FALSE(krag->get("input").as_bool());
}

// Both events search by kind through all the slots, so the blade is found in the third although
// the second is empty.
TEST_F(DynamicSoldierTest, ABladeInTheThirdSlotIsForCloseWorkAndFirearmsForRange) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.tertiary_name = "mBolo";
    });
    step();
    Node* krag = s->primary.get();
    Node* bolo = s->tertiary.get();
    ASSERT_TRUE(bolo);
    EXPECT_EQ(s->weapon.get(), krag) << "the first slot is taken in hand";
    s->event_useMelee();
    EXPECT_EQ(s->weapon.get(), bolo);
    EXPECT_EQ(s->equipped, "tertiary");
    EXPECT_EQ(s->get_weapon_category(), "melee");
    EXPECT_FALSE(krag->get("visible").as_bool());
    s->event_equipRanged();
    EXPECT_EQ(s->weapon.get(), krag);

    // Its only weapon is a blade in the second slot, which the start draws because the first is
    // empty. A failed search for a firearm must not disarm it.
    DynamicSoldier* knifeman = spawn(300, "ally", [](DynamicSoldier& d) { d.secondary_name = "mKris"; });
    knifeman->event_equipRanged();
    EXPECT_TRUE(printed("WARNING: No ranged weapon found."));
    EXPECT_EQ(knifeman->equipped, "secondary") << "taken in hand at start, and kept";
}

// The drop has two stages: the call itself leaves the slot filled, and at the end of the frame the
// weapon leaves the soldier and a separate node lies in the "taskable" group with its name,
// cartridges and facing.
TEST_F(DynamicSoldierTest, ADroppedWeaponFallsWithItsCartridgesAndEmptiesItsSlot) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
        d.primary_name = "krag";
        d.tertiary_name = "mBolo";
        d.spawn_facingRight = false;
    });
    step();
    // The magazine starts at 0, so a 3 on the ground can only have been carried over from the
    // weapon.
    s->weapon->set("magazine_content", 3);
    s->drop();
    EXPECT_EQ(s->primary.get(), s->weapon.get()) << "at the end of the frame";
    step();
    EXPECT_FALSE(s->primary.is_valid());
    EXPECT_FALSE(s->weapon.is_valid());
    EXPECT_TRUE(s->has_weapon()) << "the bolo stays";
    const auto dropped = tree().get_nodes_in_group("taskable");
    ASSERT_EQ(dropped.size(), 1u);
    Node* rifle = dropped.front();
    EXPECT_EQ(rifle->get("weapon_name").as_string(), "krag");
    EXPECT_EQ(rifle->get("magazine_content").as_int(), 3);
    EXPECT_EQ(rifle->get("chamber_content").as_int(), 1);
    EXPECT_FALSE(rifle->get("facingRight").as_bool());

    // The bolo is drawn first because the drop acts on the weapon in hand, and the hand has been
    // empty since the krag fell.
    s->event_useMelee();
    s->dropWeapon();
    step();
    ASSERT_EQ(tree().get_nodes_in_group("taskable").size(), 2u);
    Node* blade = tree().get_nodes_in_group("taskable").back();
    EXPECT_EQ(blade->get("weapon_name").as_string(), "mBolo");
    EXPECT_LT(blade->get_node_as<Node2D>("sprite")->position.y, 0.0) << "it lies as a blade";
    EXPECT_FALSE(s->has_weapon());
}

// The reverse of a drop: the weapon's name and cartridges move from the ground into the first
// empty slot. The slot is filled and the task cleared within do_task(), while the new state and
// the vanished node are looked for a frame later.
TEST_F(DynamicSoldierTest, FetchingADroppedWeaponArmsTheSoldierAndSendsItBackToItsDecisions) {
    DynamicSoldier* s = settled();
    auto* rifle = dynamic_cast<Node2D*>(engine::instantiate_scene("elements/rigid_weapon"));
    rifle->set("weapon_name", "levy");
    rifle->set("type", "long");
    rifle->set("magazine_content", 2);
    rifle->set("chamber_content", 1);
    // Near enough for should_task() to agree, which the test requires before it goes on.
    rifle->position = s->get_global_position() + Vector2(60, -10);
    level->add_child(rifle);
    step();
    s->task = rifle;
    ASSERT_TRUE(s->should_task());
    // Puts the soldier in another state first, so that "decide_context" below is a real change.
    s->change_state("walk", dict({{"target_position", 900.0}}));
    s->do_task();
    ASSERT_TRUE(s->primary.is_valid());
    EXPECT_EQ(s->primary->get("weapon_name").as_string(), "levy");
    EXPECT_EQ(s->primary->get("magazine_content").as_int(), 2);
    EXPECT_FALSE(s->task.is_valid());
    step();
    EXPECT_EQ(state_of(s), "decide_context");
    EXPECT_TRUE(tree().get_nodes_in_group("taskable").empty()) << "it left the ground";
}

// Aiming does two things, turning the weapon and turning the soldier, and both are checked after
// every call. The cases run on one soldier, so each starts from the aim the last one left.
TEST_F(DynamicSoldierTest, TheWeaponPointsAtItsTargetAndTheSoldierFacesIt) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    DynamicSoldier* other = spawn(-400, "foe");
    step();
    auto* gun = s->weapon.get();
    // The barrel's direction in the level, taken from two points on the weapon's own x axis.
    // Reading its rotation would not do, since a soldier facing left has a mirrored figure.
    const auto pointing = [&] {
        auto* w = dynamic_cast<Node2D*>(gun);
        return (w->to_global(Vector2(100, 0)) - w->to_global(Vector2())).normalized();
    };
    const auto from = [&] { return dynamic_cast<Node2D*>(gun)->get_global_position(); };
    // The modifier changes only the target's y, and y grows downwards: "+" 50 turns -300 into
    // -250, "-" 50 into -350, and "*" 0.5 into -150. An empty modifier leaves the point alone.
    struct Case {
        const char* name;
        Variant target;
        const char* modifier;
        double value;
        Vector2 aimed_at;
        bool right;
    } cases[] = {
        {"a point ahead", Vector2(500, -300), "", 0.0, {500, -300}, true},
        {"raised", Vector2(500, -300), "+", 50.0, {500, -250}, true},
        {"lowered", Vector2(500, -300), "-", 50.0, {500, -350}, true},
        {"scaled", Vector2(500, -300), "*", 0.5, {500, -150}, true},
        {"a point behind", Vector2(-500, -60), "", 0.0, {-500, -60}, false},
    };
    for (const Case& c : cases) {
        s->aim_weapon(c.target, c.modifier, c.value);
        EXPECT_EQ(s->facingRight, c.right) << c.name;
        // Measured again for each case, because turning the soldier also moves the weapon from
        // which the line starts.
        const Vector2 wanted = (c.aimed_at - from()).normalized();
        EXPECT_NEAR(pointing().x, wanted.x, 1e-6) << c.name;
        EXPECT_NEAR(pointing().y, wanted.y, 1e-6) << c.name;
    }
    s->aim_weapon(Variant(other), "", 0.0);
    const Vector2 head = dynamic_cast<Node2D*>(other->centerOfMass.get())->get_global_position();
    EXPECT_NEAR(pointing().y, (head - from()).normalized().y, 1e-6) << "a person is aimed at its centre of mass";
    const double before = gun->get("rotation").as_float();
    // A target that is neither a point nor a node is ignored, and the weapon keeps its last angle.
    s->aim_weapon(Variant("nowhere"), "", 0.0);
    EXPECT_EQ(gun->get("rotation").as_float(), before);
}

// The check follows the weapon's aim, so the same wall counts when the soldier aims right and not
// when it aims left. Without a weapon there is no line to test and the answer is false.
TEST_F(DynamicSoldierTest, TheBlockerSeesAWallInTheLineOfFire) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    step();
    s->aim_weapon(Vector2(1000, -60), "", 0.0);
    EXPECT_FALSE(s->check_blocker());
    add_block(60, -200, 80, 0);
    EXPECT_TRUE(s->check_blocker());
    s->aim_weapon(Vector2(-1000, -60), "", 0.0);
    EXPECT_FALSE(s->check_blocker()) << "behind it the way is clear";
    DynamicSoldier* unarmed = spawn(-300);
    EXPECT_FALSE(unarmed->check_blocker());
}

// The argument of 20 is a margin added to the range: with a fire range of 1000 an enemy at 1020
// still counts and one at 1021 does not.
TEST_F(DynamicSoldierTest, RangesCountTheEnemysDistanceAlongTheGround) {
    DynamicSoldier* s = settled();
    auto* foe = marker(Vector2());
    // With no enemy the distance is infinite, so a comparison with any finite range fails without
    // a special case.
    EXPECT_EQ(s->get_enemy_distance(), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(s->is_enemy_in_melee_range(20));
    s->enemy = foe;
    s->fire_range = 1000.0;
    const double x = s->get_global_position().x, y = s->get_global_position().y;
    // Close range also limits the height: 50 to the side and 199 up is within reach, 201 up is
    // not. The fire range ignores height, so it accepts both.
    struct Case {
        Vector2 at;
        bool melee, fire;
    } cases[] = {
        {{x + 140, y}, true, true},       {{x - 141, y}, false, true},  {{x + 50, y - 201}, false, true},
        {{x + 50, y - 199}, true, true},  {{x + 1020, y}, false, true}, {{x - 1021, y}, false, false},
    };
    for (const Case& c : cases) {
        foe->position = c.at;
        EXPECT_EQ(s->is_enemy_in_melee_range(20), c.melee) << c.at.x << "," << c.at.y;
        EXPECT_EQ(s->is_enemy_in_fire_range(20), c.fire) << c.at.x << "," << c.at.y;
    }
    // In a straight line this is 500 (300 across, 400 up); the expected 300 shows that only the
    // ground distance is counted.
    foe->position = Vector2(x + 300, y - 400);
    EXPECT_DOUBLE_EQ(s->get_enemy_distance(), 300.0);
}

// Chance is tested by counting: the bounds allow for scatter around a middle value. For the guard
// that middle is 120 of 400, or 0.3, half of the physique of 0.6. Where crouching is ruled out,
// not one try may succeed.
TEST_F(DynamicSoldierTest, CrouchingIsAChanceOfItsSpiritOnlyAtShootingDistance) {
    DynamicSoldier* s = settled();
    auto* foe = marker(Vector2());
    struct Case {
        const char* name;
        const char* context;
        double enemy_distance;  // 0: no enemy
        int low, high;          // crouches in 400 tries
    } cases[] = {
        {"alert, spirit 1", "alert", 600, 160, 240},
        {"guarding, physique 0.6", "guard", 0, 90, 150},
        {"peaceful", "peace", 0, 0, 0},
        {"enemy out of range", "alert", 1001, 0, 0},
        {"enemy at arm's length", "alert", 170, 0, 0},
    };
    s->combat = 1.3;
    s->physique = 0.6;
    s->fire_range = 1000.0;
    for (const Case& c : cases) {
        s->context = c.context;
        // A distance of 0 in the table means that the soldier has no enemy at all, not one
        // standing on top of it.
        s->enemy = c.enemy_distance > 0 ? foe : nullptr;
        foe->position = s->get_global_position() + Vector2(c.enemy_distance, 0);
        int crouches = 0;
        for (int i = 0; i < 400; ++i) {
            // Puts the pose back before each try, otherwise one crouch would be counted again in
            // all the tries after it.
            s->anim_play("stand");
            s->crouch_chance();
            crouches += s->pose == "crouch";
        }
        EXPECT_GE(crouches, c.low) << c.name;
        EXPECT_LE(crouches, c.high) << c.name;
    }
    s->crouching = true;
    s->anim_play("stand");
    s->context = "alert";
    for (int i = 0; i < 50; ++i)
        s->crouch_chance();
    EXPECT_EQ(s->pose, "stand") << "already down";
}

// The order of the table matters: "kick" sets no pose of its own, so its expected "lay" is what
// "downed_lean" left before it.
TEST_F(DynamicSoldierTest, AnimationsSetThePose) {
    DynamicSoldier* s = settled();
    const std::pair<const char*, const char*> poses[] = {
        {"run", "run"},         {"stand", "stand"},      {"crouch", "crouch"},     {"yawn", "stand"},
        {"kneel", "kneel"},     {"scan", "stand"},       {"downed_lay", "lay"},    {"stare", "stand"},
        {"downed_wall", "lay"}, {"toStand", "stand"},    {"downed_lean", "lay"},   {"kick", "lay"},
    };
    for (const auto& [animation, pose] : poses) {
        s->anim_play(animation);
        EXPECT_EQ(s->pose, pose) << animation;
        EXPECT_EQ(s->get_node_as<engine::AnimationPlayer>("anim")->get_current_animation(), animation);
    }
    s->pose = "sit";
    s->anim_play("kick");
    EXPECT_EQ(s->pose, "sit") << "an animation already playing is left alone";
    for (const char* pose : {"lay", "kneel", "run", "crouch", "stand"}) {
        s->anim_peace_play(pose);
        EXPECT_EQ(s->pose, pose);
    }
}

// The soldier stops at once, but crouching changes only while the animation plays, hence the steps
// before each check.
TEST_F(DynamicSoldierTest, TheCrouchAndTheRiseSetCrouchingAndTheRiseSaysWhenItIsDone) {
    DynamicSoldier* s = settled();
    s->velocity.x = 120;
    s->event_toCrouch();
    EXPECT_EQ(s->velocity.x, 0.0);
    step(20);
    EXPECT_TRUE(s->crouching);
    SignalRecorder done(s, "toStand_done");
    s->event_toStand();
    step(30);
    EXPECT_FALSE(s->crouching);
    EXPECT_EQ(done.count(), 1u);
}

// Animations pass a signal's name as text, and emit_done() lets through only known ones; any other
// is refused with a printed line.
TEST_F(DynamicSoldierTest, AnimationsEmitOnlyTheSoldiersNineSignals) {
    DynamicSoldier* s = settled();
    for (const char* signal : {"yawn_done", "scan_done", "stare_done", "sensed_none", "kick_done", "kicked_done",
                               "toStand_done"}) {
        SignalRecorder heard(s, signal);
        s->emit_done(signal);
        EXPECT_EQ(heard.count(), 1u) << signal;
    }
    SignalRecorder walked(s, "walk_done");
    s->change_state("walk");
    // Fetched before the signal goes out, so the comparison does not depend on what state follows
    // the arrival.
    SoldierState* walking = current(s);
    s->emit_done("walk_done");
    EXPECT_EQ(walked.last(), engine::Array{Variant(walking)}) << "the walk names the state that arrived";
    s->emit_done("soldier_died");
    EXPECT_TRUE(printed_containing("\"soldier_died\" is no signal an animation may emit"));
}

// These actions share one soldier, so their order counts: the frames after the jump let it end
// before the height is measured for the fall.
TEST_F(DynamicSoldierTest, SmallBodyActions) {
    DynamicSoldier* s = settled();
    s->event_jump();
    EXPECT_EQ(s->velocity.y, -300.0);
    step(60);
    s->obtain_item("bandage");
    // Without a number one item is added, so the two calls give 1 + 2 = 3.
    s->obtain_item("bandage", 2);
    EXPECT_EQ(s->inventory.get("bandage", Variant(0)).as_int(), 3);
    s->resize_head(1.5);
    EXPECT_EQ(s->get_node_as<Node2D>("sprite/hip/body/head/head/area_head/collision")->scale, Vector2(1.5, 1.5));
    s->turnBehind();
    EXPECT_FALSE(s->facingRight);
    s->face(marker(Vector2()));  // at x 0, not left of it
    EXPECT_TRUE(s->facingRight);
    const double y = s->get_global_position().y;
    s->terrain_negate();
    step(30);
    EXPECT_GT(s->get_global_position().y, y + 50) << "it falls through the ground";
}

// The affiliation picks the recordings at the start. A line then plays only if its chance succeeds
// and no other line is playing; chances of 0 and 1 take the luck out of the test.
TEST_F(DynamicSoldierTest, TheVoiceSpeaksOneLineAtATime) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.affiliation = "american"; });
    step();
    Node* alerted = s->get_node("audio/beAlerted");
    Node* hurt = s->get_node("audio/damage");
    EXPECT_EQ(alerted->get("stream").as_string(), "elements/audio_american_soldier_beAlerted");
    s->safe_audio("beAlerted", 0.0);
    EXPECT_FALSE(alerted->get("playing").as_bool()) << "no chance";
    s->safe_audio("beAlerted", 1.0);
    EXPECT_TRUE(alerted->get("playing").as_bool());
    s->safe_audio("damage", 1.0);
    EXPECT_FALSE(hurt->get("playing").as_bool()) << "another line is playing";
    s->safe_audio("shout", 1.0);

    // Forgets all that was printed so far, so the exact list below covers only the two failing
    // calls.
    clear_lines();
    s->attempt_audio(nullptr, "elements/audio_american_soldier_run");
    s->attempt_audio(hurt, "elements/no_such_voice");
    EXPECT_EQ(lines(), (std::vector<std::string>{"WARNING: attempt_audio: node is not valid",
                                                 "WARNING: attempt_audio: path does not exist -> elements/no_such_voice"}));
    // A path that does not exist leaves the earlier recording in place.
    EXPECT_EQ(hurt->get("stream").as_string(), "elements/audio_american_soldier_damage");
}

// Pointer events are pushed in as a player would cause them: moving over the body shows the label,
// and a press with its release makes the click.
TEST_F(DynamicSoldierTest, TheNameShowsUnderThePointerAndAClickToastsIt) {
    DynamicSoldier* s = spawn(300, "ally", [](DynamicSoldier& d) { d.character_name = "Uno"; });
    step();
    Node* label = s->get_node("name_label");
    const Vector2 chest = s->get_global_position() + Vector2(0, -60);  // the level has no camera
    push(std::make_shared<engine::InputEventMouseMotion>(chest, Vector2()));
    step();
    EXPECT_EQ(label->get("text").as_string(), "Uno");
    EXPECT_TRUE(label->get("visible").as_bool());
    // The toast is added under the root and not under the soldier, so it is found by counting the
    // root's children.
    const int before = root()->get_child_count();
    mouse_button(engine::MouseButton::LEFT, true, chest);
    mouse_button(engine::MouseButton::LEFT, false, chest);
    step();
    ASSERT_EQ(root()->get_child_count(), before + 1);
    EXPECT_EQ(root()->get_children().back()->get_node("text")->get("text").as_string(), "Uno");
    push(std::make_shared<engine::InputEventMouseMotion>(chest + Vector2(400, 0), Vector2()));
    step();
    EXPECT_FALSE(label->get("visible").as_bool());

    // The handler is called directly, as the pointer has moved away. The count stays at the one
    // toast from before.
    s->character_name.clear();
    s->_on_select_pressed();
    EXPECT_EQ(root()->get_child_count(), before + 1) << "a nameless soldier shows no toast";
}

// The text is looked for after thirty frames and has to be there in full by then.
TEST_F(DynamicSoldierTest, WhatItSaysShowsOverItsHead) {
    DynamicSoldier* s = settled();
    s->call("say", "Sulong!");
    step(30);
    EXPECT_EQ(s->get_node("speech/margin/label")->get("text").as_string(), "Sulong!");
}

}  // namespace
}  // namespace game::testing
