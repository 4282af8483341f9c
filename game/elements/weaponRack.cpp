/*
 * Moves the player's drawn weapon onto the rack: the hand weapon is turned into a rigid one, hung
 * frozen at the current slot and removed from the player, whose weapon display is refreshed
 * shortly after. The player is looked up after the scene is ready and again on use if still
 * unknown.
 */
#include "game/elements/weaponRack.h"

#include "engine/core/math.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/damageable.h"
#include "game/ui/interact.h"

namespace game {

namespace {

constexpr double PLAYER_SLOTS_DELAY = 0.01;  // s before the player's HUD shows the slot empty

}  // namespace

REGISTER_CLASS(WeaponRack, "elements/weaponRack")

void WeaponRack::bind(engine::Binder<WeaponRack>& b) {
    BIND_SETTING(b, player, engine::Variant());
    BIND_SETTING(b, slot, 1);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, place_weapon);
    BIND_METHOD(b, find_player);
}

void WeaponRack::_ready() { call_deferred("find_player"); }

void WeaponRack::find_player() {
    if (!get_tree())
        return;
    // The group may hold other nodes, so the name decides.
    for (engine::Node* node : get_tree()->get_nodes_in_group("player"))
        if (node->get_name() == "player") {
            player = node;
            return;
        }
}

void WeaponRack::show_interact_ui() { show_interact_prompt(this, player && drawn_weapon()); }
void WeaponRack::hide_interact_ui() { show_interact_prompt(this, false); }
void WeaponRack::interacted() { place_weapon(); }

void WeaponRack::place_weapon() {
    if (!player)
        find_player();
    engine::Node* weapon = drawn_weapon();
    if (!weapon)
        return;
    // Nothing on the player has changed yet, so a failed drop leaves the weapon in hand.
    RigidWeapon* hung = drop_hand_weapon(weapon, player.get());
    if (!hung)
        return;
    if (auto* point = dynamic_cast<engine::Node2D*>(get_node_or_null("slot" + std::to_string(slot))))
        hung->set_global_position(point->get_global_position());
    hung->set_global_rotation(engine::deg_to_rad(HANG_ANGLE));
    hung->set_freeze(true);  // it hangs on its peg until taken
    weapon->queue_free();
    player->set("weapon", engine::Variant());
    if (player->has_member("holding_weapon"))
        player->set("holding_weapon", false);  // empty hands: the pick-up key takes the weapon back
    refresh_player_slots();
    // Slots count from 1 and wrap: at `SLOTS` the remainder is 0, which gives 1 again.
    slot = slot % SLOTS + 1;
}

// A hidden weapon counts as not drawn, and one already queued for deletion is refused so that it
// cannot be hung twice.
engine::Node* WeaponRack::drawn_weapon() {
    engine::Node* p = player.get();
    if (!p || !p->has_member("weapon"))
        return nullptr;
    auto* weapon = dynamic_cast<engine::CanvasItem*>(p->get("weapon").as<engine::Node>());
    return weapon && weapon->is_visible() && !weapon->is_queued_for_deletion() ? weapon : nullptr;
}

engine::Task WeaponRack::refresh_player_slots() {
    // `queue_free` removes the hand weapon only at the end of the frame, hence the short wait
    // before the slots are read again.
    co_await engine::wait(this, PLAYER_SLOTS_DELAY);
    call_if_offered(player.get(), "update_weapons");
}

}  // namespace game
