/*
 * Runs the controlled soldier from start-up through its physics steps. `_ready` fills the weapon
 * slots, loads the save and defers the camera and team set-up. Input events then set flags or call
 * actions by bound name, and `_physics_process` uses those flags to aim, fire, jump and move. The
 * two sides meet in shared members such as `aimOn`, `touch_aiming`, `jump_buffer_timer` and
 * `velocity`. Once start-up has copied `health` into `G`, the health that damage and death work on
 * is `player_health` there.
 */
#include "game/elements/player.h"

#include <cmath>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/physics_server.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "game/components/outfit.h"
#include "game/elements/movement.h"
#include "game/script/audio.h"
#include "game/script/g.h"
#include "game/script/teams.h"

namespace game {

namespace {

using engine::Handle;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

constexpr int64_t TAP_FRAMES = 2;  // a touch this short fires nothing

// These paths start at the player and must match the scene's node names. Lookups go through
// `get_node_or_null`, so a renamed node raises no error: turning, the kick's team or the riding
// leg quietly stops working.
constexpr const char* FIGURE = "sprite";
constexpr const char* WEAPON_HOLDER = "sprite/hip/body/weapon_holder";
constexpr const char* KICK_HURTBOX = "sprite/hip/leg_left/shin_left/foot_left/kick_hurtbox";
constexpr const char* RIDING_LEG = "sprite/hip/leg_right";
constexpr const char* CORPSE_SCENE = "elements/dead_infectable";

// The orders: they act also while Ctrl is held.
constexpr std::pair<const char*, const char*> ORDER_KEYS[] = {
    {"action_aim", "command_aim"},         {"action_charge", "command_charge"},
    {"action_fuego", "command_fuego"},     {"action_rally", "command_rally"},
    {"action_hold", "command_hold"},       {"action_artillery", "command_artillery"},
    {"action_wedge", "command_wedge"},     {"action_post", "command_post"},
};

// Polls the key's current state, whereas `event.is_action_pressed` asks about the one event being
// handled.
bool held(const char* action) { return engine::Input::get().is_action_pressed(action); }

/// Calls `method` on `target` when it exists and offers it; nil otherwise.
template <class... A>
Variant call_if_offered(engine::Object* target, const char* method, A&&... args) {
    // Null is accepted, so callers can pass the result of a node lookup, such as `hud()`, without
    // checking it first.
    if (!target || !target->has_method(method))
        return Variant();
    return target->call(method, std::forward<A>(args)...);
}

}  // namespace

REGISTER_CLASS(Player, "elements/player")

void Player::bind(engine::Binder<Player>& b) {
    // The defaults in this list repeat the initial values in player.h; change both together.
    BIND_SETTING(b, centerOfMass, Handle<Node>());
    BIND_SETTING(b, character_name, "");
    bind_person_look(b);
    BIND_SETTING(b, area_parts, engine::Array());
    BIND_SETTING(b, show_commands, false);
    BIND_SETTING(b, invincible, false);
    BIND_SETTING(b, lives, 0);
    BIND_SETTING(b, health, 100.0);
    BIND_SETTING(b, max_health, 100.0);
    BIND_SETTING(b, speed, 400.0);
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, input, true);
    BIND_SETTING(b, cam_limit_left, 0.0);
    BIND_SETTING(b, cam_limit_right, 0.0);
    BIND_SETTING(b, cam_limit_bottom, 0.0);
    BIND_SETTING(b, cam_limit_top, 0.0);
    BIND_SETTING(b, cam_mode, "normal");
    BIND_SETTING(b, camLocked, false);
    BIND_SETTING(b, walkLocked, false);
    BIND_SETTING(b, spawn_facing_right, true);
    BIND_SETTING(b, show_ui, true);
    BIND_SETTING(b, show_hud, true);
    BIND_SETTING(b, primary_name, "");
    BIND_SETTING(b, secondary_name, "");
    BIND_SETTING(b, tertiary_name, "");
    BIND_SETTING(b, zombieAttractive, true);

