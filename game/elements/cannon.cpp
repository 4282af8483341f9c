/*
 * Ties the drill of a crewed gun to the animations of `anim`. `play_drill` starts a step's
 * animation, and the bound methods let the animation act on the cannon in turn: sounds, flash,
 * shot, and `set_action` for the next step. The player comes in through `interacted`, which plays
 * whatever step `action` holds, while `fuego` plays the fire step or nothing. Aiming runs apart
 * from the drill: `wedge` stores a target and `_physics_process` turns the barrel until it gets
 * there.
 */
#include "game/elements/cannon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/picture_generator.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/barrel_turn.h"
#include "game/script/bullet.h"
#include "game/script/damageable.h"
#include "game/script/place_in_scene.h"
#include "game/script/service.h"
#include "game/ui/interact.h"

namespace game {

namespace {

constexpr const char* BALL_SCENE = "elements/active_cannonBall";
constexpr const char* GRAPE_SCENE = "elements/bullet_shell";
constexpr const char* SMOKE_SCENE = "elements/muzzle_smoke";
constexpr const char* BARREL_PICTURES = "sprites/cannon_barrel_";

struct Step {
    const char* label;
    const char* animation;
};
// Indexed by the `Actions` values, so the order must follow the enum: `LOAD` is 2 and finds "Load"
// and "load".
constexpr std::array<Step, 4> STEPS = {{{"Clean", "clean"}, {"Powder", "powder"}, {"Load", "load"}, {"Fire", "fire"}}};

// Guards the indexing of `STEPS`; widening the enum means extending the table too.
bool is_step(int step) { return step >= Cannon::CLEAN && step <= Cannon::FIRE; }

// A picture we really have: a file, or one the picture generator draws by its name.
bool picture_drawn(const std::string& name) {
    // The name is checked first because part of it comes from the `type` setting; files and
    // generator are asked only about a name that passes.
    return engine::resources::is_safe_name(name) &&
           (engine::resources::exists(name, ".png") || engine::picture_generator::recognises(name));
}

}  // namespace

REGISTER_CLASS(Cannon, "elements/cannon")

void Cannon::bind(engine::Binder<Cannon>& b) {
    BIND_SETTING(b, shot, "explosive");
    BIND_SETTING(b, type, "thin");
    BIND_SETTING(b, angle, 0.0);
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, angle_speed, 2.0);
    BIND_SETTING(b, min_angle, -50.0);
    BIND_SETTING(b, max_angle, 19.0);
    BIND_SETTING(b, spawn_facingRight, true);
    BIND_SETTING(b, action, int(FIRE));
    BIND_SETTING(b, facingRight, true);
    BIND_SETTING(b, turning, false);
    BIND_SETTING(b, turn_target, engine::Vector2());
    BIND_METHOD(b, fuego);
    BIND_METHOD(b, wedge);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, set_action);
    BIND_METHOD(b, update_action);
    BIND_METHOD(b, powder_sound);
    BIND_METHOD(b, load_sound);
    BIND_METHOD(b, fire_sound);
    BIND_METHOD(b, play_flash);
    BIND_METHOD(b, add_cannonBall);
    BIND_METHOD(b, attempt);
    BIND_METHOD(b, clean_cannon);
    BIND_METHOD(b, powder_cannon);
    BIND_METHOD(b, load_cannon);
    BIND_METHOD(b, fire_cannon);
    BIND_METHOD(b, crew_count);
    BIND_METHOD(b, barrel_angle);
}

void Cannon::_ready() {
    show_barrel_picture();
    if (team != "ally")
        remove_from_group("interactable");
    // Names the prompt after the step the cannon starts with, before any animation has had a
    // chance to do so.
    update_action(action);
    set_barrel_angle(angle);
    if (!spawn_facingRight)
        mirror();
}

// Turning under an aim order: toward the order's point, seen from the cannon (mirror included),
// by the shortest way and no further than the limits.
void Cannon::_physics_process(double delta) {
    if (!turning)
        return;
    // A true result from the helper ends the order. Without a barrel node the order stays pending
    // and nothing turns.
    if (engine::Node2D* b = barrel())
        turning = !turn_barrel_toward(*this, *b, turn_target, min_angle, max_angle, angle_speed, delta);
}

// ---- Orders ----------------------------------------------------------------------------------

void Cannon::fuego() {
    // An order that comes at another step, or with no crew, is dropped and not queued: given at
    // `LOAD` it does nothing and must be repeated once `action` is `FIRE`.
    if (action == FIRE && crew_count() >= 1)
        play_drill(FIRE);
}

// A new order during a turn replaces the target, and the barrel goes on from the angle it has
// reached.
void Cannon::wedge(engine::Vector2 point) {
    turn_target = point;
    turning = true;
}

// ---- The interactable protocol ---------------------------------------------------------------

// The player works the drill himself: no crew needed.
void Cannon::interacted() {
    hide_interact_ui();
    // `action` is read here but not moved on: until `set_action` is called, another interaction
    // asks for the same step again.
    play_drill(action);
}

