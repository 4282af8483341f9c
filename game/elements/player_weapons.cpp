// The player's weapons: the three slots, drawing and holstering, aiming and firing by mode, the
// blade swing and the buttstock, the kick, the stealth execution and dropping the drawn weapon.

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/movement.h"
#include "game/elements/player.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/service.h"

namespace game {

namespace {

using engine::Handle;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

// The order is a priority: searches return the first match and a pickup fills the first free slot,
// so primary goes before secondary and secondary before tertiary.
constexpr const char* SLOTS[] = {"primary", "secondary", "tertiary"};
constexpr const char* EXECUTABLE = "sprite/hip/body/executable";
constexpr const char* KICK_HURTBOX = "sprite/hip/leg_left/shin_left/foot_left/kick_hurtbox";
constexpr const char* DAGGER = "sprite/dagger";
constexpr const char* KICK_SOUND = "elements/sound_kick";

// Judges by the weapon's category and accepts null, so it can be asked about an empty hand; the
// two name tests below need a real node.
bool is_blade(const Node* weapon) { return weapon && weapon->get("category").as_string() == "melee"; }
// The quick draw goes by the weapon node's name: blade ids begin with "m".
bool named_as_blade(const Node* weapon) { return weapon->get_name().starts_with("m"); }
// Whatever is not named as a blade counts as ranged here, whatever its category says.
bool named_as_ranged(const Node* weapon) { return !named_as_blade(weapon); }
bool strikes_with_butt(const Node* weapon) { return weapon->has_method("melee_attack"); }

/// Someone the player can kill from behind: not alert, a soldier or an infected.
bool executable_victim(const Node* body) {
    // The context member is tested before it is read, so a body without one is no victim even if
    // it is in one of the groups.
    return body && body->has_member("context") && body->get("context").as_string() != "alert" &&
           (body->is_in_group("infected") || body->is_in_group("soldier"));
}

// A node queued for deletion can still be reached through its handle until it is really freed, so
// it counts as empty here and its slot can be refilled at once.
bool is_empty(const Handle<Node>& held) { return !held || held->is_queued_for_deletion(); }

}  // namespace

// Calls made by text, such as the deferred update_weapons and _end_mobile_fire_delay, go by the
// names bound here, so renaming a method means changing those strings too.
void Player::bind_weapons(engine::Binder<Player>& b) {
    BIND_METHOD(b, add_weapon, 0, 0);
    BIND_METHOD(b, equip_primary);
    BIND_METHOD(b, equip_secondary);
    BIND_METHOD(b, equip_tertiary);
    BIND_METHOD(b, unequip);
    BIND_METHOD(b, hide_all_weapons);
    BIND_METHOD(b, unequip_primary);
    BIND_METHOD(b, unequip_secondary);
    BIND_METHOD(b, unequip_tertiary);
    BIND_METHOD(b, update_equipped);
    BIND_METHOD(b, update_weapons);
    BIND_METHOD(b, drop);
    BIND_METHOD(b, dropWeapon);
    BIND_METHOD(b, event_useWeapon);
    BIND_METHOD(b, event_equipRanged);
    BIND_METHOD(b, event_equipMelee);
    BIND_METHOD(b, event_useMelee);
    BIND_METHOD(b, event_kick);
    BIND_METHOD(b, enable_kick_hurtbox);
    BIND_METHOD(b, sound_kick);
    BIND_METHOD(b, execute);
    BIND_METHOD(b, execute_checker);
    BIND_METHOD(b, _on_executable_body_shape_entered);
    BIND_METHOD(b, pickup_weapon);
    BIND_METHOD(b, _end_mobile_fire_delay);
}

void Player::follow_weapon_reach() {
    // The kick reach is read as areas, which enable_kick_hurtbox traces back to a person; the
    // execution reach is read as bodies, which execution_victim tests directly.
    kick_reach.follow(dynamic_cast<engine::Area2D*>(get_node_or_null(KICK_HURTBOX)), this, true);
    execution_reach.follow(dynamic_cast<engine::Area2D*>(get_node_or_null(EXECUTABLE)), this, false);
}

// ---------------------------------------------------------------- slots

Node* Player::add_weapon(const std::string& name, int magazine_content, int chamber_content) {
    // Builds the weapon under the holder but claims no slot; the caller stores the returned node.
    // An empty name, a missing holder or an unknown weapon gives nullptr, with no signal sent.
    if (name.empty())
        return nullptr;
    Node* holder = weapon_holder();
    Node* added = holder ? instantiate_if_present("elements/weapon_" + name) : nullptr;
    if (!added)
        return nullptr;
    // The ammunition is set before add_child, so the weapon already carries its counts when it
    // enters the tree.
    added->set("magazine_content", magazine_content);
    added->set("chamber_content", chamber_content);
    holder->add_child(added);
    emit_signal("player_pickedUpWeapon");
    // Deferred because the caller fills the slot only after this returns; a direct call would show
    // the HUD the slot as it was before.
    call_deferred("update_weapons");
    return added;
}

void Player::equip_primary() { equip_slot("primary"); }
void Player::equip_secondary() { equip_slot("secondary"); }
void Player::equip_tertiary() { equip_slot("tertiary"); }

// Puts the drawn weapon away without giving it up: the slots keep their weapons, only the drawn
// handle and the equipped name are cleared.
void Player::unequip() {
    hide_all_weapons();
    weapon.reset();
    equipped.clear();
    emit_signal("weapon_unequipped");
    update_equipped("none");
}

void Player::hide_all_weapons() {
    unequip_primary();
    unequip_secondary();
    unequip_tertiary();
}

void Player::unequip_primary() { unequip_slot(primary); }
void Player::unequip_secondary() { unequip_slot(secondary); }
void Player::unequip_tertiary() { unequip_slot(tertiary); }

void Player::update_equipped(const std::string& type) { call_if_offered(hud(), "update_equipped", {type}); }

void Player::update_weapons() {
    Node* ui = hud();
    for (const char* name : SLOTS) {
        Node* held_weapon = slot(name).get();
        // An empty slot is reported too, with an empty name, so the HUD hears about all three
        // slots on each update.
        call_if_offered(ui, "update_weapons", {name, held_weapon ? held_weapon->get("weapon_name") : Variant("")});
    }
}

// Returns a reference so callers can fill or reset the slot itself. Any name other than the second
// and third slot's, an empty one included, yields primary, which is why search results are tested
// for empty before they are used.
Handle<Node>& Player::slot(const std::string& name) {
    if (name == "secondary")
        return secondary;
    if (name == "tertiary")
        return tertiary;
    return primary;
}

// Empty slots are skipped before the test runs, so the tests that read the node's name never
// receive null. No match gives an empty string.
std::string Player::first_slot_where(bool (*wanted)(const Node*)) {
    for (const char* name : SLOTS)
        if (const Node* w = slot(name).get(); w && wanted(w))
            return name;
    return "";
}

void Player::equip_slot(const std::string& name) {
    equipped = name;
    // Hiding comes first because it clears holding_weapon and the input flags of all slots; the
    // drawn weapon then gets its own back. In the other order the new weapon would be hidden
    // again.
    hide_all_weapons();
    Node* drawn = slot(name).get();
    // With an empty slot the hand ends up empty, yet the name stays in equipped and is sent to the
    // HUD, so choosing that slot again counts as putting it away.
    weapon = drawn;
    if (drawn) {
        if (auto* item = dynamic_cast<engine::CanvasItem*>(drawn))
            item->show();
        drawn->set("input", true);
        drawn->set("equippedByPlayer", true);
        call_if_offered(drawn, "update_ammo_ui");
        holding_weapon = true;
        emit_signal("weapon_equipped");
        if (drawn->has_member("facing"))
            drawn->set("facing", facingRight ? "right" : "left");
    }
    update_equipped(name);
}

// Leaves the handle in its slot and does not touch the drawn weapon or the equipped name.
// holding_weapon is cleared even when the slot is empty.
void Player::unequip_slot(Handle<Node>& held_weapon) {
    if (Node* w = held_weapon.get()) {
        if (auto* item = dynamic_cast<engine::CanvasItem*>(w))
            item->hide();
        w->set("input", false);
        w->set("equippedByPlayer", false);
    }
    holding_weapon = false;
}

void Player::toggle_slot(const std::string& name) {
    if (holding_item)
        call_if_offered(this, "clear_hand");
    // Must be read before unequip clears the name. With primary drawn, choosing primary only
    // holsters it, while choosing secondary holsters primary and then draws secondary.
    const bool drawn_already = equipped == name;
    unequip();
    if (!drawn_already)
        equip_slot(name);
}

void Player::event_equipRanged() {
    // The search comes before unequip, so when nothing is found the weapon in hand stays drawn.
    const std::string found = first_slot_where(named_as_ranged);
    if (found.empty()) {
        engine::console::warn("No ranged weapon found.");
        return;
    }
    unequip();
    equip_slot(found);
}

void Player::event_equipMelee() {
    const std::string found = first_slot_where(named_as_blade);
    if (found.empty()) {
        if (G* g = G::of(this))
            g->message("[M] No melee weapons equipped.");
        return;
    }
    unequip();
    equip_slot(found);
}

// ---------------------------------------------------------------- aiming and using

void Player::aim_weapon(Vector2 at, double delta) {
    // Three cases in order: turn towards the target while aiming, hold the angle of a running
    // swing, or fall back to the rest angle.
    auto* drawn = dynamic_cast<Node2D*>(weapon.get());
    if (!drawn)
        return;
    if (aimingWhereFacing && aimOn) {
        // Measured in the holder's frame, which carries the figure's mirror.
        const auto* parent = dynamic_cast<Node2D*>(drawn->get_parent());
        // Under a mirrored figure a global angle would point the wrong way. With the weapon at (2,
        // 0) and a local target of (12, 10) the offset is (10, 10), which gives 45 degrees.
        const Vector2 local = parent ? parent->to_local(at) : at;
        drawn->rotation = (local - drawn->position).angle();
        return;
    }
    // On mobile the return to the rest angle belongs to run_mobile_aim, which waits for the idle
    // time first.
    if (is_mobile())
        return;
    if (melee_swing_timer > 0.0) {
        melee_swing_timer -= delta;  // the swing keeps its angle
        return;
    }
    drawn->rotation = engine::deg_to_rad(WEAPON_REST_ANGLE);
}

void Player::run_mobile_aim(double delta) {
    // The flag is a one-time request: it is cleared here, and the deferred call then refills the
    // idle timer unless a blade is drawn.
    if (mobile_fire_delay_reset) {
        mobile_fire_delay_reset = false;
        call_deferred("_end_mobile_fire_delay");
    }
    if (touch_aiming || !aimOn || is_blade(weapon.get()))
        return;  // a blade stays aimed
    // Aim ends on the first call that finds the timer used up. With 0.02 left and a delta of
    // 0.016, two calls bring it to 0.004 and then -0.012, and the third one lowers the weapon.
    if (aim_idle_timer > 0.0) {
        aim_idle_timer -= delta;
        return;
    }
    aimOn = false;
    auto* drawn = dynamic_cast<Node2D*>(weapon.get());
    if (drawn && drawn->get("category").as_string() == "ranged")
        drawn->rotation = engine::deg_to_rad(WEAPON_REST_ANGLE);
}

void Player::_end_mobile_fire_delay() {
    if (!is_blade(weapon.get()))
        aim_idle_timer = MOBILE_AIM_IDLE;
}

void Player::fire_by_mode() {
    engine::Input& in = engine::Input::get();
    // The button must be held and the player must be aiming with attack and input allowed; one
    // missing condition stops both fire modes.
    if (!in.is_action_pressed("mouse_left") || !aimingWhereFacing || !canAttack || !input || !aimOn)
        return;
    Node* drawn = weapon.get();
    if (!drawn || !drawn->has_member("fire_mode") || !drawn->is_in_group("firearm"))
        return;
    const std::string mode = drawn->get("fire_mode").as_string();
    // Auto fires on each call while the button is held, semi only on the call that sees the press
    // begin. A weapon with another mode does not fire from here.
    if (mode == "auto" || (mode == "semi" && in.is_action_just_pressed("mouse_left")))
        event_useWeapon();
}

// The signal goes out after each call of use, whatever use returned, so it does not prove that a
// shot was fired.
void Player::event_useWeapon() {
    Node* drawn = weapon.get();
    if (!drawn || !drawn->has_method("use"))
        return;
    drawn->call("use");
    call_if_offered(drawn, "update_ammo_ui");
    emit_signal("player_usedWeapon");
}

void Player::event_useMelee() {
    // A blade wins over a buttstock even when a gun is in an earlier slot. It is found by category
    // here, not by name as in event_equipMelee.
    if (const std::string blade = first_slot_where(is_blade); !blade.empty()) {
        unequip();
        call_if_offered(this, "clear_hand");
        equip_slot(blade);
        // The angle is set after equip_slot, which binds the weapon, and before the use. The timer
        // then keeps aim_weapon from turning the blade back to rest at once.
        if (auto* drawn = dynamic_cast<Node2D*>(weapon.get()))
            drawn->rotation = engine::deg_to_rad(SWING_ANGLE);
        melee_swing_timer = SWING_HOLD;
        event_useWeapon();
        return;
    }
    if (const std::string gun = first_slot_where(strikes_with_butt); !gun.empty()) {
        // equip_slot hides the other weapons itself, and the slot was just found filled, so weapon
        // is not null on the next line.
        equip_slot(gun);
        weapon->call("melee_attack");
        return;
    }
    if (G* g = G::of(this))
        g->message("[SPACE] No melee weapons available.");
}

// ---------------------------------------------------------------- kick and execution

void Player::kick_or_execute() {
    // An unaware enemy in reach of the dagger is executed; otherwise a standing player kicks.
    if (Node* victim = execution_victim()) {
        // The victim is switched to its own state before the player's animation starts.
        call_if_offered(victim, "change_state", {"execute"});
        execute();
        return;
    }
    // Crouching blocks only the kick; an execution has already been handled above and has its own
    // crouching animation.
    if (Movement* m = movement(); m && m->crouching)
        return;
    event_kick();
}

Node* Player::execution_victim() {
    for (Node* body : execution_reach.current())
        if (executable_victim(body))
            return body;
    return nullptr;
}

void Player::_on_executable_body_shape_entered(int64_t, Node*, int, int) {
    // Asks for the victim afresh instead of using the body that entered, so the call reaches the
    // one kick_or_execute would choose at that moment, or nobody.
    call_if_offered(execution_victim(), "executable");
}

// Only stops the player and starts the animation; the damage is dealt by enable_kick_hurtbox.
void Player::event_kick() {
    velocity.x = 0.0;
    if (engine::AnimationPlayer* a = anim())
        a->play("kick");
    pose = "stand";
}

void Player::enable_kick_hurtbox() {
    // A kick reaches one body: the first whose area leads to a person.
    for (Node* area : kick_reach.current()) {
        // Areas that lead to no person are passed over, so they do not use up the kick's single
        // hit.
        Node* struck = main_body_of(area);
        if (!struck)
            continue;
        call_if_offered(struck, "damage", {kick_damage});
        const auto* person = dynamic_cast<const Node2D*>(struck);
        const double dx = person ? person->get_global_position().x - get_global_position().x : 0.0;
        // The sign tells the struck body which way it was hit: 1 to the right, -1 to the left.
        // With the player at x 100 and the body at 80, dx is -20 and the value is -1; equal
        // positions give 0.
        call_if_offered(struck, "kicked", {dx > 0.0 ? 1 : dx < 0.0 ? -1 : 0});
        return;
    }
}

void Player::sound_kick() {
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(KICK_SOUND, get_global_position());
}

void Player::execute() {
    velocity.x = 0.0;
    const Movement* m = movement();
    if (engine::AnimationPlayer* a = anim())
        a->play(m && m->crouching ? "execute_1_crouching" : "execute_1");
}

void Player::execute_checker() { hide_dagger_if_cut_short(); }

engine::Task Player::hide_dagger_if_cut_short() {
    // The animation is read after the wait, since the question is whether the execution is still
    // running by then. If it is, the dagger is left alone; with another animation, or no animation
    // player, it is hidden.
    co_await engine::wait(this, EXECUTION_CHECK);
    const engine::AnimationPlayer* a = anim();
    const std::string now = a ? a->get_current_animation() : "";
    if (now == "execute_1" || now == "execute_1_crouching")
        co_return;
    if (auto* dagger = dynamic_cast<engine::CanvasItem*>(get_node_or_null(DAGGER)))
        dagger->hide();
}

// ---------------------------------------------------------------- dropping and taking

void Player::drop() {
    // A held weapon goes first; an item is dropped only when no weapon is held, so one call never
    // drops both.
    if (holding_weapon) {
        dropWeapon();
        holding_weapon = false;
    } else if (holding_item) {
        call_if_offered(this, "dropItem");
    }
}

void Player::dropWeapon() {
    call_if_offered(hud(), "reset_ammo_ui");
    Node* drawn = weapon.get();
    if (!drawn)
        return;
    // The dropped copy takes its type, ammunition and position from the drawn weapon, so it is
    // made while that weapon is still in the tree.
    drop_hand_weapon(drawn, this);
    // queue_free does not delete at once, so the slot is found by node and emptied by hand;
    // otherwise its handle would still lead to the old weapon.
    for (const char* name : SLOTS)
        if (slot(name).get() == drawn)
            slot(name).reset();
    drawn->queue_free();
    weapon.reset();
    refresh_slots_after_drop();
}

// The HUD's slot list is refreshed only after the delay, from what the slots hold by then.
engine::Task Player::refresh_slots_after_drop() {
    co_await engine::wait(this, SLOTS_REFRESH_DELAY);
    update_weapons();
}

bool Player::pickup_weapon(Node* dropped) {
    if (!dropped || dropped->is_queued_for_deletion())
        return false;
    // The free slot is looked for before take, so a player with full slots leaves the weapon lying
    // for someone else.
    const char* free_slot = nullptr;
    for (const char* name : SLOTS)
        if (is_empty(slot(name))) {
            free_slot = name;
            break;
        }
    if (!free_slot)
        return false;
    // Name and ammunition are copied first, because a successful take marks the dropped weapon for
    // deletion.
    const std::string id = dropped->get("weapon_name").to_string();
    const int magazine = int(dropped->get("magazine_content").as_int());
    const int chamber = int(dropped->get("chamber_content").as_int());
    // Two takers in one frame: the second finds it gone.
    if (!dropped->has_method("take") || !dropped->call("take").booleanize())
        return false;
    slot(free_slot) = add_weapon(id, magazine, chamber);
    equip_slot(free_slot);
    return true;
}

}  // namespace game