    // Run-time state that missions, the HUD and the other player parts read and write by name.
    BIND_SETTING(b, alive, true);
    BIND_SETTING(b, gravity, 980.0);
    BIND_SETTING(b, pose, "stand");
    BIND_SETTING(b, facingRight, true);
    BIND_SETTING(b, aimingWhereFacing, true);
    BIND_SETTING(b, canAttack, true);
    BIND_SETTING(b, canJump, true);
    BIND_SETTING(b, barefoot, true);
    BIND_SETTING(b, jump_initial_velocity, -550.0);
    BIND_SETTING(b, jump_ascend_gravity_mult, 0.85);
    BIND_SETTING(b, jump_ascend_damping, 1200.0);
    BIND_SETTING(b, jump_fall_gravity_mult, 1.3);
    BIND_SETTING(b, jump_buffer_time, 0.17);
    BIND_SETTING(b, jump_buffer_timer, 0.0);
    BIND_SETTING(b, primary, Handle<Node>());
    BIND_SETTING(b, secondary, Handle<Node>());
    BIND_SETTING(b, tertiary, Handle<Node>());
    BIND_SETTING(b, weapon, Handle<Node>());
    BIND_SETTING(b, equipped, "");
    BIND_SETTING(b, holding_weapon, false);
    BIND_SETTING(b, aimOn, false);
    BIND_SETTING(b, melee_swing_timer, 0.0);
    BIND_SETTING(b, touch_aiming, false);
    BIND_SETTING(b, touch_position, Vector2());
    BIND_SETTING(b, touch_id, -1);
    BIND_SETTING(b, touch_start_frame, int64_t(0));
    BIND_SETTING(b, mobile_fire_delay_reset, false);
    BIND_SETTING(b, aim_idle_timer, 0.0);
    BIND_SETTING(b, kick_damage, 24);
    BIND_SETTING(b, hit_in_head, false);
    BIND_SETTING(b, hit_in_body, false);
    BIND_SETTING(b, hit_in_leg_left, false);
    BIND_SETTING(b, hit_in_leg_right, false);
    BIND_SETTING(b, hit_in_shin_left, false);
    BIND_SETTING(b, hit_in_shin_right, false);
    BIND_SETTING(b, pulverized, false);
    BIND_SETTING(b, wearingHat, true);
    BIND_SETTING(b, total_bleed, 0.0);
    BIND_SETTING(b, bleed_amount, 0.0);
    BIND_SETTING(b, camPositionFacingRight, 700.0);
    BIND_SETTING(b, camPositionFacingLeft, -400.0);
    BIND_SETTING(b, inventory, engine::Dictionary());
    BIND_SETTING(b, holding_item, false);
    BIND_SETTING(b, item_held, "");
    BIND_SETTING(b, item_held_name, "");
    BIND_SETTING(b, current_item_slot, Handle<Node>());
    BIND_SETTING(b, pickable_nodes, engine::Array());
    // `dead` goes through accessors because its storage is a `HeldCorpse`, which takes the node
    // over with `hold()`, not a plain handle.
    b.property("dead", &Player::get_dead, &Player::set_dead, Variant());

    BIND_SIGNAL(b, player_died);
    BIND_SIGNAL(b, player_respawned);
    BIND_SIGNAL(b, player_jumped);
    BIND_SIGNAL(b, player_healthChanged);
    BIND_SIGNAL(b, player_pickedUpWeapon);
    BIND_SIGNAL(b, player_usedWeapon);
    BIND_SIGNAL(b, weapon_equipped);
    BIND_SIGNAL(b, weapon_unequipped);

