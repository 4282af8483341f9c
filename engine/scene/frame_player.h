#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/sprite_frames.h"

namespace engine {

/// The frame logic of an animated sprite: which frame shows, advanced by time. The drawable node
/// forwards its signals from the callbacks.
class FramePlayer {
public:
    std::shared_ptr<SpriteFrames> frames;
    std::string animation = "default";
    double speed_scale = 1.0;

    std::function<void()> on_frame_changed;
    std::function<void()> on_animation_finished;  // a non-looping sequence reached its end
    std::function<void()> on_animation_looped;    // a looping sequence wrapped around
    std::function<void()> on_animation_changed;

    /// Plays `name` (empty: the current one) at `custom_speed`; the sequence already playing
    /// continues. From the end when `from_end`.
    void play(const std::string& name = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(const std::string& name = "");
    /// Stops and rewinds to frame 0.
    void stop();
    /// Stops on the current frame.
    void pause();
    bool is_playing() const { return playing; }
    /// Switches the sequence without playing it (frame 0).
    void set_animation(const std::string& name);
    int get_frame() const { return frame; }
    /// Shows frame `f` (clamped) from its start.
    void set_frame(int f);
    double get_frame_progress() const { return progress; }
    /// The picture shown now ("" when there is none).
    std::string current_picture() const;
    /// Advances by `delta` seconds.
    void advance(double delta);

private:
    const SpriteFrames::Sequence* sequence() const;
    void notify(const std::function<void()>& f) const {
        if (f) f();
    }

    int frame = 0;
    double progress = 0.0;  // through the current frame, 0..1
    double custom_speed = 1.0;
    bool playing = false;
};

}  // namespace engine
