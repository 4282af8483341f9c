/*
 * Simulates and draws particles held in a fixed set of slots, one per unit of amount. Each
 * processing step first ages and moves the live particles, then fills the slots whose turn in the
 * cycle has come, and lastly checks whether a one-shot run is over. Drawing only reads the slots.
 * One switch, shared by all emitters, stops new particles and clears live ones while the cycles
 * keep running.
 */
#include "engine/render/cpu_particles_2d.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/render/canvas.h"
#include "engine/render/pictures.h"

namespace engine {

REGISTER_CLASS(CPUParticles2D, "CPUParticles2D")

namespace {

bool particles_enabled = true;
uint64_t emitters_made = 0;  // seeds each emitter differently, the same way every run

/// The value at `t` (0..1) of values spread evenly over [0, 1]; `fallback` when there are none.
template <class T>
T sample(const std::vector<T>& values, double t, T fallback) {
    if (values.empty()) return fallback;
    if (values.size() == 1) return values[0];
    // Interpolates between neighbours: for values 0, 1, 0 and t 0.25, x is 0.5 and the result 0.5.
    // Capping i at the last pair lets t 1 reach the final value without reading past the end.
    const double x = std::clamp(t, 0.0, 1.0) * double(values.size() - 1);
    const size_t i = std::min(size_t(x), values.size() - 2);
    return values[i] * (1.0 - (x - i)) + values[i + 1] * (x - i);
}

}  // namespace

void set_particles_enabled(bool enabled) { particles_enabled = enabled; }
bool are_particles_enabled() { return particles_enabled; }

void CPUParticles2D::bind(Binder<CPUParticles2D>& b) {
    b.property("emitting", &CPUParticles2D::is_emitting, &CPUParticles2D::set_emitting, true);
    BIND_SETTING(b, amount, 8);
    BIND_SETTING(b, lifetime, 1.0);
    BIND_SETTING(b, one_shot, false);
    BIND_SETTING(b, explosiveness, 0.0);
    BIND_SETTING(b, speed_scale, 1.0);
    BIND_SETTING(b, local_coords, false);
    BIND_SETTING(b, texture, "");
    BIND_SETTING(b, direction, Vector2(1, 0));
    BIND_SETTING(b, spread, 45.0);
    BIND_SETTING(b, gravity, Vector2(0, 980));
    BIND_SETTING(b, initial_velocity_min, 0.0);
    BIND_SETTING(b, initial_velocity_max, 0.0);
    BIND_SETTING(b, emission_sphere_radius, 0.0);
    BIND_SETTING(b, scale_amount_min, 1.0);
    BIND_SETTING(b, scale_amount_max, 1.0);
    BIND_SETTING(b, scale_amount_curve, std::vector<double>());
    BIND_SETTING(b, color, Color());
    BIND_SETTING(b, color_ramp, std::vector<Color>());
    BIND_METHOD(b, restart);
    BIND_METHOD(b, get_live_count);
    BIND_SIGNAL(b, finished);
}

CPUParticles2D::CPUParticles2D() {
    // Counting up before multiplying keeps the first emitter's seed from being zero.
    random.seed(++emitters_made * 0x9e3779b97f4a7c15ull);
    set_process_internal(true);
}

void CPUParticles2D::set_emitting(bool on) {
    // A looping emitter switched off and on goes on from where its cycle stopped. Live particles
    // are kept, unlike in restart.
    if (on && !emitting && (cycle_over || one_shot)) {
        cycle_time = 0.0;  // a one-shot emitter switched on again plays a new cycle
        cycle_over = false;
    }
    emitting = on;
}

void CPUParticles2D::restart() {
    for (Particle& p : particles) p.alive = false;
    cycle_time = 0.0;
    cycle_over = false;
    emitting = true;
}

int CPUParticles2D::get_live_count() const {
    return int(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return p.alive; }));
}

