#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/physics/animatable_body_2d.h"

namespace engine {
class AudioStreamPlayer2D;
class Tween;
}  // namespace engine

namespace game {

/// The locomotive `elements/train`: it runs on the fuel thrown into its `boiler`, burning it by
/// speed, and is driven from the panel its prompt opens (go, stop, horn, the speed lever, the fuel
/// bar, the distance run). It crushes who steps in front of it at speed, hides who stands on its
/// deck and keeps the player there from jumping, and stops when it runs too far from the node it
/// must keep near. `elements/armored_train` is the same machine, started at speed, whose lever a
/// general holds.
class Train : public engine::AnimatableBody2D {
    GCLASS(Train, engine::AnimatableBody2D)

public:
    static constexpr double TOP_SPEED = 500.0;        // u/s: the go button's target, full volume
    static constexpr double CRUSH_SPEED = 20.0;       // u/s: slower than this, nobody is struck
    static constexpr double DISTANCE_UNIT = 40.0;     // u: one step of the distance counter
    static constexpr double HIGH_FUEL_IN = 75.0, HIGH_FUEL_OUT = 70.0;  // the engine sound's hysteresis
    static constexpr double LOW_FUEL_IN = 5.0, LOW_FUEL_OUT = 8.0;
    static constexpr int DECK_DRAW_ORDER = -50;

    enum class FuelAudio { HIGH, MID, LOW };

    double speed = 0.0;  // u/s, to the right
    double fuel = 0.0;
    double fuel_consumption = 0.001;  // fuel per unit of speed per second
    double max_fuel = 100.0;
    bool canBurn = true;
    double decel = 80.0;  // u/s² both ways
    engine::Handle<engine::Node2D> stick_together;
    double stick_range = 2000.0;
    double out_of_bounds = 10000.0;
    double sound_fade_time = 0.6;  // s
    double sound_min_db = -50.0, sound_max_db = 0.0, sound_mute_db = -80.0;
    // What makes the armoured train: its start speed (0: at rest), its crush and its locked lever.
    double pre_run_speed = 0.0;
    double crush_damage = 200.0;
    bool lever_held = false;

    double target_speed = 0.0;
    FuelAudio fuel_audio = FuelAudio::MID;

    void _ready() override;
    void _physics_process(double delta) override;
    void _process(double delta) override;

    void accelerate();
    void decelerate();
    void update_lever();
    /// Speed and target become `to_speed` at once (the armoured train starts so).
    void pre_run(double to_speed);
    /// The fuel a boiler gets from an item of this name.
    static double fuel_value(const std::string& item_name);
    /// The figure the distance counter shows at `x`.
    static int64_t distance_at(double x);
    /// The engine sound follows the fuel, with some give either way.
    void update_fuel_audio();
    /// The running engine sound's volume follows the speed at once.
    void volume_by_speed();

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();

    void _on_go_pressed();
    void _on_stop_pressed();
    void _on_honk_pressed();
    void _on_back_pressed();
    void _on_speed_drag_ended(bool value_changed);
    void _on_dynamic_interact_interact_activated();
    void _on_stick_together_timer_timeout();
    void _on_too_far();
    void _on_kill_hitbox_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                            int local_shape_index);
    void _on_can_jump_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                         int local_shape_index);
    void _on_can_jump_body_shape_exited(int64_t body_rid, engine::Node* body, int body_shape_index,
                                        int local_shape_index);
    void _on_boiler_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                       int local_shape_index);

    static void bind(engine::Binder<Train>& b);

private:
    std::map<engine::ObjectID, int> deck_shapes;  // shapes of each body on the deck
    std::shared_ptr<engine::Tween> fades[3];      // one per engine sound

    void play(const char* sound);
    void show_panel(bool shown);
    void set_lever(double value);
    void toast(const std::string& text);
    void start_particles(const char* name);
    engine::AudioStreamPlayer2D* engine_sound(FuelAudio which);
    double running_db(double low) const;
    void start_engine_sounds();
    void switch_engine_sound(FuelAudio to);
    void run_step(double delta);
};

}  // namespace game