    BIND_METHOD(b, process_team);
    BIND_METHOD(b, team_collision);
    BIND_METHOD(b, say, 0.5);
    BIND_METHOD(b, ui_visible);
    BIND_METHOD(b, update_ui);
    BIND_METHOD(b, change_input);
    BIND_METHOD(b, event_jump);
    BIND_METHOD(b, event_stand_to_crouch);
    BIND_METHOD(b, event_stand_to_crouchWalk);
    BIND_METHOD(b, event_crouch_to_stand);
    BIND_METHOD(b, event_crouchWalk_to_stand);
    BIND_METHOD(b, faceRight);
    BIND_METHOD(b, faceLeft);
    BIND_METHOD(b, turnBehind);
    BIND_METHOD(b, set_gravity);
    BIND_METHOD(b, reset_gravity);
    BIND_METHOD(b, rideMode);
    // The remaining methods are registered by these helpers. `handle_action_keys` reaches `drop`,
    // `pickup`, `interact_nearest` and the orders through `call_if_offered`, so a method left
    // unbound makes its key do nothing, with no error.
    bind_weapons(b);
    bind_pickup(b);
    bind_scene_calls(b);
    bind_inventory(b);
    bind_damage(b);
    bind_orders(b);
}


// ---------------------------------------------------------------- lifecycle

void Player::_ready() {
    // A corpse already given through `dead` is kept. Otherwise one is made now, long before death,
    // because `hit_part` marks wounds on it as they happen.
    if (!dead_body)
        set_dead(instantiate_if_present(CORPSE_SCENE));
    // Needs the scene tree, so the member holds 980 until this point.
    gravity = world_gravity();

    Node* ui = hud();
    if (!show_ui)
        if (auto* canvas = ui ? dynamic_cast<engine::CanvasItem*>(ui->get_node_or_null("canvas")) : nullptr)
            canvas->hide();
    if (!show_hud)
        call_if_offered(ui, "toggle_hud", false);

    follow_weapon_reach();
    primary = add_weapon(primary_name, 0, 0);
    secondary = add_weapon(secondary_name, 0, 0);
    tertiary = add_weapon(tertiary_name, 0, 0);
    equip_primary();

    G* g = G::of(this);
    // False without `G` as well as when loading fails; `save_start_health` uses it to decide
    // whether the save file may be written.
    const bool loaded = g && g->loadSaved();
    if (engine::AnimationPlayer* a = anim())
        a->play("stand");
    save_start_health(loaded);
    // Deferred, so it runs after the turn below. With `spawn_facing_right` false, `turnBehind`
    // first moves the camera offset to -400, then `setup_camera` brings it back to 0.
    call_deferred("setup_camera");
    update_ui();
    if (!spawn_facing_right)
        turnBehind();
    // Copied once: a later change to the player's `walkLocked` does not reach the movement node
    // from here.
    if (Movement* m = movement())
        m->walkLocked = walkLocked;
    // `team` is read when the deferred call runs, so a value assigned right after the player
    // enters the scene still counts.
    call_deferred("process_team");
}

void Player::_physics_process(double delta) {
    // The order matters: `aimingWhereFacing` is renewed before the firing code runs, and
    // `jump_and_fall` settles `velocity` before `move_and_slide` spends it.
    const Vector2 at = aim_point();
    const double toward = at.x - get_global_position().x;
    // Compares horizontal position alone. A point straight above the player gives 0, which counts
    // as ahead when facing right but not when facing left.
    aimingWhereFacing = facingRight ? toward >= 0 : toward < 0;
    aim_weapon(at, delta);
    if (is_mobile())
        run_mobile_aim(delta);
    else
        fire_by_mode();
    jump_and_fall(delta);
    move_and_slide();
}

void Player::_input(const engine::InputEvent& event) {
    if (!input)
        return;
    if (!is_mobile()) {
        // Polled on each event, so it follows the release of the button as well as the press.
        aimOn = held("mouse_right");
        // This click serves a held item; weapons are left to `fire_by_mode` in the physics step.
        // `aimingWhereFacing` is the value of the latest step.
        if (event.is_action_pressed("mouse_left") && aimingWhereFacing && holding_item)
            call_if_offered(this, "use_item");
    } else if (auto* drag = dynamic_cast<const engine::InputEventScreenDrag*>(&event);
               drag && touch_aiming && drag->index == touch_id) {
        // The finger that began the aim is the one that moves it; a drag by another finger, say on
        // a movement control, is ignored.
        touch_position = drag->position;
    }
    handle_action_keys(event);
}

