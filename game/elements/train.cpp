/*
 * Drives a rail vehicle along x by moving one current speed toward one target speed on each
 * physics step; sounds, smoke and the panel follow from speed and fuel. The panel handlers write
 * the target and the boiler handler writes the fuel. Each physics step burns fuel, orders a stop
 * when none is left, then moves the body through the physics world. Slower chores share the tree's
 * physics frame count, each with its own period. The engine sound is a three-state machine over
 * fuel, and its fades and the speed-driven volume write to the same players, so either one kills a
 * running fade first.
 */
#include "game/elements/train.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/range.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/ui/interact.h"

namespace game {

namespace {

// The steps between the train's slower chores, counted on the physics steps since the game began.
constexpr uint64_t AUDIO_STATE_EVERY = 31, SMOKE_EVERY = 120, DISTANCE_EVERY = 7, VOLUME_EVERY = 30,
                   FUEL_BAR_EVERY = 28;
constexpr double CRAWL_SPEED = 0.01;        // u/s: slower than this the engine is silent
constexpr double RUNNING_VOLUME_FLOOR = 0.01;  // share of the volume range a running engine keeps at least
constexpr double BRAKE_SPEED = 100.0;       // u/s: a lever to 0 from this speed brakes audibly
constexpr double CHUGG_SPEED = 200.0;       // u/s: a lever up from this speed chugs

// What each kind of fuel gives the boiler; any other item burns for nothing.
constexpr std::pair<const char*, double> BOILER[] = {
    {"fuel_coal", 25.0}, {"wheel", 15.0}, {"fuel_wood", 6.0}, {"aswang_head", 2.0}};

// Indexed by FuelAudio, so the order must stay that of the enum: HIGH, MID, LOW.
constexpr const char* ENGINE_SOUNDS[] = {"sound_engine/high_fuel", "sound_engine/mid_fuel", "sound_engine/low_fuel"};

// True on step 0 and on each multiple of the period: with 28, on steps 0, 28 and 56.
bool every(uint64_t step, uint64_t period) { return step % period == 0; }

}  // namespace

REGISTER_CLASS(Train, "elements/train")

void Train::bind(engine::Binder<Train>& b) {
    BIND_SETTING(b, speed, 0.0);
    BIND_SETTING(b, fuel, 0.0);
    BIND_SETTING(b, fuel_consumption, 0.001);
    BIND_SETTING(b, max_fuel, 100.0);
    BIND_SETTING(b, canBurn, true);
    BIND_SETTING(b, decel, 80.0);
    BIND_SETTING(b, stick_together, engine::Handle<engine::Node2D>());
    BIND_SETTING(b, stick_range, 2000.0);
    BIND_SETTING(b, out_of_bounds, 10000.0);
    BIND_SETTING(b, sound_fade_time, 0.6);
    BIND_SETTING(b, sound_min_db, -50.0);
    BIND_SETTING(b, sound_max_db, 0.0);
    BIND_SETTING(b, sound_mute_db, -80.0);
    BIND_SETTING(b, pre_run_speed, 0.0);
    BIND_SETTING(b, crush_damage, 200.0);
    BIND_SETTING(b, lever_held, false);
    BIND_SETTING(b, target_speed, 0.0);
    BIND_SIGNAL(b, train_accel);
    BIND_SIGNAL(b, train_decel);
    BIND_SIGNAL(b, too_far);
    BIND_SIGNAL(b, out_of_bound);
    BIND_METHOD(b, accelerate);
    BIND_METHOD(b, decelerate);
    BIND_METHOD(b, update_lever);
    BIND_METHOD(b, pre_run);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, _on_go_pressed);
    BIND_METHOD(b, _on_stop_pressed);
    BIND_METHOD(b, _on_honk_pressed);
    BIND_METHOD(b, _on_back_pressed);
    BIND_METHOD(b, _on_speed_drag_ended);
    BIND_METHOD(b, _on_dynamic_interact_interact_activated);
    BIND_METHOD(b, _on_stick_together_timer_timeout);
    BIND_METHOD(b, _on_too_far);
    BIND_METHOD(b, _on_kill_hitbox_body_shape_entered);
    BIND_METHOD(b, _on_can_jump_body_shape_entered);
    BIND_METHOD(b, _on_can_jump_body_shape_exited);
    BIND_METHOD(b, _on_boiler_body_shape_entered);
}

// ---------------------------------------------------------------- lifecycle

void Train::_ready() {
    if (pre_run_speed > 0.0)
        pre_run(pre_run_speed);
    // Only a train with a node to keep near has a distance to check, so the timer is not started
    // here for the others.
    if (stick_together)
        if (auto* timer = get_node_as<engine::Timer>("stick_together_timer"))
            timer->start();
    if (auto* wheel = get_node_as<engine::AnimationPlayer>("wheel"))
        wheel->play("run");
    start_engine_sounds();
}

