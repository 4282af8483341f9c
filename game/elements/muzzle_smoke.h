#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"

namespace game {

/// A cloud of powder smoke left at a muzzle: shot out along the muzzle, it slows, drifts and
/// rises ("move"), swells ("expand"), then grows further while it fades away ("fade") and is
/// removed. It acts on every n-th frame only and draws through its sprite's soft-disc material.
class MuzzleSmoke : public engine::Node2D {
    GCLASS(MuzzleSmoke, engine::Node2D)

public:
    double lifetime = 3.0;       // s: time scale of the expansion
    double fade_lifetime = 8.0;  // s
    double fade_start_ratio = 0.02;
    double start_radius_uv = 0.116;
    double end_radius = 300.0;
    double fade_radius = 1000.0;
    double initial_speed = 500.0;  // units per second
    double drag = 3.0;
    double drift_strength = 1.0;
    double move_time_min = 2.0;  // s
    double move_time_max = 2.5;  // s
    double initial_alpha = 1.0;
    double ember_cutoff_ratio = 0.3;
    int update_every_n_frames = 3;

    std::string phase = "move";
    double time = 0.0;
    double fade_time = 0.0;
    double move_time = 0.0;

    /// Whether fewer than `max_count` puffs exist in `tree` (true without a tree).
    static bool can_spawn_in(engine::SceneTree* tree, int max_count);
    /// Ease-out of the expansion: 1 - (1 - x)^(1 / 0.15).
    static double ease_out(double x);
    /// The wavering of the drift: 0.5 sin(10 t + seed) + 0.5 sin(3.3 t + 2 seed).
    static double noise(double seed, double t);

    bool can_spawn(int max_count);
    double current_radius() const { return radius; }
    double alpha_mult() const { return alpha; }
    bool embers_emitting() const;

    MuzzleSmoke();
    void _ready() override;

    static void bind(engine::Binder<MuzzleSmoke>& b);

protected:
    /// The puff moves and fades in the engine's own pass, ahead of its embers (a child there), so
    /// the embers leave from where the puff is this frame and stop in the frame it stops them.
    void _internal_process(double delta) override;

private:
    engine::Vector2 direction;
    engine::Vector2 velocity;
    double angular_speed = 0.0;
    double seed1 = 0.0, seed2 = 0.0;
    double fade_start_radius = 0.0;
    bool embers_stopped = false;
    bool shown = false;
    int frame_count = 0;
    double inverse_width = 0.0;  // 1 / the texture's width; 0 without a texture
    double radius = 0.0;
    double alpha = 1.0;

    void start_embers();
    void stop_embers();
    void show_disc();
    void set_disc(double new_radius, double new_alpha);
    void step_move(double h);
    void step_expand(double h);
    void step_fade(double h);
    double turn_toward(double limit, double rate, double h);
    double disc_radius(double size) const { return size * inverse_width * 0.5; }
};

}  // namespace game
