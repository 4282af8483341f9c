#include "game/elements/movement.h"

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/player.h"

namespace game {

namespace {

constexpr double WALK_DIVISOR = 3.0;         // walking is a third of the run speed
constexpr double CROUCH_WALK_DIVISOR = 3.5;  // crouch-walking a little slower still

bool held(const char* action) { return engine::Input::get().is_action_pressed(action); }

}  // namespace

REGISTER_CLASS(Movement, "elements/movement")

void Movement::bind(engine::Binder<Movement>& b) {
    BIND_SETTING(b, me, engine::Handle<Player>());
    BIND_SETTING(b, input, true);
    BIND_SETTING(b, walking, false);
    BIND_SETTING(b, crouching, false);
    BIND_SETTING(b, walkLocked, false);
    BIND_METHOD(b, resume_held_movement);
}

void Movement::_input(const engine::InputEvent& event) {
    Player* body = me.get();
    if (!body || !listening())
        return;
    if (walk_key(event))
        walking = walkLocked || !walking;
    if (held("action_up")) {
        if (crouching)
            body->event_crouch_to_stand();
        else if (body->is_on_floor())
            body->event_jump();
    }
    if (held("action_down")) {
        // The crouch key toggles on its press only: re-read on every event while held (key
        // repeats, pointer motion), it would bob the player up and down.
        if (event.is_action_pressed("action_down"))
            stand_or_crouch(*body);
        return;  // no walking while the crouch key is down
    }
    apply_direction(*body);
    stop_on_release(*body, event);
}

void Movement::_physics_process(double) {
    const uint64_t step = get_tree()->get_physics_frame();
    if (last_step != 0 && step > last_step + 1)
        catch_up_after_pause();
    last_step = step;
}

// The events of a pause never reach this node (a key let go then would leave the player running
// on): on its first step after one, it takes the direction keys as they are now.
void Movement::catch_up_after_pause() {
    Player* body = me.get();
    if (!body || !listening() || held("action_down"))
        return;
    if (held("action_left") || held("action_right"))
        apply_direction(*body);
    else if (body->velocity.x != 0.0)
        stop(*body);
}

void Movement::resume_held_movement() {
    if (Player* body = me.get(); body && listening())
        apply_direction(*body);
}

bool Movement::walk_key(const engine::InputEvent& event) const { return event.is_action_pressed("action_alt"); }

bool Movement::listening() const { return input && !held("action_ctrl"); }

void Movement::stand_or_crouch(Player& body) {
    const bool direction = held("action_left") || held("action_right");
    if (crouching) {
        if (direction)
            body.event_crouchWalk_to_stand();
        else
            body.event_crouch_to_stand();
    } else if (direction) {
        body.event_stand_to_crouchWalk();
    } else {
        body.event_stand_to_crouch();
    }
}

void Movement::apply_direction(Player& body) {
    if (held("action_left"))
        move(body, -1.0);  // left wins when both are held
    else if (held("action_right"))
        move(body, 1.0);
}

void Movement::move(Player& body, double sign) {
    if (sign < 0 && body.facingRight)
        body.faceLeft();
    else if (sign > 0 && !body.facingRight)
        body.faceRight();
    engine::AnimationPlayer* anim = body.anim();
    const char* animation = "run";
    double speed = body.speed;
    if (crouching) {
        speed /= CROUCH_WALK_DIVISOR;
        animation = "crouchWalk";
        body.pose = "crouching";
    } else if (walking || walkLocked) {
        speed /= WALK_DIVISOR;
        animation = "walk";
    }
    body.velocity.x = sign * speed;
    if (anim)
        anim->play(animation);
}

void Movement::stop_on_release(Player& body, const engine::InputEvent& event) {
    const bool left_let_go = event.is_action_released("action_left") && !held("action_right");
    const bool right_let_go = event.is_action_released("action_right") && !held("action_left");
    if (left_let_go || right_let_go)
        stop(body);
}

void Movement::stop(Player& body) {
    body.velocity.x = 0.0;
    if (engine::AnimationPlayer* anim = body.anim())
        anim->play(crouching ? "crouchWalk_to_crouch" : "stand");
}

}  // namespace game