void Player::_unhandled_input(const engine::InputEvent& event) {
    // Touches the on-screen controls did not take aim; this runs whatever `input` is, so a
    // finger lifted while input is off still ends the aiming.
    if (is_mobile())
        handle_touch(event);
}

// ---------------------------------------------------------------- body

void Player::process_team() { team_collision(); }

void Player::team_collision() {
    // A different team name leaves the collision set-up as it was. Assigning `team` does not
    // change collisions by itself, so call this again after a switch of sides.
    if (team != "ally" && team != "foe")
        return;
    teams::apply_team(*this, teams::Role::FIGHTER_BODY, team);
    teams::apply_team_listed(*this, area_parts, teams::Role::FIGHTER_PARTS, team);
    // A kick reaches the other side's hit parts.
    if (auto* kick = dynamic_cast<engine::CollisionObject2D*>(get_node_or_null(KICK_HURTBOX)))
        teams::apply_team(*kick, teams::Role::KICK, team);
}

void Player::say(const std::string& text, double decay) {
    call_if_offered(get_node_or_null("speech"), "say", text, decay);
}

void Player::ui_visible(bool shown) { call_if_offered(hud(), "ui_visible", shown); }

void Player::update_ui() {
    if (G* g = G::of(this)) {
        g->get_food_ui();
        g->get_gold_ui();
    }
    if (show_commands)
        call_if_offered(hud(), "show_commands");
}

void Player::set_dead(Node* corpse) { dead_body.hold(corpse); }

// ---------------------------------------------------------------- movement

void Player::change_input(bool what) {
    // The player and its movement node keep separate input flags, so both must change together.
    input = what;
    if (Movement* m = movement())
        m->input = what;
    // Cleared when input comes back as well as when it goes, so no old sideways speed carries on.
    // Vertical speed stays, so a fall continues.
    velocity.x = 0.0;
}

// Records the wish to jump; `jump_and_fall` acts on it at the first step that finds the player on
// the floor. At 60 steps a second, 0.17 s covers 10 steps, so a press shortly before landing still
// counts.
void Player::event_jump() { jump_buffer_timer = jump_buffer_time; }

void Player::event_stand_to_crouch() { stop_and_transition("stand_to_crouch", "crouch"); }
void Player::event_stand_to_crouchWalk() { stop_and_transition("stand_to_crouchWalk", "crouch"); }
void Player::event_crouch_to_stand() { stop_and_transition("crouch_to_stand", "stand"); }
void Player::event_crouchWalk_to_stand() { stop_and_transition("crouchWalk_to_stand", "stand"); }

void Player::faceRight() { face(true); }
void Player::faceLeft() { face(false); }
void Player::turnBehind() { face(!facingRight); }

void Player::set_gravity(double value) { gravity = value; }
// Reads the world's value again, so it does not return to a value set earlier with `set_gravity`.
void Player::reset_gravity() { gravity = world_gravity(); }

void Player::rideMode(bool on) {
    if (auto* leg = dynamic_cast<engine::CanvasItem*>(get_node_or_null(RIDING_LEG)))
        leg->set_visible(!on);
    const char* animation = on ? "riding" : "stand";
    // `anim_play` takes precedence when it is bound; the animation player is driven directly
    // otherwise.
    if (has_method("anim_play"))
        call("anim_play", animation);
    else if (engine::AnimationPlayer* a = anim())
        a->play(animation);
}

// ---------------------------------------------------------------- nodes

Movement* Player::movement() const { return dynamic_cast<Movement*>(get_node_or_null("movement")); }
// Like its neighbours, this looks the node up on each call and may return null, so check the
// result and don't keep it across frames.
engine::AnimationPlayer* Player::anim() const {
    return dynamic_cast<engine::AnimationPlayer*>(get_node_or_null("anim"));
}
Node2D* Player::figure() const { return dynamic_cast<Node2D*>(get_node_or_null(FIGURE)); }
Node* Player::hud() const { return get_node_or_null("ui"); }
Node* Player::weapon_holder() const { return get_node_or_null(WEAPON_HOLDER); }

