/*
 * Drives one smoke puff through three phases held in the string `phase`. _ready rolls the random
 * values and starts the embers, the first processed frame reveals the disc, and after that one
 * step runs every update_every_n_frames frames, covering the skipped time as well. Each step moves
 * the node, reshapes the disc or both, and decides itself when the next phase begins. Size and
 * opacity go through set_disc, which keeps them and hands them to the sprite's shader. The end of
 * the move phase resets both clocks, `time` and `fade_time`, and the last fade step frees the
 * node.
 */
#include "game/elements/muzzle_smoke.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/script/g.h"

namespace game {

namespace {

constexpr int DEFAULT_FRAME_SKIP = 3;
constexpr double RISE = 35.0;        // units per second while flying
constexpr double FADE_RISE = 5.0;    // units per second while fading
constexpr double SIDE_WOBBLE = 8.0;  // units per second

// How far `elapsed` has come through `span`, 0 to 1; a span of 0 or less is over at once.
double progress(double elapsed, double span) {
    // Written as a negation so that NaN counts as over too; an infinite span also ends at once
    // instead of never finishing.
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    return std::clamp(elapsed / span, 0.0, 1.0);
}

double fraction(double f) { return std::clamp(f, 0.0, 1.0); }

}  // namespace

REGISTER_CLASS(MuzzleSmoke, "elements/muzzle_smoke")

void MuzzleSmoke::bind(engine::Binder<MuzzleSmoke>& b) {
    BIND_SETTING(b, lifetime, 3.0);
    BIND_SETTING(b, fade_lifetime, 8.0);
    BIND_SETTING(b, fade_start_ratio, 0.02);
    BIND_SETTING(b, start_radius_uv, 0.116);
    BIND_SETTING(b, end_radius, 300.0);
    BIND_SETTING(b, fade_radius, 1000.0);
    BIND_SETTING(b, initial_speed, 500.0);
    BIND_SETTING(b, drag, 3.0);
    BIND_SETTING(b, drift_strength, 1.0);
    BIND_SETTING(b, move_time_min, 2.0);
    BIND_SETTING(b, move_time_max, 2.5);
    BIND_SETTING(b, initial_alpha, 1.0);
    BIND_SETTING(b, ember_cutoff_ratio, 0.3);
    BIND_SETTING(b, update_every_n_frames, DEFAULT_FRAME_SKIP);
    BIND_SETTING(b, phase, "move");
    BIND_SETTING(b, time, 0.0);
    BIND_SETTING(b, fade_time, 0.0);
    BIND_SETTING(b, move_time, 0.0);
    BIND_METHOD(b, can_spawn, 5);
}

bool MuzzleSmoke::can_spawn_in(engine::SceneTree* tree, int max_count) {
    // The signed cast lets a zero or negative max_count refuse every puff.
    return !tree || int64_t(tree->get_node_count_in_group("muzzle_smoke")) < max_count;
}

bool MuzzleSmoke::can_spawn(int max_count) { return can_spawn_in(get_tree(), max_count); }

double MuzzleSmoke::ease_out(double x) { return 1.0 - std::pow(1.0 - std::clamp(x, 0.0, 1.0), 1.0 / 0.15); }

double MuzzleSmoke::noise(double seed, double t) { return 0.5 * std::sin(10.0 * t + seed) + 0.5 * std::sin(3.3 * t + 2.0 * seed); }

// ---- Lifecycle -----------------------------------------------------------------------------------

MuzzleSmoke::MuzzleSmoke() { set_process_internal(true); }

void MuzzleSmoke::_ready() {
    add_to_group("muzzle_smoke");
    // The frame skip divides by this value, so zero must not reach _internal_process.
    if (update_every_n_frames <= 0)
        update_every_n_frames = DEFAULT_FRAME_SKIP;
    auto* sprite = dynamic_cast<engine::Sprite2D*>(get_node_or_null("sprite"));
    const double width = sprite ? sprite->get_texture_size().x : 0.0;
    // Without a texture the disc has no size to scale by, and nothing is drawn anyway.
    inverse_width = width > 0.0 ? 1.0 / width : 0.0;
    // Hidden until the first processed frame has given the shader its starting radius and alpha.
    if (sprite)
        sprite->hide();
    start_embers();
    // Replaces any bound move_time, so puffs made together stop moving at different moments.
    move_time = engine::rng().randf_range(move_time_min, move_time_max);
    const double heading = get_global_rotation();
    direction = engine::Vector2(std::cos(heading), std::sin(heading));
    seed1 = engine::rng().randf_range(0.0, 1000.0);
    seed2 = engine::rng().randf_range(0.0, 1000.0);
    velocity = direction * initial_speed;
    angular_speed = engine::rng().randf_range(-2.0, 2.0);
    radius = start_radius_uv;
    alpha = initial_alpha;
}

void MuzzleSmoke::_internal_process(double delta) {
    // The first pass only reveals the disc; it is not counted towards the frame skip.
    if (!shown) {
        show_disc();
        return;
    }
    if (++frame_count % update_every_n_frames != 0)
        return;
    // The step covers all frames since the last one, taken as equally long: 3 frames of 1/60 s
    // give 0.05 s.
    const double h = update_every_n_frames * delta;
    // Any phase other than "move" or "expand" ends up fading.
    if (phase == "move") {
        step_move(h);
        return;
    }
    time += h;
    if (phase == "expand")
        step_expand(h);
    else
        step_fade(h);
}

// ---- Phases --------------------------------------------------------------------------------------

void MuzzleSmoke::step_move(double h) {
    move_time -= h;
    time += h;
    // With drag 3 and h 0.05 the puff keeps 85% of its launch velocity per step; the clamp stops a
    // long frame from reversing it.
    velocity = velocity * (1.0 - fraction(drag * h));
    rotation += turn_toward(0.6, 0.5, h) * h * 0.2;
    // The seed offsets give x and y different waves; with equal seeds the puff would waver along
    // one diagonal.
    const engine::Vector2 drift(noise(seed1, time), noise(seed1 + 100.0, time));
    const engine::Vector2 side(noise(seed2, time), noise(seed2 + 50.0, time));
    position += (velocity + drift * drift_strength + engine::Vector2(0, -RISE) + side * SIDE_WOBBLE) * h;
    if (move_time <= 0.0) {
        phase = "expand";
        time = 0.0;
        fade_time = 0.0;
    }
}

void MuzzleSmoke::step_expand(double) {
    // With the default settings t reaches 0.02 when progress is about 0.17, so fading takes over
    // after roughly half a second, with the radius only about an eighth of the way to end_radius.
    const double t = std::pow(progress(time, lifetime), 2.2);
    set_disc(engine::lerp(start_radius_uv, disc_radius(end_radius), ease_out(t)), alpha);
    if (t >= fade_start_ratio) {
        // The fade grows on from this radius, so the disc does not jump when the phase changes.
        fade_start_radius = radius;
        phase = "fade";
    }
}

void MuzzleSmoke::step_fade(double h) {
    fade_time += h;
    const double t = std::pow(progress(fade_time, fade_lifetime), 1.6);
    rotation += turn_toward(0.15, 0.2, h) * h * 0.1;
    set_disc(engine::lerp(fade_start_radius, disc_radius(fade_radius), t), std::pow(1.0 - t, 1.4) * initial_alpha);
    // With the defaults t passes 0.3 about 3.8 s into the fade; the disc then still has some 60%
    // of its initial alpha.
    if (t >= ember_cutoff_ratio)
        stop_embers();
    position += engine::Vector2(noise(seed1, fade_time), noise(seed1 + 100.0, fade_time)) * (0.3 * drift_strength * h);
    position.y -= FADE_RISE * h;
    if (t >= 1.0)
        queue_free();
}

double MuzzleSmoke::turn_toward(double limit, double rate, double h) {
    const double target = engine::rng().randf_range(-limit, limit);
    // The speed drifts towards a new random target on each step; the clamped weight keeps it from
    // overshooting that target.
    angular_speed = engine::lerp(angular_speed, target, fraction(rate * h));
    return angular_speed;
}

// ---- Disc and embers -----------------------------------------------------------------------------

void MuzzleSmoke::show_disc() {
    shown = true;
    set_disc(start_radius_uv, initial_alpha);
    if (auto* sprite = dynamic_cast<engine::CanvasItem*>(get_node_or_null("sprite")))
        sprite->show();
}

void MuzzleSmoke::set_disc(double new_radius, double new_alpha) {
    // Kept even without a sprite, because the phase steps read both values back.
    radius = new_radius;
    alpha = new_alpha;
    auto* sprite = dynamic_cast<engine::Sprite2D*>(get_node_or_null("sprite"));
    if (!sprite)
        return;
    sprite->set_shader_parameter("current_radius", radius);
    sprite->set_shader_parameter("alpha_mult", alpha);
}

void MuzzleSmoke::start_embers() {
    engine::Node* ember = get_node_or_null("ember");
    if (!ember || !ember->has_member("emitting"))
        return;
    G* g = G::of(this);
    // Without a G the embers stay off, as they do on mobile or with particles disabled.
    ember->set("emitting", g && g->particles && !g->is_mobile);
}

void MuzzleSmoke::stop_embers() {
    // The fade calls this on every step past the cutoff; only the first call acts.
    if (embers_stopped)
        return;
    embers_stopped = true;
    if (engine::Node* ember = get_node_or_null("ember"); ember && ember->has_member("emitting"))
        ember->set("emitting", false);
}

bool MuzzleSmoke::embers_emitting() const {
    engine::Node* ember = get_node_or_null("ember");
    return ember && ember->has_member("emitting") && ember->get("emitting").booleanize();
}

}  // namespace game
