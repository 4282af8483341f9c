// The player's weapons on the training ground: slot keys, the melee key with a blade, with a
// firearm's butt and with nothing, the quick draw, the kick and the stealth execution on the straw
// target, and dropping and taking weapons back from the ground.

#include "engine/core/math.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/animation_player.h"
#include "game/elements/rigid_weapon.h"
#include "game/elements/training_target.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Node2D;
using engine::Vector2;

// Shared ground for the weapon tests. Most call begin() first, which lands the player and finds
// the straw target; target stays null until then, so target_at without a second argument depends
// on it.
class PlayerWeaponsTest : public PlayerTest {
protected:
    TrainingTarget* target = nullptr;

    /// The ground's straw target, moved `ahead` px in front of the player (negative: behind).
    TrainingTarget* target_at(double ahead, TrainingTarget* which = nullptr) {
        TrainingTarget* t = which ? which : target;
        // Only x differs from the player's position, so the target stands at the player's own
        // height.
        t->set_global_position(player->get_global_position() + Vector2(ahead, 0));
        step(2);  // an entry is reported in the physics step after the one that found it
        return t;
    }
    /// A second straw target in the scene.
    TrainingTarget* another_target() {
        auto* t = dynamic_cast<TrainingTarget*>(engine::instantiate_scene("elements/training_target"));
        player->get_parent()->add_child(t);
        // Parked far away, so that it stays out of the player's reach until target_at moves it.
        t->set_global_position(Vector2(2000, 0));
        step();
        return t;
    }
    void begin() {
        start_with_hud([](Player&) {});
        land();
        target = dynamic_cast<TrainingTarget*>(player->get_parent()->get_node_or_null("target"));
        // A failed assertion here leaves only begin(), not the test that called it.
        ASSERT_NE(target, nullptr);
    }
    // A full press and release. Tests that look at the state while the key is down use hold and
    // let_go instead.
    void tap(const std::string& action) {
        hold(action);
        let_go(action);
    }
    // Name of the animation that runs on one of the weapon's own players, such as "anim" or
    // "melee"; empty if the weapon has no player of that name. The weapon itself must not be null.
    std::string playing(const Node* weapon, const char* player_name) {
        auto* a = dynamic_cast<const engine::AnimationPlayer*>(weapon->get_node_or_null(player_name));
        return a ? a->get_current_animation() : "";
    }
    // Converts the node's rotation from radians; the weapon must be a Node2D.
    double rotation_deg(const Node* weapon) {
        return engine::rad_to_deg(dynamic_cast<const Node2D*>(weapon)->rotation);
    }
    /// The dropped weapons lying in the scene.
    std::vector<RigidWeapon*> dropped() {
        // A weapon that was just taken can remain a child until the frame ends, so those queued
        // for deletion are passed over and count as no longer lying there.
        std::vector<RigidWeapon*> found;
        for (Node* child : player->get_parent()->get_children())
            if (auto* w = dynamic_cast<RigidWeapon*>(child); w && !w->is_queued_for_deletion())
                found.push_back(w);
        return found;
    }
    /// A dropped weapon `id` at the player's feet, once the reach has seen it.
    RigidWeapon* lay(const std::string& id) {
        auto* w = dynamic_cast<RigidWeapon*>(engine::instantiate_scene("elements/rigid_weapon"));
        // The id and type are filled in before the weapon enters the tree.
        w->weapon_name = id;
        w->type = "long";
        w->position = player->get_global_position() + Vector2(0, -10);
        player->get_parent()->add_child(w);
        // Two steps for the same reason as in target_at: the reach reports an entry one physics
        // step late.
        step(2);
        return w;
    }
    // The first match, or null, which the tests read as "no such weapon lies here".
    RigidWeapon* dropped_named(const std::string& id) {
        for (RigidWeapon* w : dropped())
            if (w->weapon_name == id)
                return w;
        return nullptr;
    }
};

// ---------------------------------------------------------------- slot keys