Vector2 Player::aim_point() const {
    // With no aiming finger down, a mobile device also takes this path, so the aim falls back to
    // the mouse position.
    if (!is_mobile() || !touch_aiming)
        return engine::Viewport::get().get_global_mouse_position();
    const engine::Camera2D* cam = engine::Viewport::get().get_camera();
    // Aiming at the player's own position makes the horizontal distance 0 in `_physics_process`.
    if (!cam)
        return get_global_position();
    const Vector2 half_view = engine::Viewport::get().get_visible_rect().size / 2.0;
    // Converts screen to world: the distance from the middle of the view is divided by the zoom.
    // In a 1280x720 view at zoom 0.75, a touch at (940, 360) lies 300 px right of the middle, so
    // it aims 400 world px right of the camera centre.
    return cam->get_screen_center_position() + (touch_position - half_view) / cam->zoom;
}

// ---------------------------------------------------------------- private

void Player::stop_and_transition(const char* animation, const char* new_pose) {
    velocity.x = 0.0;
    if (engine::AnimationPlayer* a = anim())
        a->play(animation);
    // Changes at once, without waiting for the animation. `hand_over_to_corpse` copies it, so a
    // player killed halfway into a crouch hands over `crouch`.
    pose = new_pose;
}

void Player::face(bool right) {
    facingRight = right;
    // Taking the absolute value first makes repeated calls harmless and keeps the figure's size:
    // -0.8 becomes 0.8 facing right, and 0.8 stays 0.8.
    if (Node2D* body = figure())
        body->scale.x = right ? std::abs(body->scale.x) : -std::abs(body->scale.x);
    // Weapons without a `facing` member are skipped.
    if (Node* drawn = weapon.get(); drawn && drawn->has_member("facing"))
        drawn->set("facing", right ? "right" : "left");
    if (auto* cam = dynamic_cast<engine::Camera2D*>(get_node_or_null("cam")))
        cam->offset.x = right ? camPositionFacingRight : camPositionFacingLeft;
}

void Player::jump_and_fall(double delta) {
    // Counts down before the test below, so a request that runs out in this step no longer jumps.
    if (jump_buffer_timer > 0.0)
        jump_buffer_timer -= delta;
    if (jump_buffer_timer > 0.0 && is_on_floor() && canJump) {
        velocity.y = jump_initial_velocity;
        // Without this the request would outlive the jump and could fire again on the next landing
        // inside the buffer time.
        jump_buffer_timer = 0.0;
        emit_signal("player_jumped");
    }
    // On the step of the jump itself the body has not moved yet, so it still counts as on the
    // floor and leaves with the full -550.
    if (is_on_floor())
        return;
    if (velocity.y < 0.0) {
        // Rising, gravity and damping both brake: 980 * 0.85 + 1200 = 2033 px/s², so a jump from
        // -550 peaks after about 0.27 s, some 74 px up.
        velocity.y += gravity * jump_ascend_gravity_mult * delta;
        // Stops at 0 even when gravity has just pushed the speed past it. From -10 at 60 steps a
        // second, gravity gives about +3.9 and this returns it to 0; the next step falls.
        velocity.y = engine::move_toward(velocity.y, 0.0, jump_ascend_damping * delta);
    } else {
        // Falling is quicker than plain gravity: 980 * 1.3 = 1274 px/s².
        velocity.y += gravity * jump_fall_gravity_mult * delta;
    }
}

