#pragma once

#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/node2d.h"

namespace engine {

/// The game's particle switch: while off, no emitter anywhere shows a particle (one-shot
/// emitters still finish on time).
void set_particles_enabled(bool enabled);
bool are_particles_enabled();

/// Particles simulated on the CPU: `amount` of them per `lifetime`, spread over the cycle or all
/// at once (`explosiveness` 1), shot along `direction` within `spread` degrees, falling by
/// `gravity`; each scaled and coloured over its life by the curve and ramp (values spread evenly
/// from birth to death). A one-shot emitter stops after one cycle and reports `finished` when its
/// last particle is gone.
class CPUParticles2D : public Node2D {
    GCLASS(CPUParticles2D, Node2D)
public:
    static void bind(Binder<CPUParticles2D>& b);
    CPUParticles2D();

    bool emitting = true;
    int amount = 8;
    double lifetime = 1.0;  // s
    bool one_shot = false;
    double explosiveness = 0.0;
    double speed_scale = 1.0;
    bool local_coords = false;
    std::string texture;  // empty: square particles of `scale` pixels
    Vector2 direction{1, 0};
    double spread = 45.0;  // degrees either side
    Vector2 gravity{0, 980};
    double initial_velocity_min = 0.0, initial_velocity_max = 0.0;
    double emission_sphere_radius = 0.0;
    double scale_amount_min = 1.0, scale_amount_max = 1.0;
    std::vector<double> scale_amount_curve;  // multiplies the scale from birth to death
    Color color;
    std::vector<Color> color_ramp;           // multiplies the colour from birth to death

    void set_emitting(bool on);
    bool is_emitting() const { return emitting; }
    /// Clears the particles and starts a new cycle.
    void restart();
    /// Particles alive now.
    int get_live_count() const;

    void _draw(Canvas& canvas) override;

protected:
    void _internal_process(double delta) override;

private:
    struct Particle {
        Vector2 position, velocity;  // global unless local_coords
        double age = 0, scale = 1;
        bool alive = false;
    };
    void spawn(Particle& p);
    void emit_due(double from, double to);
    void finish_cycle();

    std::vector<Particle> particles;
    double cycle_time = 0.0;
    bool cycle_over = false;  // a one-shot cycle has emitted everything
    Rng random;
};

}  // namespace engine
