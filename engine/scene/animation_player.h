#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/animation.h"
#include "engine/scene/node.h"

namespace engine {

/// Plays named animations on the nodes below `root_node` (the parent by default): value tracks
/// set members as the player advances; method tracks queue a call, with the key's arguments, to
/// the flush of the frame (or physics step) in which the play position crosses the key (each key
/// once per pass). A player first advances in the internal pass after `play`, so the key at 0
/// runs in the next flush; the key at the end runs after `animation_finished`.
/// Signals: animation_started(name), animation_finished(name), animation_changed(old, new).
class AnimationPlayer : public Node {
    GCLASS(AnimationPlayer, Node)
public:
    enum ProcessCallback { ANIMATION_PROCESS_PHYSICS = 0, ANIMATION_PROCESS_IDLE = 1 };
    AnimationPlayer();
    static void bind(Binder<AnimationPlayer>& b);

    NodePath root_node = NodePath("..");
    /// Played when the player becomes ready.
    std::string autoplay;
    double speed_scale = 1.0;
    int process_callback = ANIMATION_PROCESS_IDLE;

    void _ready() override;

    /// Adds (or replaces) an animation; the player keeps its own copy.
    void add_animation(const Animation& animation);
    void remove_animation(const std::string& name);
    bool has_animation(const std::string& name) const;
    /// This player's own copy (changing it touches no other player); nullptr when missing.
    Animation* get_animation(const std::string& name);
    std::vector<std::string> get_animation_list() const;

    /// Plays `name` (empty: the last one); playing the animation that already plays continues it
    /// (and emits animation_started again).
    void play(const std::string& name = "", double custom_blend = -1.0, double custom_speed = 1.0,
              bool from_end = false);
    void play_backwards(const std::string& name = "", double custom_blend = -1.0);
    /// Stops; `keep_state` keeps the position for a later play, else it rewinds.
    void stop(bool keep_state = false);
    /// Stops where it is; play() continues.
    void pause();
    /// Jumps to `time`; `update` applies the values there at once (method keys are not called).
    void seek(double time, bool update = false);
    /// Plays `name` when the current animation finishes.
    void queue(const std::string& name);
    void clear_queue() { queued.clear(); }
    std::vector<std::string> get_queue() const { return {queued.begin(), queued.end()}; }

    bool is_playing() const { return playing; }
    /// The playing animation ("" when stopped).
    std::string get_current_animation() const { return playing ? current : std::string(); }
    /// The last animation played or seeked, even when stopped.
    const std::string& get_assigned_animation() const { return current; }
    double get_current_animation_position() const { return position; }
    double get_current_animation_length() const;
    double get_playing_speed() const { return playing ? speed_scale * custom_speed : 0.0; }
    /// Advances by `delta` seconds as a frame would.
    void advance(double delta);

protected:
    void _internal_process(double delta) override;
    void _internal_physics_process(double delta) override;

private:
    Node* resolve_root() const;
    void apply_values(const Animation& a, double time);
    /// Queues the calls of the method keys crossed going from `from` to `to` to the next flush.
    void queue_methods(const Animation& a, double from, double to, bool include_from);
    void finish();
    void start(const std::string& name, double speed, bool from_end);

    std::map<std::string, Animation> animations;
    std::deque<std::string> queued;
    std::string current;
    double position = 0.0;
    double custom_speed = 1.0;
    bool playing = false;
    bool started_pass = false;  // the key at the start position is still due
};

}  // namespace engine