void CPUParticles2D::_internal_process(double delta) {
    const double dt = delta * speed_scale;
    // A smaller amount drops the slots at the end along with their particles; new slots start out
    // dead.
    particles.resize(size_t(std::max(amount, 0)));
    for (Particle& p : particles) {
        if (!p.alive) continue;
        p.alive = particles_enabled;  // switching particles off clears the ones in flight
        p.age += dt;
        p.alive = p.alive && p.age < lifetime;
        // Velocity changes before position: from rest, with gravity 980 and dt 0.1, the velocity
        // becomes 98 and the particle moves 9.8.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs after the movement above, so new particles are first drawn where they were spawned.
    if (emitting && !cycle_over) {
        const double from = cycle_time;
        cycle_time += dt;
        emit_due(from, cycle_time);
        if (cycle_time >= lifetime) finish_cycle();
    }
    if (cycle_over && emitting && get_live_count() == 0) {
        // Cleared before the signal so that a handler may start the emitter again without being
        // overruled. Switching emitting off by hand earlier means no signal is sent.
        emitting = false;
        emit_signal("finished");
    }
}

void CPUParticles2D::emit_due(double from, double to) {
    if (!particles_enabled || lifetime <= 0) return;
    // Slots are spread evenly over this span: amount 4, lifetime 2 and explosiveness 0.5 give 0,
    // 0.25, 0.5 and 0.75. At explosiveness 1 they are all due at 0.
    const double span = lifetime * (1.0 - std::clamp(explosiveness, 0.0, 1.0));
    for (size_t i = 0; i < particles.size(); ++i) {
        const double at = span * double(i) / double(particles.size());
        // The end is excluded because the next step begins there; otherwise a slot could be filled
        // twice.
        if (at >= from && at < to) spawn(particles[i]);
    }
}

void CPUParticles2D::finish_cycle() {
    if (one_shot) {
        cycle_over = true;
        return;
    }
    // Keeps the overshoot: with lifetime 1, a cycle_time of 1.05 becomes 0.05. The slots due in
    // that stretch are emitted now, since the next step starts after them and would miss slot 0.
    cycle_time -= lifetime;
    emit_due(0.0, cycle_time);
}

void CPUParticles2D::spawn(Particle& p) {
    // Global particles take the emitter's transform once, at birth, and do not follow it
    // afterwards.
    const Transform2D frame = local_coords ? Transform2D() : get_global_transform();
    const double angle = direction.angle() + deg_to_rad(random.randf_range(-spread, spread));
    const double speed = random.randf_range(initial_velocity_min, initial_velocity_max);
    // The distance is drawn evenly along the radius, so particles are denser near the centre.
    const Vector2 start = Vector2::from_angle(random.randf_range(0, TAU)) * (emission_sphere_radius * random.randf());
    p.position = frame.xform(start);
    // basis_xform leaves out the translation, which must not affect a velocity.
    p.velocity = frame.basis_xform(Vector2::from_angle(angle) * speed);
    p.scale = random.randf_range(scale_amount_min, scale_amount_max);
    p.age = 0.0;
    p.alive = true;
}

void CPUParticles2D::_draw(Canvas& canvas) {
    const Picture picture = texture.empty() ? nullptr : pictures::get(texture);
    // The canvas expects points in the item's space, so global positions are converted back with
    // the emitter's present transform.
    const Transform2D to_local = local_coords ? Transform2D() : get_global_transform().affine_inverse();
    for (const Particle& p : particles) {
        if (!p.alive) continue;
        const double life = lifetime > 0 ? p.age / lifetime : 1.0;
        const double scale = p.scale * sample(scale_amount_curve, life, 1.0);
        const Color c = color * sample(color_ramp, life, Color());
        const Vector2 at = to_local.xform(p.position);
        // Centred on the particle: a 16x16 picture with scale 0.5 and curve value 0.5 is drawn
        // 4x4.
        const Vector2 size = (picture ? picture->get_size() : Vector2(1, 1)) * scale;
        if (picture)
            canvas.draw_texture_rect(picture, Rect2(at - size * 0.5, size), c);
        else
            canvas.draw_rect(Rect2(at - size * 0.5, size), c);
    }
}

}  // namespace engine