void Cannon::show_interact_ui() { show_interact_prompt(this, true); }
void Cannon::hide_interact_ui() { show_interact_prompt(this, false); }

// ---- Drill steps -----------------------------------------------------------------------------

void Cannon::set_action(int step) {
    // A number outside 0 to 3 is logged and `action` keeps its value.
    if (!is_step(step)) {
        engine::console::warn(get_name() + ": no drill step " + std::to_string(step));
        return;
    }
    action = step;
}

// Changes only the text of the prompt. `action` is set separately by `set_action`, so a drill
// animation needs both calls to keep prompt and step together.
void Cannon::update_action(int step) {
    if (is_step(step))
        name_interact_prompt(this, "", step_label(step));
}

void Cannon::powder_sound() { play_sound("elements/sound_powder"); }
void Cannon::load_sound() { play_sound("elements/sound_metal_rolling"); }
void Cannon::fire_sound() { play_sound("elements/sound_cannon"); }

void Cannon::play_flash() { call_if_offered(get_node_or_null("flash"), "play", {"flash"}); }

void Cannon::add_cannonBall() {
    // Without a muzzle node the shot leaves from the cannon's own origin and no smoke is made.
    auto* muzzle = get_node_as<engine::Node2D>("barrel/muzzle");
    const engine::Node2D& from = muzzle ? *muzzle : *this;
    const engine::Vector2 at = from.get_global_position();
    // The muzzle's world direction carries the mirror: a left-facing cannon fires to the left.
    const engine::Vector2 heading = from.get_global_transform().x.normalized();
    if (muzzle)
        place_in_current_scene(this, instantiate_if_present(SMOKE_SCENE), at, heading.angle());
    // A `shot` other than the two handled here sends out no projectile.
    if (shot == "explosive") {
        engine::Node* ball = instantiate_if_present(BALL_SCENE);
        auto* body = dynamic_cast<engine::RigidBody2D*>(ball);
        // The velocity is given only to a ball that was placed and is a rigid body. The heading
        // has length 1, so the scale does not change the speed: a level, mirrored cannon gives
        // (-500, 0).
        if (place_in_current_scene(this, ball, at) && body)
            body->set_linear_velocity(heading * SHOT_SPEED);
    } else if (shot == "grape") {
        // The empty second field is the penetrating power: the cannon sets none of its own for
        // grape.
        launch_bullet(this, GRAPE_SCENE, {team, std::nullopt, at, heading.angle()});
    }
}

// Unlike `play_drill`, this takes the animation by name and asks for a crew first; with `required`
// 0 the crew check passes even on an unmanned cannon.
void Cannon::attempt(int required, const std::string& animation) {
    if (crew_count() >= required)
        call_if_offered(get_node_or_null("anim"), "play", {animation});
}

void Cannon::clean_cannon() { play_drill(CLEAN); }
void Cannon::powder_cannon() { play_drill(POWDER); }
void Cannon::load_cannon() { play_drill(LOAD); }
void Cannon::fire_cannon() { play_drill(FIRE); }

// ---- Helpers ---------------------------------------------------------------------------------

int Cannon::crew_count() const {
    auto* detector = get_node_as<engine::Area2D>("crew_detector");
    if (!detector)
        return 0;
    int crew = 0;
    for (engine::Node* body : detector->overlapping_nodes(false))
        crew += body->has_member("team") && body->get("team").to_string() == team;
    return crew;
}

double Cannon::barrel_angle() const {
    const engine::Node2D* b = barrel();
    // Without a barrel node the start setting stands in, so callers still get an angle in degrees.
    return b ? engine::rad_to_deg(b->rotation) : angle;
}

std::string Cannon::step_label(int step) { return is_step(step) ? STEPS[size_t(step)].label : ""; }

engine::Node2D* Cannon::barrel() const { return get_node_as<engine::Node2D>("barrel"); }

void Cannon::play_drill(int step) {
    if (is_step(step))
        call_if_offered(get_node_or_null("anim"), "play", {STEPS[size_t(step)].animation});
}

void Cannon::set_barrel_angle(double degrees) {
    if (engine::Node2D* b = barrel())
        b->rotation = engine::deg_to_rad(degrees);
}

void Cannon::show_barrel_picture() {
    const std::string picture = BARREL_PICTURES + type;
    auto* sprite = get_node_as<engine::Sprite2D>("barrel/sprite");
    if (sprite && picture_drawn(picture))
        sprite->texture = picture;
}

// The prompt is mirrored back, so that it reads the right way on a mirrored cannon.
void Cannon::mirror() {
    // Taking the absolute value first makes the call repeatable: a scale of 1.5 becomes -1.5 and
    // stays there on a second call, where a plain sign change would turn the cannon back.
    scale.x = -std::abs(scale.x);
    if (Interact* prompt = interact_prompt_of(this))
        prompt->scale.x = -std::abs(prompt->scale.x);
    facingRight = false;
}

void Cannon::play_sound(const char* path) {
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(path, get_global_position());
}

}  // namespace game