void Train::_physics_process(double delta) {
    const uint64_t step = get_tree()->get_physics_frame();
    // Fuel burns only while a target is set and the train moves, so coasting to a stop costs
    // nothing. At the default consumption, 500 u/s burns 0.001 * 500 = 0.5 a second, and 100 fuel
    // lasts 200 s.
    if (target_speed > 0.0 && speed > 0.0 && fuel > 0.0) {
        fuel = std::max(0.0, fuel - fuel_consumption * speed * delta);
        if (every(step, AUDIO_STATE_EVERY))
            update_fuel_audio();
    }
    // Comes before the move, so the step that burns the last fuel already slows the train. Because
    // decelerate sets the target to 0, the condition is false on the next step, and the signal and
    // the brake sound do not repeat.
    if (fuel <= 0.0 && target_speed > 0.0)
        decelerate();
    run_step(delta);
    // The animation was started in _ready and from here on only its rate changes: 250 u/s plays it
    // at half rate, and from 1000 u/s up it stays at double.
    if (auto* wheel = get_node_as<engine::AnimationPlayer>("wheel"))
        wheel->speed_scale = speed == 0.0 ? 0.0 : std::clamp(speed / TOP_SPEED, 0.0, 2.0);
    if (every(step, SMOKE_EVERY))
        if (auto* smoke = get_node_as<engine::CPUParticles2D>("smoke")) {
            // The particle setting gates only the start: smoke that is already on goes off when
            // the train stands, not when the setting changes.
            const G* g = G::of(this);
            if (speed > 0.0 && !smoke->is_emitting() && g && g->particles)
                smoke->set_emitting(true);
            else if (speed == 0.0 && smoke->is_emitting())
                smoke->set_emitting(false);
        }
    if (every(step, DISTANCE_EVERY))
        if (auto* number = get_node_as<engine::Label>("canvas/number"))
            number->set_text(std::to_string(distance_at(get_global_position().x)));
    if (every(step, VOLUME_EVERY))
        volume_by_speed();
}

// Refreshes the bar only while the panel shows. The value would be stale on opening, which is why
// show_panel fills the bar itself.
void Train::_process(double) {
    auto* canvas = get_node_as<engine::CanvasLayer>("canvas");
    if (canvas && canvas->visible && every(get_tree()->get_physics_frame(), FUEL_BAR_EVERY))
        if (auto* bar = get_node_as<engine::Range>("canvas/fuel"))
            bar->set_value(fuel);
}

// ---------------------------------------------------------------- driving

void Train::accelerate() {
    // An empty boiler refuses the order. If a target were set anyway, the next physics step would
    // cancel it through decelerate, with a brake sound.
    if (fuel <= 0.0)
        return;
    target_speed = TOP_SPEED;
    emit_signal("train_accel");
}

// Drops only the target; run_step then takes the speed down. From 500 u/s at the default decel of
// 80 the train needs 6.25 s to stand.
void Train::decelerate() {
    target_speed = 0.0;
    emit_signal("train_decel");
    set_lever(0.0);
    play("brake");
}

void Train::update_lever() { set_lever(target_speed); }

// With speed and target equal, run_step has nothing to ramp. Fuel must be above 0, or the first
// physics step calls decelerate.
void Train::pre_run(double to_speed) {
    speed = target_speed = to_speed;
    set_lever(to_speed);
}

double Train::fuel_value(const std::string& item_name) {
    for (const auto& [name, value] : BOILER)
        if (item_name == name)
            return value;
    return 0.0;
}

// The cast drops the fraction toward 0: x = 399 gives 9, and x = -39 gives 0.
int64_t Train::distance_at(double x) { return int64_t(x / DISTANCE_UNIT); }

// ---------------------------------------------------------------- the panel

void Train::show_interact_ui() { show_interact_prompt(this, true); }
void Train::hide_interact_ui() { show_interact_prompt(this, false); }

// Toggles the panel, so the same interaction opens and closes it. The prompt is hidden in both
// cases.
void Train::interacted() {
    auto* canvas = get_node_as<engine::CanvasLayer>("canvas");
    show_panel(canvas && !canvas->visible);
    show_interact_prompt(this, false);
}

// The lever has to follow separately, since accelerate changes only the target. When accelerate
// refuses, the lever goes to the old target.
void Train::_on_go_pressed() {
    accelerate();
    update_lever();
}

void Train::_on_stop_pressed() {
    decelerate();
    update_lever();
}

void Train::_on_honk_pressed() { play("horn"); }
void Train::_on_back_pressed() { show_panel(false); }