void Player::handle_action_keys(const engine::InputEvent& event) {
    for (const auto& [action, order] : ORDER_KEYS)
        if (event.is_action_pressed(action))
            call_if_offered(this, order);
    // From here on the keys are plain ones, so a Ctrl combination can give an order without also
    // switching weapons or kicking.
    if (held("action_ctrl"))
        return;
    if (event.is_action_pressed("action_1"))
        toggle_slot("primary");
    if (event.is_action_pressed("action_2"))
        toggle_slot("secondary");
    if (event.is_action_pressed("action_3"))
        toggle_slot("tertiary");
    // One key, by what is in hand: a weapon is dropped, empty hands pick up, and a held item makes
    // the key do nothing.
    if (event.is_action_pressed("action_q")) {
        if (holding_weapon)
            call_if_offered(this, "drop");
        else if (!holding_item)
            call_if_offered(this, "pickup");
    }
    if (event.is_action_pressed("action_e"))
        call_if_offered(this, "interact_nearest");
    if (event.is_action_pressed("action_space"))
        call_if_offered(this, "event_useMelee");
    if (event.is_action_pressed("action_f"))
        kick_or_execute();
    // The lock is tested here because `camera_mode` does not look at it; `mobile_camera_cycle`
    // below tests it itself.
    if (!camLocked && event.is_action_pressed("arrow_down"))
        call_if_offered(this, "camera_mode", "-");
    if (!camLocked && event.is_action_pressed("arrow_up"))
        call_if_offered(this, "camera_mode", "+");
    if (event.is_action_pressed("action_cam_cycle"))
        call_if_offered(this, "mobile_camera_cycle");
    // The wheel opens on the press and closes on the release, so it shows while the key is down.
    if (event.is_action_pressed("action_t"))
        call_if_offered(hud(), "toggle_wheel", true);
    if (event.is_action_released("action_t"))
        call_if_offered(hud(), "toggle_wheel", false);
}

void Player::handle_touch(const engine::InputEvent& event) {
    const auto* touch = dynamic_cast<const engine::InputEventScreenTouch*>(&event);
    if (!touch)
        return;
    if (touch->pressed) {
        if (touch_id != -1)
            return;  // one finger aims at a time
        touch_id = touch->index;
        touch_aiming = true;
        touch_position = touch->position;
        aimOn = true;
        aim_idle_timer = 0.0;
        // Kept to measure the touch in frames when the finger lifts.
        touch_start_frame = int64_t(get_tree()->get_frame());
        return;
    }
    // Another finger lifting must not end the aim of the one being tracked.
    if (touch->index != touch_id)
        return;
    if (touch_aiming && input) {
        Node* drawn = weapon.get();
        // A touch begun at frame 100 and lifted at 102 is a tap and fires nothing; lifted at 103
        // it can fire.
        const bool long_touch = int64_t(get_tree()->get_frame()) - touch_start_frame > TAP_FRAMES;
        // A held item comes before the weapon and needs neither a long touch nor an aim to the
        // front.
        if (holding_item) {
            call_if_offered(this, "use_item");
        } else if (aimingWhereFacing && canAttack && drawn && drawn->has_method("use") && long_touch) {
            // Set before the shot so that `event_useWeapon` runs with the flag already up.
            mobile_fire_delay_reset = true;
            event_useWeapon();
        }
    }
    // Reached even with `input` off; if `touch_id` kept its old value, later touches would be
    // turned away as second fingers.
    touch_aiming = false;
    touch_id = -1;
    aim_idle_timer = MOBILE_AIM_IDLE;
}

bool Player::is_mobile() const {
    const G* g = G::of(this);
    // Without `G` the player is treated as a desktop one.
    return g && g->is_mobile;
}

double Player::world_gravity() const {
    engine::SceneTree* tree = get_tree();
    return tree ? engine::PhysicsServer::of(tree).world().get_gravity().y : 980.0;
}

void Player::save_start_health(bool loaded) {
    G* g = G::of(this);
    if (!g)
        return;
    // Runs after loading, so the scene's `health` replaces any health that loading put here.
    g->player_health = health;
    // A broken save that could not be kept aside stays untouched rather than overwritten.
    if (!loaded && g->has_save_file()) {
        engine::console::print("The save file could not be read and was kept as it is.");
        return;
    }
    // Reached after a successful load, or when no save file exists yet, in which case this writes
    // the first one.
    g->save();
}

}  // namespace game