struct SlotCase {
    // Becomes the last part of the generated test's name.
    const char* name;
    const char* from;      // the slot drawn before the key ("" holstered)
    const char* key;
    const char* to;        // `equipped` after it
    const char* drawn;     // the weapon drawn after it ("" none)
    const char* hud;       // the HUD's last update_equipped
};

class SlotKeyTest : public PlayerWeaponsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotKeyTest, KeyTogglesItsSlotAndTellsTheHud) {
    const SlotCase& c = GetParam();
    begin();
    // Every row starts holstered; a row whose `from` is "" matches neither branch below and stays
    // so.
    player->unequip();
    if (std::string(c.from) == "primary")
        player->equip_primary();
    else if (std::string(c.from) == "tertiary")
        player->equip_tertiary();
    tap(c.key);
    EXPECT_EQ(player->equipped, c.to);
    Node* drawn = player->weapon.get();
    // A null weapon is compared as "", which also covers a slot that is drawn but empty.
    EXPECT_EQ(drawn ? drawn->get("weapon_name").to_string() : "", c.drawn);
    EXPECT_EQ(player->holding_weapon, drawn != nullptr);
    EXPECT_EQ(hud->last("update_equipped").to_string(), c.hud);
}

// The rows rely on the starting load: krag in primary, revolver in secondary, nothing in tertiary.
// With primary drawn, action_3 makes tertiary the equipped slot although no weapon appears;
// pressing it again holsters, and the HUD then says "none" while `equipped` is "".
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotKeyTest,
    ::testing::Values(SlotCase{"DrawnKeyHolsters", "primary", "action_1", "", "", "none"},
                      SlotCase{"HolsteredKeyDraws", "", "action_1", "primary", "krag", "primary"},
                      SlotCase{"OtherKeySwitches", "primary", "action_2", "secondary", "revolver", "secondary"},
                      SlotCase{"EmptySlotIsDrawnEmpty", "primary", "action_3", "tertiary", "", "tertiary"},
                      SlotCase{"EmptyDrawnSlotHolsters", "tertiary", "action_3", "", "", "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWeaponsTest, AfterADropTheSlotKeyHolstersThenDrawsTheEmptySlot) {
    begin();
    // Dropping empties the slot but leaves it equipped, so the first action_1 holsters and only
    // the second draws the slot again, now without a weapon.
    tap("action_q");
    EXPECT_EQ(player->equipped, "primary");
    EXPECT_EQ(player->primary.get(), nullptr);
    tap("action_1");
    EXPECT_EQ(player->equipped, "");
    EXPECT_EQ(hud->last("update_equipped").to_string(), "none");
    tap("action_1");
    EXPECT_EQ(player->equipped, "primary");
    EXPECT_EQ(player->weapon.get(), nullptr);
    EXPECT_EQ(hud->last("update_equipped").to_string(), "primary");
}

// ---------------------------------------------------------------- melee key and quick draw

TEST_F(PlayerWeaponsTest, MeleeKeyDrawsTheBladeAndSwingsItHeldAtTheSwingAngle) {
    begin();
    // The starting load has no blade, so one is put into the free third slot.
    player->tertiary = player->add_weapon("mBolo", 0, 0);
    step();
    // Both recorders are made after the setup, so they count only what the key press causes.
    SignalRecorder holstered(player, "weapon_unequipped");
    SignalRecorder used(player, "player_usedWeapon");
    hold("action_space");
    Node* blade = player->tertiary.get();
    // The primary was in hand, and changing from it to the blade reports one holstering.
    EXPECT_EQ(holstered.count(), 1u);
    EXPECT_EQ(player->weapon.get(), blade);
    EXPECT_EQ(player->equipped, "tertiary");
    EXPECT_EQ(used.count(), 1u);
    EXPECT_EQ(playing(blade, "anim"), "use");
    EXPECT_NEAR(rotation_deg(blade), 12.0, 1e-9);
    let_go("action_space");
    step_seconds(1.3);
    EXPECT_NEAR(rotation_deg(blade), 12.0, 1e-9);  // the swing keeps its angle for 1.5 s
    // Now 1.7 s after the release, past the hold, so the blade has gone back from 12 to 49
    // degrees.
    step_seconds(0.4);
    EXPECT_NEAR(rotation_deg(blade), 49.0, 1e-9);
}

TEST_F(PlayerWeaponsTest, MeleeKeyWithOnlyFirearmsStrikesWithThePrimarysButt) {
    begin();
    // With the secondary in hand, the key must still choose the primary for the strike.
    player->equip_secondary();
    SignalRecorder holstered(player, "weapon_unequipped");
    SignalRecorder used(player, "player_usedWeapon");
    hold("action_space");
    Node* rifle = player->primary.get();
    EXPECT_EQ(player->weapon.get(), rifle);
    // Only the beginning of the name is checked, so which of the "melee_" animations plays is left
    // open.
    EXPECT_TRUE(playing(rifle, "melee").starts_with("melee_"));
    // The weapon changes from secondary to primary, yet no holstering is reported, unlike on the
    // way to a blade. The strike does not count as a use and does not start the swing timer.
    EXPECT_FALSE(holstered.fired());
    EXPECT_FALSE(used.fired());
    EXPECT_DOUBLE_EQ(player->melee_swing_timer, 0.0);
}

TEST_F(PlayerWeaponsTest, MeleeKeyAndQuickDrawWithoutTheirWeaponsOnlySayTheyHaveNone) {
    // The names are cleared before the player starts, so that it begins without these weapons.
    start([](Player& p) {
        p.primary_name = "";
        p.secondary_name = "";
    });
    tap("action_space");
    player->event_equipMelee();
    player->event_equipRanged();
    // The key and the melee quick draw each show their own toast, in this order; the ranged quick
    // draw shows none and only prints a warning.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"[SPACE] No melee weapons available.", "[M] No melee weapons equipped."}));
    EXPECT_TRUE(printed("WARNING: No ranged weapon found."));
    EXPECT_EQ(player->weapon.get(), nullptr);
}

TEST_F(PlayerWeaponsTest, QuickDrawGoesByTheWeaponsName) {
    start([](Player& p) {
        p.primary_name = "mKris";
        p.secondary_name = "manna";  // a firearm whose id begins with "m": a blade by name
        p.tertiary_name = "revolver";
    });
    // The melee draw takes "mKris" in primary. The ranged draw then passes over both names that
    // begin with "m", so "manna" is skipped although it is a firearm, and the revolver in tertiary
    // is drawn.
    player->event_equipMelee();
    EXPECT_EQ(player->equipped, "primary");
    player->event_equipRanged();
    EXPECT_EQ(player->equipped, "tertiary");
}

// ---------------------------------------------------------------- kick and execution

TEST_F(PlayerWeaponsTest, KickHurtsAndPushesTheFirstBodyUnderTheFoot) {
    begin();
    // Both face the player, so both see it: an alert enemy is kicked, not executed. The one under
    // the foot first is struck, though the other comes first in the tree.
    TrainingTarget* first = target_at(30, another_target());
    // Placed after the other one, which has already been reported under the foot at 30 px; this
    // one enters second at 34 px.
    target_at(34);
    // Makes sure of the kick: with a target at peace the same key would execute it.
    ASSERT_EQ(first->context, "alert");
    tap("action_f");
    EXPECT_EQ(animation(), "kick");
    EXPECT_EQ(player->pose, "stand");
    // The blow lands during the animation, not at the key press, so the damage is read only after
    // a wait.
    step_seconds(0.4);
    EXPECT_DOUBLE_EQ(first->damage_taken, 24.0);
    EXPECT_EQ(first->kicks, 1);
    EXPECT_EQ(first->last_kick_direction, 1);
    EXPECT_EQ(first->executions, 0);
    // Both targets are within reach, but one kick strikes only one body.
    EXPECT_EQ(target->kicks, 0);
    EXPECT_DOUBLE_EQ(target->damage_taken, 0.0);
}

TEST_F(PlayerWeaponsTest, KickToTheLeftPushesLeft) {
    begin();
    // Turned before it is placed. Left as it is, it would have its back to the player and be
    // executed instead of kicked.
    dynamic_cast<Node2D*>(target->get_node("look"))->scale.x = 1.0;  // it faces the player
    player->faceLeft();
    target_at(-30);
    tap("action_f");
    step_seconds(0.4);
    EXPECT_EQ(target->kicks, 1);
    EXPECT_EQ(target->last_kick_direction, -1);
}

TEST_F(PlayerWeaponsTest, EnemyTakenFromBehindIsExecutedWithTheDaggerShownAndMarkedOnEntry) {
    begin();
    player->faceLeft();
    target_at(-30);  // it faces left too: the player stands at its back
    ASSERT_EQ(target->context, "peace");
    // The marker shows as soon as the target is in reach, before any key is pressed.
    EXPECT_TRUE(dynamic_cast<engine::CanvasItem*>(target->get_node("marker"))->is_visible());
    tap("action_f");
    EXPECT_EQ(target->executions, 1);
    EXPECT_EQ(target->kicks, 0);
    EXPECT_DOUBLE_EQ(target->damage_taken, 0.0);  // the player deals no damage
    EXPECT_EQ(animation(), "execute_1");
    auto* dagger = dynamic_cast<engine::CanvasItem*>(player->get_node("sprite/dagger"));
    // The dagger is checked one step after the key, once the animation has had a frame to run.
    step();
    EXPECT_TRUE(dagger->is_visible());
    step_seconds(1.7);
    EXPECT_FALSE(dagger->is_visible());
}

TEST_F(PlayerWeaponsTest, CrouchingPlayerExecutesCrouchedAndWithoutAVictimDoesNothing) {
    begin();
    // The crouched execution is chosen by the movement's flag, not by the player's own crouching.
    movement()->crouching = true;
    // With nobody in reach, a crouching player does not even kick: "stand" keeps playing.
    tap("action_f");
    EXPECT_EQ(animation(), "stand");
    player->faceLeft();
    target_at(-30);
    tap("action_f");
    EXPECT_EQ(animation(), "execute_1_crouching");
    EXPECT_EQ(target->executions, 1);
}

TEST_F(PlayerWeaponsTest, ExecutionCutShortHidesTheDagger) {
    begin();
    // Called directly, with no victim placed, since only the dagger matters here.
    player->execute();
    step();
    // The execution animation is replaced at once and can no longer hide the dagger, so something
    // apart from it must do so: still shown after 1.3 s, hidden after 1.5 s.
    player->anim()->play("stand");
    auto* dagger = dynamic_cast<engine::CanvasItem*>(player->get_node("sprite/dagger"));
    ASSERT_TRUE(dagger->is_visible());
    step_seconds(1.3);
    EXPECT_TRUE(dagger->is_visible());
    step_seconds(0.2);
    EXPECT_FALSE(dagger->is_visible());
}

// ---------------------------------------------------------------- dropping and taking

TEST_F(PlayerWeaponsTest, DroppedFirearmLiesWithItsCountsAndTheSlotEmptiesOnTheHud) {
    begin();
    Node* rifle = player->primary.get();
    // Two different counts, so that swapping chamber and magazine would be noticed.
    rifle->set("chamber_content", 1);
    rifle->set("magazine_content", 3);
    // Read before the drop, while the rifle still hangs from its holder.
    const Vector2 holder = dynamic_cast<Node2D*>(rifle->get_parent())->get_global_position();
    // Forgets the HUD calls made at the start, so that those checked below come from the drop.
    hud->calls.clear();
    tap("action_q");
    RigidWeapon* lying = dropped_named("krag");
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->chamber_content, 1);
    EXPECT_EQ(lying->magazine_content, 3);
    EXPECT_EQ(lying->type, "long");
    EXPECT_TRUE(lying->facingRight);
    // A tolerance and not equality, since the weapon may already have moved a little.
    EXPECT_LT((lying->get_global_position() - holder).length(), 20.0);  // where the hands were
    EXPECT_TRUE(hud->has_call("reset_ammo_ui", true));
    EXPECT_FALSE(player->holding_weapon);
    EXPECT_EQ(player->equipped, "primary");
    // The slot's name followed by an empty weapon name.
    EXPECT_TRUE(hud->has_call("update_weapons", "primary:"));
}

