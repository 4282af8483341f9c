#include "game/script/sound.h"

#include <cmath>

#include "engine/core/rng.h"
#include "game/script/g.h"

namespace game {

namespace {
constexpr double SILENT_DB = -80.0;  // the mixer's floor: nothing is heard
constexpr double PITCH_STEP = 0.001;
}  // namespace

double scaled_volume_db(double base_db, double factor) {
    if (!std::isfinite(factor) || factor <= 0.0 || !std::isfinite(base_db))
        return SILENT_DB;
    return std::max(SILENT_DB, base_db + 20.0 * std::log10(factor));
}

REGISTER_CLASS(Sound, "script/sound")

void Sound::bind(engine::Binder<Sound>& b) {
    BIND_SETTING(b, remove_on_finish, true);
    BIND_SETTING(b, random_pitch, true);
    BIND_SETTING(b, min_pitch, 0.75);
    BIND_SETTING(b, max_pitch, 1.25);
    BIND_SETTING(b, global_var, std::string());
    BIND_SETTING(b, base_volume_db, 0.0);
    BIND_METHOD(b, _on_finished);
}

void Sound::_ready() {
    base_volume_db = volume_db;
    if (random_pitch)
        pitch_scale = std::round(engine::rng().randf_range(min_pitch, max_pitch) / PITCH_STEP) * PITCH_STEP;
    follow_profile_volume();
}

void Sound::_on_finished() {
    if (remove_on_finish)
        queue_free();
}

void Sound::follow_profile_volume() {
    if (global_var.empty())
        return;
    G* g = G::of(this);
    if (!g || !g->has_member(global_var))
        return;
    const engine::Variant factor = g->get(global_var);
    // A setting that is not a number (a text, a list) is no loudness: leave the sound as it is.
    if (!factor.is_num())
        return;
    volume_db = scaled_volume_db(base_volume_db, factor.as_float());
}

}  // namespace game
