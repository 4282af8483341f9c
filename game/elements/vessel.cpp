/*
 * Runs a ship from two sides: input events set a target speed and give gun orders, while each
 * physics step moves the speed toward that target and advances the lookout clock. Orders reach the
 * turrets through the three gun lists, and every volley passes one check that the ship is still
 * afloat. Squadron orders apply the same methods to this ship and then to its commandable allies.
 * Damage and the gun check both end in `destroy`, which takes effect once and shuts off steering,
 * keys and fire through `enabled` and `input`. `_ready` must run first, since it fills in the
 * health, the gun count and the lookout ray.
 */
#include "game/elements/vessel.h"

#include <algorithm>

#include "engine/core/rng.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/vessel_gun.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr double STEPS_PER_SECOND = 60.0;  // the rates are given per 1/60 s
constexpr double LOOKOUT_MIN = 0.5;        // s: an enemy's drawn lookout interval
constexpr double LOOKOUT_MAX = 0.9;

engine::Vector2 pointer() { return engine::Viewport::get().get_global_mouse_position(); }

bool held(const char* action) { return engine::Input::get().is_action_pressed(action); }

}  // namespace

REGISTER_CLASS(Vessel, "elements/vessel")

void Vessel::bind(engine::Binder<Vessel>& b) {
    // These defaults repeat the initialisers in the header, so a change to one has to be made in
    // both places.
    BIND_SETTING(b, base_speed, 300.0);
    BIND_SETTING(b, accel_rate, 12.0);
    BIND_SETTING(b, decel_natural, 0.1);
    BIND_SETTING(b, decel_brake, 2.0);
    BIND_SETTING(b, controllable, false);
    BIND_SETTING(b, commandable, false);
    BIND_SETTING(b, input, true);
    BIND_SETTING(b, guns_small, engine::Array());
    BIND_SETTING(b, guns_medium, engine::Array());
    BIND_SETTING(b, guns_large, engine::Array());
    BIND_SETTING(b, adders, engine::Array());
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, cam_stay, false);
    BIND_SETTING(b, max_health, 1000.0);
    BIND_SETTING(b, command_interval, 0.0);
    BIND_SETTING(b, speed, 0.0);
    BIND_SETTING(b, target_speed, 0.0);
    BIND_SETTING(b, braking, false);
    BIND_SETTING(b, health, 1000.0);
    BIND_SETTING(b, enabled, true);
    BIND_SETTING(b, lookout_clock, 0.0);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, damage_by_artillery);
    BIND_METHOD(b, aim_all);
    BIND_METHOD(b, fire_small);
    BIND_METHOD(b, fire_medium);
    BIND_METHOD(b, fire_large);
    BIND_METHOD(b, fire_all);
    BIND_METHOD(b, command_aim);
    BIND_METHOD(b, command_fire_small);
    BIND_METHOD(b, command_fire_medium);
    BIND_METHOD(b, command_fire_large);
    BIND_METHOD(b, command_fire_all);
    BIND_METHOD(b, sync_gun_teams);
    BIND_METHOD(b, team_collision);
    BIND_METHOD(b, check_guns);
    BIND_METHOD(b, destroy);
    BIND_METHOD(b, _on_check_guns_timeout);
    BIND_SIGNAL(b, vessel_destroyed);
}

void Vessel::_ready() {
    // Whatever was set in `health` is replaced here; a ship's starting health is set through
    // `max_health`.
    health = max_health;
    // Kept so that `check_guns` can tell a ship that has lost its turrets from one that never
    // listed any.
    guns_at_start = int(listed_guns(*this, all_guns(), false).size());
    call_deferred("team_collision");
    sync_gun_teams();
    look_past_own_ship();
    if (team != "ally") {
        // Zero stands for "not set" and any other interval is kept. Each ship draws its own, so
        // enemies that start together do not all look out in step.
        if (command_interval == 0.0)
            command_interval = engine::rng().randf_range(LOOKOUT_MIN, LOOKOUT_MAX);
        switch_camera_off();
    }
}

void Vessel::_physics_process(double delta) {
    // The lookout clock runs on every ship and sorts out inside who may fire. Steering depends on
    // `input`, so a sunk ship stops moving because `destroy` clears that flag.
    keep_lookout(delta);
    if (input && team == "ally")
        steer(delta);
}

void Vessel::_input(const engine::InputEvent& event) {
    if (!input || team != "ally")
        return;
    // The speed keys move every allied ship that takes input, whereas the gun keys need
    // `controllable`; otherwise one key press would fire each allied ship directly, without a
    // squadron order.
    read_speed_keys(event);
    if (controllable)
        read_gun_keys(event);
}