TEST_F(PlayerWeaponsTest, DroppedBladeLiesRaisedAndMirroredWithTheFacing) {
    start([](Player& p) { p.primary_name = "mBarong"; });
    // Turned before the drop: the facing at that moment gives the picture its negative x scale.
    player->faceLeft();
    player->dropWeapon();
    RigidWeapon* lying = dropped_named("mBarong");
    ASSERT_NE(lying, nullptr);
    auto* picture = dynamic_cast<engine::Sprite2D*>(lying->get_node("sprite"));
    EXPECT_DOUBLE_EQ(picture->position.y, -10.0);
    EXPECT_LT(picture->scale.x, 0.0);
    EXPECT_EQ(picture->texture, "sprites/weapon_mBarong");
    EXPECT_EQ(lying->type, "blade");
}

TEST_F(PlayerWeaponsTest, WeaponPickedUpBeforeItDecaysKeepsItsCartridges) {
    begin();
    player->primary->set("chamber_content", 1);
    player->primary->set("magazine_content", 4);
    tap("action_q");
    // Shortly before the weapon would decay, as the next test shows.
    step_seconds(19.0);
    ASSERT_NE(dropped_named("krag"), nullptr);
    // The same key drops a held weapon and takes one up when the hands are empty.
    tap("action_q");
    ASSERT_NE(player->primary.get(), nullptr);
    EXPECT_EQ(player->weapon.get(), player->primary.get());
    EXPECT_EQ(player->primary->get("chamber_content").as_int(), 1);
    EXPECT_EQ(player->primary->get("magazine_content").as_int(), 4);
    EXPECT_EQ(dropped_named("krag"), nullptr);
    // A taken weapon must also leave the list of things within reach, or the key could offer it
    // again.
    EXPECT_TRUE(player->pickable_nodes.empty());
}

