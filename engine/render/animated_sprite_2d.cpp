/*
 * Plays named sequences of pictures on a canvas item. The player member holds the frames and the
 * playback state; this class feeds it time from _internal_process, turns its callbacks into
 * signals and draws its current picture. Scenes describe the frames as a dictionary, which is
 * converted to and from SpriteFrames here.
 */
#include "engine/render/animated_sprite_2d.h"

#include "engine/render/pictures.h"
#include "engine/render/sprite_2d.h"

namespace engine {

REGISTER_CLASS(AnimatedSprite2D, "AnimatedSprite2D")

void AnimatedSprite2D::bind(Binder<AnimatedSprite2D>& b) {
    BIND_SETTING(b, autoplay, "");
    BIND_SETTING(b, centered, true);
    BIND_SETTING(b, offset, Vector2());
    BIND_SETTING(b, flip_h, false);
    BIND_SETTING(b, flip_v, false);
    // The frames are exposed as plain data, so the setter rebuilds a SpriteFrames and the getter
    // takes it apart again.
    b.property("sprite_frames", &AnimatedSprite2D::get_sprite_frames_data, &AnimatedSprite2D::set_sprite_frames_data,
               Dictionary());
    b.property("animation", &AnimatedSprite2D::get_animation, &AnimatedSprite2D::set_animation, "default");
    b.property("frame", &AnimatedSprite2D::get_frame, &AnimatedSprite2D::set_frame, 0);
    b.property("speed_scale", &AnimatedSprite2D::get_speed_scale, &AnimatedSprite2D::set_speed_scale, 1.0);
    SpriteMaterial::bind_material(b);
    BIND_METHOD(b, play, "", 1.0, false);
    BIND_METHOD(b, play_backwards, "");
    BIND_METHOD(b, stop);
    BIND_METHOD(b, pause);
    BIND_METHOD(b, is_playing);
    BIND_METHOD(b, get_frame_progress);
    BIND_SIGNAL(b, frame_changed);
    BIND_SIGNAL(b, animation_finished);
    BIND_SIGNAL(b, animation_looped);
    BIND_SIGNAL(b, animation_changed);
}

// Internal processing must be on for _internal_process to move the player forward. The player
// starts with a SpriteFrames of its own because the code here reads player.frames without a null
// check.
AnimatedSprite2D::AnimatedSprite2D() {
    set_process_internal(true);
    player.frames = std::make_shared<SpriteFrames>();
    // The callbacks capture `this`, which is fine while they stay in the player, a member that
    // goes with the sprite.
    player.on_frame_changed = [this] { emit_signal("frame_changed"); };
    player.on_animation_finished = [this] { emit_signal("animation_finished"); };
    player.on_animation_looped = [this] { emit_signal("animation_looped"); };
    player.on_animation_changed = [this] { emit_signal("animation_changed"); };
}

// Null stands for an empty set, which keeps player.frames non-null.
void AnimatedSprite2D::set_sprite_frames(std::shared_ptr<SpriteFrames> frames) {
    player.frames = frames ? std::move(frames) : std::make_shared<SpriteFrames>();
    // Names the current animation again once the new frames are in place, so the player meets it
    // in the new set. The order matters: before the swap it would be looked up in the old one.
    player.set_animation(player.animation);
}

// Builds a complete new set and swaps it in at the end, so the player does not see a half-filled
// one. {"run": {"frames": ["a.png", "b.png"]}} gives one animation "run" with two frames, at 5
// frames per second and looping.
void AnimatedSprite2D::set_sprite_frames_data(const Dictionary& data) {
    auto frames = std::make_shared<SpriteFrames>();
    // Data that names animations replaces whatever a new SpriteFrames starts with; an empty
    // dictionary leaves that start as it is.
    if (!data.empty()) frames->clear_all();
    for (const auto& [key, value] : data) {
        const std::string name = key.as_string();
        const Dictionary sequence = value.as_dictionary();
        frames->add_animation(name);
        frames->set_animation_speed(name, sequence.get("fps", 5.0));
        frames->set_animation_loop(name, sequence.get("loop", true));
        for (const Variant& picture : sequence.get("frames", Array())) frames->add_frame(name, picture.as_string());
    }
    set_sprite_frames(frames);
}

// Writes the same three keys the setter reads, with speed and loop spelled out even where they
// equal the defaults.
Dictionary AnimatedSprite2D::get_sprite_frames_data() const {
    Dictionary data;
    for (const std::string& name : player.frames->get_animation_names()) {
        Array pictures;
        for (size_t i = 0; i < player.frames->get_frame_count(name); ++i) pictures.push_back(player.frames->get_frame(name, i));
        data.set(name, Dictionary{{"frames", pictures},
                                  {"fps", player.frames->get_animation_speed(name)},
                                  {"loop", player.frames->get_animation_loop(name)}});
    }
    return data;
}

void AnimatedSprite2D::play(const std::string& name, double custom_speed, bool from_end) {
    player.play(name, custom_speed, from_end);
}

void AnimatedSprite2D::_internal_process(double delta) {
    // Autoplay waits for the first processing call because the property is set only after
    // construction. It is tried once: setting autoplay later starts nothing.
    if (!autoplay_started) {
        autoplay_started = true;
        if (!autoplay.empty()) play(autoplay);
    }
    // Runs after the autoplay start, so the first delta already counts towards that animation.
    player.advance(delta);
}

void AnimatedSprite2D::_draw(Canvas& canvas) {
    const Picture picture = pictures::get(player.current_picture());
    // With no picture to show, nothing is drawn; this also guards the get_size call below.
    if (!picture) return;
    // The source rectangle is the whole picture from its top left corner, so placing and flipping
    // follow the same code as Sprite2D.
    Sprite2D::draw_frame(canvas, picture, Rect2(Vector2(), picture->get_size()), offset, centered, flip_h, flip_v, *this);
}

}  // namespace engine