// A touch the interface did not take aims the player's own turrets, on a phone.
void Vessel::_unhandled_input(const engine::InputEvent& event) {
    const G* g = G::of(this);
    if (!input || team != "ally" || !controllable || !g || !g->is_mobile)
        return;
    if (const auto* touch = dynamic_cast<const engine::InputEventScreenTouch*>(&event); touch && touch->pressed)
        aim_all(engine::Viewport::get().screen_to_world(touch->position));
}

// ---- Damage and sinking ----------------------------------------------------------------------

// However many lethal hits arrive in one frame, the ship sinks once, at its end.
void Vessel::damage(double amount) {
    if (!enabled)
        return;
    health -= amount;
    // `enabled` stays true until the deferred call runs, so later hits still lower the health but
    // queue nothing more. From 50, two hits of 60 give -10 and then -70, with one call to
    // `destroy`.
    if (health <= 0.0 && !destruction_due) {
        destruction_due = true;
        call_deferred("destroy");
    }
}

void Vessel::damage_by_artillery(double amount) { damage(amount); }

void Vessel::check_guns() {
    // A ship built without guns sinks only by damage.
    if (enabled && guns_at_start > 0 && listed_guns(*this, all_guns(), true).empty())
        destroy();
}

void Vessel::destroy() {
    // The gun check may sink the ship while a `destroy` queued by `damage` is still waiting; the
    // second call ends here, so the animation, the debris and the signal are not repeated.
    if (!enabled)
        return;
    enabled = false;
    call_if_offered(get_node_or_null("anim"), "play", {"destroy"});
    if (auto* col = get_node_as<engine::CollisionShape2D>("col"))
        col->set_disabled(true);
    if (!cam_stay)
        switch_camera_off();
    input = false;
    speed = target_speed = 0.0;
    const G* g = G::of(this);
    if (g && g->particles)
        for (const engine::Variant& entry : adders)
            call_if_offered(listed_node(*this, entry), "add_all");
    // Emitted last, so listeners find the ship already stopped, disabled and deaf to input.
    emit_signal("vessel_destroyed");
}

void Vessel::_on_check_guns_timeout() { check_guns(); }

// ---- Turrets ---------------------------------------------------------------------------------

void Vessel::aim_all(engine::Vector2 point) {
    for (VesselGun* gun : listed_guns(*this, all_guns(), true))
        gun->aim(point);
}

void Vessel::fire_small() { volley(guns_small, SMALL_VOLLEY); }
void Vessel::fire_medium() { volley(guns_medium, MEDIUM_VOLLEY); }
void Vessel::fire_large() { volley(guns_large, LARGE_VOLLEY); }

// The three volleys run side by side.
void Vessel::fire_all() {
    fire_small();
    fire_medium();
    fire_large();
}

void Vessel::command_aim() {
    // The pointer is read once, so the whole squadron aims at the same world point.
    const engine::Vector2 at = pointer();
    for_commanded([&](Vessel& ship) { ship.aim_all(at); });
}

void Vessel::command_fire_small() { for_commanded([](Vessel& ship) { ship.fire_small(); }); }
void Vessel::command_fire_medium() { for_commanded([](Vessel& ship) { ship.fire_medium(); }); }
void Vessel::command_fire_large() { for_commanded([](Vessel& ship) { ship.fire_large(); }); }
void Vessel::command_fire_all() { for_commanded([](Vessel& ship) { ship.fire_all(); }); }

void Vessel::sync_gun_teams() { hand_team_to_guns(*this, all_guns(), team); }

// The body takes the hit-box layers too, so that a shot's burst strikes the ship through both.
void Vessel::team_collision() {
    teams::apply_team(*this, teams::Role::VESSEL_HITBOX, team);
    if (auto* hitbox = get_node_as<engine::CollisionObject2D>("hitbox"))
        teams::apply_team(*hitbox, teams::Role::VESSEL_HITBOX, team);
}

// ---- Helpers ---------------------------------------------------------------------------------

engine::Array Vessel::all_guns() const {
    engine::Array all = guns_small;
    for (const engine::Array* list : {&guns_medium, &guns_large})
        for (const engine::Variant& gun : *list)
            all.push_back(gun);
    return all;
}

// A ship without the ray node sees nothing, so its lookout never opens fire.
bool Vessel::sees_the_other_side() const {
    auto* eyes = get_node_as<engine::RayCast2D>("sprite/eyes");
    return eyes && eyes->is_colliding();
}

// The clock restarts from zero and drops the excess, so the wait rounds up to whole physics steps:
// an interval of 0.52 s at 1/60 s a step is reached on the 32nd step, after about 0.53 s. A sunk
// ship may still get as far as `fire_all`, where `volley` turns the order away.
void Vessel::keep_lookout(double delta) {
    lookout_clock += delta;
    if (lookout_clock < command_interval)
        return;
    lookout_clock = 0.0;
    if (team != "ally" && !controllable && sees_the_other_side())
        fire_all();
}