void Train::_on_speed_drag_ended(bool) {
    // The drag has already moved the lever, so it is put back on the target, which has not
    // changed.
    if (lever_held) {
        toast("Gen. Quintavel is in control.");
        update_lever();
        return;
    }
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play("clean");
    auto* lever = get_node_as<engine::Range>("canvas/speed");
    // Without fuel, or without a lever to read, the order counts as a stop, and the lever drops to
    // 0 to show it.
    if (fuel <= 0.0 || !lever) {
        target_speed = 0.0;
        set_lever(0.0);
    } else {
        target_speed = lever->get_value();
    }
    // The new target is compared with the present speed, and the first match wins. At 300 u/s a
    // lever to 0 brakes, to 200 hisses and to 400 chugs. At 50 u/s a lever to 0 hisses, being
    // under BRAKE_SPEED, and one to 400 makes no sound.
    if (target_speed <= 0.0 && speed >= BRAKE_SPEED)
        play("brake");
    else if (target_speed < speed)
        play("steam_hiss");
    else if (target_speed > speed && speed >= CHUGG_SPEED)
        play("piston_chugg");
}

void Train::_on_dynamic_interact_interact_activated() {
    auto* hop = get_node_as<engine::Node2D>("hop");
    if (!hop || !get_tree())
        return;
    // The group alone does not decide who is moved: members with another name stay where they are.
    for (engine::Node* member : get_tree()->get_nodes_in_group("player"))
        if (auto* boarder = dynamic_cast<engine::Node2D*>(member); boarder && boarder->get_name() == "player")
            boarder->set_global_position(hop->get_global_position());
}

// ---------------------------------------------------------------- keeping near

void Train::_on_stick_together_timer_timeout() {
    if (!stick_together)
        return;
    // Only the distance along x counts, on either side. With the default ranges, 5000 raises
    // too_far alone, and 12000 raises too_far and then out_of_bound.
    const double d = std::abs(get_global_position().x - stick_together->get_global_position().x);
    if (d > stick_range)
        emit_signal("too_far");
    if (d > out_of_bounds)
        emit_signal("out_of_bound");
}

void Train::_on_too_far() {
    // Once the train stands, further calls bring neither the brake sound nor the message again.
    if (speed <= 0.0)
        return;
    decelerate();
    toast("Train had stopped.");
}

// ---------------------------------------------------------------- the areas

void Train::_on_kill_hitbox_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // Speed alone decides, not fuel or target: a train coasting to a stop still crushes until it
    // falls below CRUSH_SPEED.
    if (speed >= CRUSH_SPEED)
        call_if_offered(body, "damage_by_artillery", {crush_damage});
}

void Train::_on_can_jump_body_shape_entered(int64_t, engine::Node* body, int, int) {
    auto* rider = dynamic_cast<engine::CanvasItem*>(body);
    // The test reads the count from before the increment, 0 for a body not yet in the map. A body
    // with two shapes is changed by the first, and the second only raises the count to 2.
    if (!rider || deck_shapes[rider->get_instance_id()]++ > 0)
        return;
    rider->z_index = DECK_DRAW_ORDER;
    if (rider->is_in_group("player") && rider->has_member("canJump"))
        rider->set("canJump", false);
}

void Train::_on_can_jump_body_shape_exited(int64_t, engine::Node* body, int, int) {
    auto* rider = dynamic_cast<engine::CanvasItem*>(body);
    if (!rider)
        return;
    // An exit without a counted entry is ignored. With two shapes on the deck, the first exit
    // leaves 1 and returns; the second reaches 0 and lets the rider go.
    auto shapes = deck_shapes.find(rider->get_instance_id());
    if (shapes == deck_shapes.end() || --shapes->second > 0)
        return;
    deck_shapes.erase(shapes);
    rider->z_index = 0;
    if (rider->is_in_group("player") && rider->has_member("canJump"))
        rider->set("canJump", true);
}

void Train::_on_boiler_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // While canBurn is false the item is left as it is: it stays in its group and is not freed.
    if (!canBurn || !body || !body->is_in_group("fuel") || !body->has_member("item_name"))
        return;
    body->remove_from_group("fuel");  // burnt once, however many of its shapes come in
    // Capped at max_fuel: 90 plus a coal's 25 gives 100 at the default, and the rest is lost.
    fuel = std::min(max_fuel, fuel + fuel_value(body->get("item_name").to_string()));
    play("fire_blast");
    if (const G* g = G::of(this); g && g->particles) {
        start_particles("baga");
        start_particles("baga_long");
    }
    body->queue_free();
    update_fuel_audio();
}

// ---------------------------------------------------------------- helpers