TEST_F(PlayerWeaponsTest, DroppedWeaponLeftOnTheGroundDecaysAfterItsTime) {
    begin();
    tap("action_q");
    // A handle, since the weapon is deleted during the test. It must still be valid at 19.8 s and
    // gone at 20.2 s, which puts the decay between the two.
    engine::Handle<Node> lying(dropped_named("krag"));
    step_seconds(19.8);
    EXPECT_TRUE(lying.is_valid());
    step_seconds(0.4);
    EXPECT_FALSE(lying.is_valid());
}

TEST_F(PlayerWeaponsTest, PickUpFillsTheFirstEmptySlotAndFullSlotsLeaveTheWeaponLying) {
    // Fills the third slot, so that after the drop only the secondary is free, and none is once
    // the revolver has been taken back.
    start([](Player& p) { p.tertiary_name = "zz"; });
    player->equip_secondary();
    player->dropWeapon();  // secondary is free now
    step(2);
    // Empties the hands, so that "secondary" below can only come from the pick-up.
    player->unequip();
    tap("action_q");
    EXPECT_EQ(player->equipped, "secondary");
    EXPECT_EQ(player->secondary->get("weapon_name").to_string(), "revolver");

    // Holstered again, or the key would drop the revolver instead of trying to take the fourth
    // gun.
    player->unequip();
    lay("levy");  // a fourth gun
    tap("action_q");
    EXPECT_NE(dropped_named("levy"), nullptr);
    EXPECT_EQ(player->weapon.get(), nullptr);
}

TEST_F(PlayerWeaponsTest, TwoTakersInOneFrameGetOneWeapon) {
    begin();
    player->dropWeapon();
    RigidWeapon* lying = dropped_named("krag");
    ASSERT_NE(lying, nullptr);
    EXPECT_TRUE(player->pickup_weapon(lying));
    // No step has run since the first call, so the object still exists and the second taker must
    // be refused.
    EXPECT_FALSE(player->pickup_weapon(lying));
    step();
    // The first call refilled primary, so a second copy would have landed here, in the next empty
    // slot.
    EXPECT_EQ(player->tertiary.get(), nullptr);
    EXPECT_EQ(dropped_named("krag"), nullptr);
}

}  // namespace
}  // namespace game::testing