// The speed closes on its target at the rate of what the ship is doing, and never goes astern.
void Vessel::steer(double delta) {
    // Turns the rates per 1/60 s into the change for this step, whatever its length. With the
    // default values, 300 units per second are gained in 25 such steps (about 0.4 s), lost in 2.5
    // s when braking and in 50 s when coasting.
    const double step = delta * STEPS_PER_SECOND;
    // The clamp to the target keeps a large step from overshooting, which would make the speed
    // swing around it.
    if (speed > target_speed)
        speed = std::max(speed - (braking ? decel_brake : decel_natural) * step, target_speed);
    else if (speed < target_speed)
        speed = std::min(speed + accel_rate * step, target_speed);
    speed = std::max(speed, 0.0);
    velocity = engine::Vector2(speed, 0.0);
    move_and_slide();
}

void Vessel::read_speed_keys(const engine::InputEvent& event) {
    // This looks at what is held, not at which key the event carries, so any input event brings
    // the target up to date. With both keys held, forward wins.
    if (held("action_right")) {
        target_speed = base_speed;
        braking = false;
    } else if (held("action_left")) {
        target_speed = 0.0;
        braking = true;
    }
    // Letting go of forward while the brake key is down must not end the braking that the branch
    // above has just begun. With neither held, the ship coasts to a stop at the natural rate.
    if (event.is_action_released("action_right") && !held("action_left")) {
        target_speed = 0.0;
        braking = false;
    }
    // The target is left alone: it is still 0 if the ship was braking, so it coasts on, or
    // `base_speed` if forward is held.
    if (event.is_action_released("action_left"))
        braking = false;
}

// With ctrl held the calibre keys order the volleys of the whole squadron instead.
void Vessel::read_gun_keys(const engine::InputEvent& event) {
    // Ties each key to the ship's own order and to the squadron's. A null `ordered` means that the
    // key does nothing while ctrl is held, as with `action_f`.
    struct GunKey {
        const char* action;
        void (Vessel::*own)();
        void (Vessel::*ordered)();
    };
    static constexpr GunKey KEYS[] = {
        {"action_z", &Vessel::fire_small, &Vessel::command_fire_small},
        {"action_x", &Vessel::fire_medium, &Vessel::command_fire_medium},
        {"action_c", &Vessel::fire_large, &Vessel::command_fire_large},
        {"action_f", &Vessel::fire_all, nullptr},
    };
    const bool ctrl = held("action_ctrl");
    for (const GunKey& key : KEYS) {
        if (!event.is_action_pressed(key.action))
            continue;
        if (!ctrl)
            (this->*key.own)();
        else if (key.ordered)
            (this->*key.ordered)();
    }
    if (!ctrl && event.is_action_pressed("action_up"))
        aim_all(pointer());
    // These two squadron orders work with or without ctrl, and they include this ship.
    if (event.is_action_pressed("action_wedge"))
        command_aim();
    if (event.is_action_pressed("action_fuego"))
        command_fire_all();
}

// The one gate for all firing: a squadron order that reaches a sunk ship ends here.
void Vessel::volley(const engine::Array& listed, VolleyPace pace) {
    if (enabled)
        fire_volley(this, listed, pace);
}

// The lookout sees only the other side's hit boxes, never its own ship's; ships that never look
// out cast no ray.
void Vessel::look_past_own_ship() {
    auto* eyes = get_node_as<engine::RayCast2D>("sprite/eyes");
    if (!eyes)
        return;
    // Decided once, from `_ready`, so `team` and `controllable` must have their values by then.
    // Any team other than "ally" looks for "ally".
    eyes->enabled = team != "ally" && !controllable;
    const std::string other = team == "ally" ? "foe" : "ally";
    eyes->collision_mask = teams::bits_of(teams::Role::VESSEL_HITBOX, other).layer;
    // Without this the ray would report physics bodies and pass through hit boxes that are areas.
    eyes->collide_with_areas = true;
    eyes->add_exception(this);
    if (engine::Node* hitbox = get_node_or_null("hitbox"))
        eyes->add_exception(hitbox);
    for (VesselGun* gun : listed_guns(*this, all_guns(), false))
        if (engine::Node* hitbox = gun->get_node_or_null("hitbox"))
            eyes->add_exception(hitbox);
}

void Vessel::switch_camera_off() {
    if (auto* cam = get_node_as<engine::Camera2D>("cam")) {
        cam->enabled = false;
        cam->set_current(false);
    }
}

// This ship takes the order first, whether or not it is `commandable`, and is skipped in the group
// so that it does not obey twice. The template is defined in this source file, so its callers must
// stay here too.
template <class F>
void Vessel::for_commanded(F&& order) {
    order(*this);
    for (engine::Node* node : get_tree()->get_nodes_in_group("vessel")) {
        auto* ship = dynamic_cast<Vessel*>(node);
        if (ship && ship != this && ship->team == team && ship->commandable)
            order(*ship);
    }
}

}  // namespace game
