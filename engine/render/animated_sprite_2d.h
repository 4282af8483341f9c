#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite_material.h"
#include "engine/scene/frame_player.h"
#include "engine/scene/node2d.h"

namespace engine {

/// A sprite that shows the frames of its SpriteFrames sequences over time; the frame logic is the
/// scene module's FramePlayer. Scene files give the sequences as `sprite_frames`:
/// { "walk": { "frames": ["sprites/walk_0", ...], "fps": 8, "loop": true }, ... }.
class AnimatedSprite2D : public Node2D, public SpriteMaterial {
    GCLASS(AnimatedSprite2D, Node2D)
public:
    static void bind(Binder<AnimatedSprite2D>& b);
    AnimatedSprite2D();

    std::string autoplay;  // sequence started when the sprite is ready
    bool centered = true;
    Vector2 offset;
    bool flip_h = false, flip_v = false;

    void set_sprite_frames(std::shared_ptr<SpriteFrames> frames);
    std::shared_ptr<SpriteFrames> get_sprite_frames() const { return player.frames; }
    /// The sequences from a scene file's description (see the class comment).
    void set_sprite_frames_data(const Dictionary& data);
    Dictionary get_sprite_frames_data() const;

    void play(const std::string& name = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(const std::string& name = "") { player.play_backwards(name); }
    void stop() { player.stop(); }
    void pause() { player.pause(); }
    bool is_playing() const { return player.is_playing(); }
    const std::string& get_animation() const { return player.animation; }
    void set_animation(const std::string& name) { player.set_animation(name); }
    int get_frame() const { return player.get_frame(); }
    void set_frame(int f) { player.set_frame(f); }
    double get_speed_scale() const { return player.speed_scale; }
    void set_speed_scale(double s) { player.speed_scale = s; }
    double get_frame_progress() const { return player.get_frame_progress(); }

    void _draw(Canvas& canvas) override;

protected:
    void _internal_process(double delta) override;

private:
    FramePlayer player;
    bool autoplay_started = false;  // on the first frame, so scripts overriding _ready keep it
};

}  // namespace engine