void Train::run_step(double delta) {
    // One rate serves speeding up and slowing down. The speed lands on the target without passing
    // it, so the tests for exactly 0.0 elsewhere hold once the train stands.
    speed = engine::move_toward(speed, target_speed, decel * delta);
    if (speed == 0.0)
        return;
    engine::PhysicsWorld* world = physics_world();
    if (!world)
        return;
    sync_to_world();
    // The origin is read back from the world because a collision can cut the motion short of speed
    // * delta.
    world->move_and_collide(body_id(), engine::Vector2(speed * delta, 0.0));
    moved_to(world->get_transform(body_id()).origin);
}

void Train::play(const char* sound) {
    if (auto* player = get_node_as<engine::AudioStreamPlayer2D>(sound))
        player->play(0.0);
}

void Train::show_panel(bool shown) {
    if (auto* canvas = get_node_as<engine::CanvasLayer>("canvas"))
        canvas->visible = shown;
    if (auto* bar = get_node_as<engine::Range>("canvas/fuel"); bar && shown)
        bar->set_value(fuel);
}

// Set without a signal, so that moving the lever from code is not announced as a change of its
// value.
void Train::set_lever(double value) {
    if (auto* lever = get_node_as<engine::Range>("canvas/speed"))
        lever->set_value_no_signal(value);
}

void Train::toast(const std::string& text) {
    if (G* g = G::of(this))
        g->message(text);
}

void Train::start_particles(const char* name) {
    if (auto* particles = get_node_as<engine::CPUParticles2D>(name))
        particles->restart();
}

engine::AudioStreamPlayer2D* Train::engine_sound(FuelAudio which) {
    return get_node_as<engine::AudioStreamPlayer2D>(ENGINE_SOUNDS[int(which)]);
}

// Maps speed to decibels along a straight line, with low as the smallest share. At the defaults
// 250 u/s gives -25 dB, and a low of 0.01 gives at least -49.5 dB.
double Train::running_db(double low) const {
    return engine::lerp(sound_min_db, sound_max_db, std::clamp(speed / TOP_SPEED, low, 1.0));
}

void Train::start_engine_sounds() {
    // All the engine sounds start together, muted; a later switch only moves volumes and starts no
    // player.
    for (FuelAudio which : {FuelAudio::HIGH, FuelAudio::MID, FuelAudio::LOW})
        if (auto* sound = engine_sound(which)) {
            sound->volume_db = sound_mute_db;
            sound->play(0.0);
        }
    // With no earlier state to hold on to, fuel between the two entry thresholds starts as MID, 72
    // included.
    switch_engine_sound(fuel >= HIGH_FUEL_IN ? FuelAudio::HIGH : fuel <= LOW_FUEL_IN ? FuelAudio::LOW : FuelAudio::MID);
}

void Train::switch_engine_sound(FuelAudio to) {
    fuel_audio = to;
    for (FuelAudio which : {FuelAudio::HIGH, FuelAudio::MID, FuelAudio::LOW}) {
        std::shared_ptr<engine::Tween>& fade = fades[int(which)];
        // Two tweens on one volume_db would pull it toward different values, so the old one ends
        // before the new one is made.
        if (fade)
            fade->kill();
        engine::AudioStreamPlayer2D* sound = engine_sound(which);
        if (!sound) {
            fade.reset();
            continue;
        }
        fade = create_tween();
        fade->tween_property(sound, "volume_db", which == to ? running_db(0.0) : sound_mute_db, sound_fade_time);
    }
}

// Entry and exit thresholds differ so that fuel near a limit does not flip the sound: at 72, HIGH
// stays HIGH and MID stays MID. One call moves at most one state, so LOW with 77 fuel becomes MID
// now and HIGH on the next call.
void Train::update_fuel_audio() {
    FuelAudio next = fuel_audio;
    switch (fuel_audio) {
        case FuelAudio::HIGH: next = fuel <= HIGH_FUEL_OUT ? FuelAudio::MID : next; break;
        case FuelAudio::MID:
            next = fuel >= HIGH_FUEL_IN ? FuelAudio::HIGH : fuel <= LOW_FUEL_IN ? FuelAudio::LOW : next;
            break;
        case FuelAudio::LOW: next = fuel >= LOW_FUEL_OUT ? FuelAudio::MID : next; break;
    }
    if (next != fuel_audio)
        switch_engine_sound(next);
}

void Train::volume_by_speed() {
    engine::AudioStreamPlayer2D* sound = engine_sound(fuel_audio);
    if (!sound)
        return;
    // A fade still running would overwrite the volume set below. Only the current sound's fade is
    // cut; the others go on to mute.
    if (auto& fade = fades[int(fuel_audio)])
        fade->kill();
    // At a crawl running_db would still give about sound_min_db, so a standing engine gets the
    // mute level instead.
    sound->volume_db = speed <= CRAWL_SPEED ? sound_mute_db : running_db(RUNNING_VOLUME_FLOOR);
}

}  // namespace game
