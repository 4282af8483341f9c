/*
 * Steps through the frames of a named sequence and reports changes through callbacks. The position
 * is a frame index plus `progress`, the share of that frame's time already used, from 0 to 1 in
 * both directions. `advance` spends the elapsed time frame by frame, while the other methods set
 * the position or the playing flag.
 */
#include "engine/scene/frame_player.h"

#include <algorithm>

#include "engine/core/console.h"

namespace engine {

namespace {
constexpr int MAX_FRAME_STEPS = 1000;  // per advance: a huge delta cannot stall a frame
}

const SpriteFrames::Sequence* FramePlayer::sequence() const {
    return frames ? frames->get_sequence(animation) : nullptr;
}

void FramePlayer::play(const std::string& name, double speed, bool from_end) {
    const std::string wanted = name.empty() ? animation : name;
    if (!frames || !frames->has_animation(wanted)) {
        console::error("animated sprite: no animation \"" + wanted + "\"");
        return;
    }
    custom_speed = speed;
    if (wanted != animation) {
        animation = wanted;
        frame = 0;
        progress = 0.0;
        notify(on_animation_changed);
        // The sequence has just changed, so its own last frame is the target; `set_frame` clamps
        // the -1 of an empty sequence to 0.
        if (from_end) set_frame(static_cast<int>(frames->get_frame_count(animation)) - 1);
    } else if (from_end && !playing) {
        set_frame(static_cast<int>(frames->get_frame_count(animation)) - 1);
    }
    // a finished one-shot sequence starts over
    const SpriteFrames::Sequence* s = sequence();
    const int last = s ? static_cast<int>(s->frames.size()) - 1 : 0;
    const bool backwards = speed * speed_scale < 0;
    // Full progress on the last frame is the mark `advance` leaves at the end of a one-shot. A
    // sequence paused part-way through its last frame has less and simply resumes.
    if (!playing && s && !s->loop && !backwards && frame == last && progress >= 1.0) set_frame(0);
    playing = true;
}

void FramePlayer::play_backwards(const std::string& name) { play(name, -1.0, true); }

void FramePlayer::stop() {
    playing = false;
    frame = 0;
    progress = 0.0;
}

void FramePlayer::pause() { playing = false; }

void FramePlayer::set_animation(const std::string& name) {
    if (name == animation) return;
    animation = name;
    frame = 0;
    progress = 0.0;
    notify(on_animation_changed);
    notify(on_frame_changed);
}

void FramePlayer::set_frame(int f) {
    const SpriteFrames::Sequence* s = sequence();
    const int count = s ? static_cast<int>(s->frames.size()) : 0;
    const int clamped = std::clamp(f, 0, std::max(0, count - 1));
    // Progress restarts even when the frame stays the same; only the callback is skipped.
    progress = 0.0;
    if (clamped == frame) return;
    frame = clamped;
    notify(on_frame_changed);
}

std::string FramePlayer::current_picture() const {
    const SpriteFrames::Sequence* s = sequence();
    return s && frame < static_cast<int>(s->frames.size()) ? s->frames[static_cast<size_t>(frame)].picture
                                                             : std::string();
}

void FramePlayer::advance(double delta) {
    const SpriteFrames::Sequence* s = sequence();
    if (!playing || !s || s->frames.empty() || s->fps <= 0) return;
    const double speed = speed_scale * custom_speed;
    if (speed == 0) return;
    const int count = static_cast<int>(s->frames.size());
    // At 10 frames a second and duration 1, a delta of 0.25 s from the start of frame 0 uses up
    // frames 0 and 1 and leaves frame 2 at progress 0.5. The direction comes from the sign of the
    // speed.
    double left = std::abs(delta * speed);
    for (int i = 0; i < MAX_FRAME_STEPS && left > 0; ++i) {
        const double frame_time = s->frames[static_cast<size_t>(frame)].duration / s->fps;  // s
        const double to_go = (1.0 - progress) * frame_time;
        if (left + 1e-9 < to_go) {
            progress += left / frame_time;
            return;
        }
        left -= to_go;
        const bool forward = speed > 0;
        const bool at_edge = forward ? frame == count - 1 : frame == 0;
        if (at_edge && !s->loop) {
            progress = 1.0;
            playing = false;
            notify(on_animation_finished);
            return;
        }
        progress = 0.0;
        frame = at_edge ? (forward ? 0 : count - 1) : frame + (forward ? 1 : -1);
        if (at_edge) notify(on_animation_looped);
        notify(on_frame_changed);
        // `s` and `count` describe the old sequence, so the loop must not go on once a callback
        // has changed it.
        if (!playing || sequence() != s) return;  // a callback stopped or switched it
    }
}

}  // namespace engine
