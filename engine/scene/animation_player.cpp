/*
 * Moves a play position through the current animation, writes the value tracks straight to their
 * nodes and pushes the method keys it crosses to the message queue. `play` and `queue` lead to
 * `start`, which only sets state; the work happens in `advance`, called from the idle or the
 * physics pass. `advance` splits a step at the ends of the animation, so `queue_methods` sees one
 * pass at a time, and hands over to `finish` when a one-shot ends. `started_pass` carries the fact
 * that the key at the start position is still due from `start` to the next `advance`.
 */
#include "engine/scene/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/message_queue.h"

namespace engine {

namespace {

constexpr int MAX_WRAPS_PER_ADVANCE = 100;  // a tiny looped animation cannot stall a frame
// s: time sums of 1/60 s drift; a key or an end within this counts as reached
constexpr double TIME_EPSILON = 1e-9;

// The curve of a key's transition: 1 linear, above 1 ease in, between 0 and 1 ease out,
// below 0 ease in-out (the usual exponent easing).
double ease_curve(double p, double c) {
    // With p = 0.5, c = 2 gives 0.25 and c = 0.5 gives 0.75; with p = 0.25, c = -2 gives 0.125. A
    // c of 0 returns 0 throughout, which holds the segment's first value until the next key.
    p = std::clamp(p, 0.0, 1.0);
    if (c > 0) return c < 1 ? 1 - std::pow(1 - p, 1 / c) : std::pow(p, c);
    if (c < 0) {
        if (p < 0.5) return std::pow(p * 2, -c) * 0.5;
        return (1 - std::pow(1 - (p - 0.5) * 2, -c)) * 0.5 + 0.5;
    }
    return 0.0;
}

// Outside the keys the nearest end value holds. Between keys at 0 s (10.0) and 2 s (30.0), with
// transition 2 on the first, time 0.5 gives p = 0.25, t = 0.0625 and the value 11.25.
Variant value_at(const AnimationTrack& track, double time) {
    const auto& keys = track.keys;
    if (keys.empty()) return Variant();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time now lies strictly before the last key, so with sorted keys the scan stops early
    // enough for `keys[i + 1]` to exist. Of several keys at the same time, the last one starts the
    // segment.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    if (!track.interpolate || b.time <= a.time) return a.value;
    const double t = ease_curve((time - a.time) / (b.time - a.time), a.transition);
    const bool numeric = a.value.is_num() && b.value.is_num();
    const bool same_interpolable = a.value.get_type() == b.value.get_type() &&
                                   (a.value.get_type() == Variant::VECTOR2 || a.value.get_type() == Variant::COLOR ||
                                    a.value.get_type() == Variant::RECT2);
    if (!numeric && !same_interpolable) return a.value;  // other kinds step
    // Two integers blend as floats: halfway from 1 to 2 is 1.5, not a whole number.
    if (a.value.get_type() == Variant::INT && b.value.get_type() == Variant::INT)
        return lerp(a.value.as_float(), b.value.as_float(), t);
    return interpolate_variant(a.value, b.value, t);
}

}  // namespace

REGISTER_CLASS(AnimationPlayer, "AnimationPlayer")

void AnimationPlayer::bind(Binder<AnimationPlayer>& b) {
    BIND_SETTING(b, root_node, NodePath(".."));
    BIND_SETTING(b, autoplay, "");
    BIND_SETTING(b, speed_scale, 1.0);
    b.enum_setting("process_callback", &AnimationPlayer::process_callback, static_cast<int>(ANIMATION_PROCESS_IDLE), 2);
    // Assigning the property acts like a call: a name plays that animation, an empty string stops
    // the player.
    b.property("current_animation", &AnimationPlayer::get_current_animation,
               [](AnimationPlayer* p, const std::string& name) {
                   if (name.empty())
                       p->stop();
                   else
                       p->play(name);
               },
               Variant());
    BIND_METHOD(b, play, std::string(), -1.0, 1.0, false);
    BIND_METHOD(b, play_backwards, std::string(), -1.0);
    BIND_METHOD(b, stop, false);
    BIND_METHOD(b, pause);
    BIND_METHOD(b, seek, false);
    BIND_METHOD(b, queue);
    BIND_METHOD(b, clear_queue);
    BIND_METHOD(b, is_playing);
    BIND_METHOD(b, has_animation);
    BIND_METHOD(b, get_current_animation);
    BIND_METHOD(b, get_current_animation_position);
    BIND_METHOD(b, get_current_animation_length);
    BIND_METHOD(b, advance);
    BIND_SIGNAL(b, animation_started);
    BIND_SIGNAL(b, animation_finished);
    BIND_SIGNAL(b, animation_changed);
}

AnimationPlayer::AnimationPlayer() {
    // Both passes stay on and each handler checks `process_callback`, so the mode can change at
    // any time without switching processing over.
    set_process_internal(true);
    set_physics_process_internal(true);
}

void AnimationPlayer::_ready() {
    if (!autoplay.empty()) play(autoplay);
}

void AnimationPlayer::add_animation(const Animation& animation) {
    // `value_at` needs the keys in time order. The sort is stable, so keys that share a time keep
    // the order they were given in.
    Animation copy = animation;
    for (AnimationTrack& t : copy.tracks)
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    animations[animation.name] = std::move(copy);
}

void AnimationPlayer::remove_animation(const std::string& name) {
    // Stopping first keeps the player from running an erased animation. `current` still holds the
    // name, so a later `play` without a name reports it as missing.
    if (name == current) stop();
    animations.erase(name);
}

bool AnimationPlayer::has_animation(const std::string& name) const { return animations.count(name) != 0; }

Animation* AnimationPlayer::get_animation(const std::string& name) {
    const auto it = animations.find(name);
    // The map does not move its elements, so the pointer holds until this animation is removed.
    return it == animations.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationPlayer::get_animation_list() const {
    std::vector<std::string> names;
    for (const auto& [n, a] : animations) names.push_back(n);
    return names;
}

double AnimationPlayer::get_current_animation_length() const {
    const auto it = animations.find(current);
    return it == animations.end() ? 0.0 : it->second.length;
}

Node* AnimationPlayer::resolve_root() const { return get_node_or_null(root_node); }

// Either continues the current animation or hands over to `start`. Continuing changes only the
// speed, not the position, and ignores `from_end`.
void AnimationPlayer::play(const std::string& name, double custom_blend, double speed, bool from_end) {
    const std::string wanted = name.empty() ? current : name;
    if (!has_animation(wanted)) {
        console::error(get_name() + ": no animation \"" + wanted + "\" to play");
        return;
    }
    const Animation& a = animations.at(wanted);
    // The end depends on the direction. With a length of 1.0, an animation stopped at 1.0 restarts
    // when played forwards, but played backwards it runs on from 1.0; one paused at 0.4 continues
    // either way.
    const bool at_end = speed * speed_scale >= 0 ? position >= a.length : position <= 0;
    if (wanted == current && (playing || (position > 0 && !at_end))) {
        // the same animation continues where it is, and says so
        custom_speed = speed;
        playing = true;
        emit_signal("animation_started", wanted);
        return;
    }
    start(wanted, speed, from_end);
}

// No value is applied here; the nodes change at the next `advance`. The state is complete before
// the signal, so a handler can already query the player or play something else.
void AnimationPlayer::start(const std::string& name, double speed, bool from_end) {
    current = name;
    custom_speed = speed;
    position = from_end ? animations.at(name).length : 0.0;
    playing = true;
    started_pass = true;
    emit_signal("animation_started", name);
}

void AnimationPlayer::play_backwards(const std::string& name, double custom_blend) {
    play(name, custom_blend, -1.0, true);
}

// Rewinding moves only the position: members keep the values last written, and the queue and the
// current name stay. Unlike `pause`, this also drops a start key that has not run yet.
void AnimationPlayer::stop(bool keep_state) {
    playing = false;
    started_pass = false;
    if (!keep_state) position = 0.0;
}

void AnimationPlayer::pause() { playing = false; }

void AnimationPlayer::seek(double time, bool update) {
    const auto it = animations.find(current);
    if (it == animations.end()) return;
    position = std::clamp(time, 0.0, it->second.length);
    // The jump counts as already past the key at `time`: a forward step from 0.5 does not call a
    // method key at 0.5.
    started_pass = false;
    if (update) apply_values(it->second, position);
}

void AnimationPlayer::queue(const std::string& name) {
    if (!has_animation(name)) {
        console::error(get_name() + ": no animation \"" + name + "\" to queue");
        return;
    }
    if (!playing)
        play(name);
    else
        queued.push_back(name);
}

void AnimationPlayer::_internal_process(double delta) {
    if (process_callback == ANIMATION_PROCESS_IDLE) advance(delta);
}

void AnimationPlayer::_internal_physics_process(double delta) {
    if (process_callback == ANIMATION_PROCESS_PHYSICS) advance(delta);
}

// Tracks whose node is missing or whose path names no member are skipped without a message. When
// two tracks write the same member, the later track wins.
void AnimationPlayer::apply_values(const Animation& a, double time) {
    Node* root = resolve_root();
    if (!root) return;
    for (const AnimationTrack& track : a.tracks) {
        if (track.kind != AnimationTrack::VALUE || track.keys.empty()) continue;
        Node* target = root->get_node_or_null(track.path.get_as_node_path());
        const std::string member = track.path.get_concatenated_subnames();
        if (!target || member.empty()) continue;
        target->set(member, value_at(track, time));
    }
}

// The range excludes `from` and includes `to`, so neighbouring steps never share a key: with steps
// 0 to 0.5 and 0.5 to 1.0, a key at 0.5 is called by the first only. `include_from` adds the key
// at the start of a pass, which no earlier step has covered.
void AnimationPlayer::queue_methods(const Animation& a, double from, double to, bool include_from) {
    const bool forward = to >= from;
    const double lo = std::min(from, to), hi = std::max(from, to);
    struct Due {
        double time;
        const AnimationTrack* track;
        const AnimationKey* key;
    };
    std::vector<Due> due;
    for (const AnimationTrack& track : a.tracks) {
        if (track.kind != AnimationTrack::METHOD) continue;
        for (const AnimationKey& k : track.keys) {
            const double at = forward ? lo : hi;
            const bool at_start = std::abs(k.time - at) <= TIME_EPSILON;
            const bool inside = forward ? (k.time > lo + TIME_EPSILON && k.time <= hi + TIME_EPSILON)
                                        : (k.time >= lo - TIME_EPSILON && k.time < hi - TIME_EPSILON);
            if (inside || (include_from && at_start)) due.push_back({k.time, &track, &k});
        }
    }
    if (due.empty()) return;
    // Keys were collected track by track; the sort puts the calls in play order across tracks,
    // descending when playing backwards. Keys at the same time stay in track order.
    std::stable_sort(due.begin(), due.end(),
                     [forward](const Due& x, const Due& y) { return forward ? x.time < y.time : x.time > y.time; });
    Node* root = resolve_root();
    if (!root) return;
    for (const Due& d : due) {
        Node* target = root->get_node_or_null(d.track->path.get_as_node_path());
        const Dictionary call = d.key->value.as_dictionary();
        const std::string method = call.get("method", std::string());
        if (!target) {
            console::error(get_name() + ": method track node \"" + d.track->path.to_string() + "\" not found");
            continue;
        }
        if (!target->has_method(method)) {
            console::error(get_name() + ": " + target->get_name() + " has no method '" + method + "'");
            continue;
        }
        // Pushed rather than called, so the method cannot change the animations while this loop
        // still points into their keys.
        MessageQueue::get().push(Callable(target, method), call.get("args").as_array());
    }
}

// With a loop of length 1.0 at position 0.9, a step of 0.3 first queues the keys after 0.9 up to
// 1.0, then wraps to 0.2 and queues those from 0 to 0.2, including the key at 0. Values are
// applied once, at the final position.
void AnimationPlayer::advance(double delta) {
    if (!playing) return;
    const auto it = animations.find(current);
    if (it == animations.end()) {
        playing = false;
        return;
    }
    const Animation& a = it->second;
    const double d = delta * speed_scale * custom_speed;
    const bool forward = d >= 0;
    double from = position, to = position + d;
    bool include_from = std::exchange(started_pass, false);
    for (int wraps = 0;; ++wraps) {
        const bool past_end = forward ? to + TIME_EPSILON >= a.length : to <= TIME_EPSILON;
        if (!past_end || a.length <= 0) break;
        const double edge = forward ? a.length : 0.0;
        queue_methods(a, from, edge, include_from);
        if (!a.loop) {
            position = edge;
            apply_values(a, position);
            // Must come last: handlers may play, remove or free things, so neither `a` nor the
            // player's members may be touched after it.
            finish();
            return;
        }
        // the other end starts the next pass: its key is due again
        from = forward ? 0.0 : a.length;
        // A loop of 0.0005 s under a step of 0.1 s would need 200 passes; it gives up after 101
        // and drops the remaining time.
        if (wraps >= MAX_WRAPS_PER_ADVANCE) {
            // a tiny loop under a huge step stops at the start of a pass, its first key still due
            position = from;
            started_pass = true;
            apply_values(a, position);
            return;
        }
        to = forward ? std::max(0.0, to - a.length) : std::min(a.length, to + a.length);
        include_from = true;
    }
    queue_methods(a, from, to, include_from);
    position = to;
    apply_values(a, position);
}

// `done` is a copy because a handler may change `current`, and the handle tells whether the player
// survived the signal. A handler that starts an animation itself takes precedence, and the queue
// then waits for that one to end.
void AnimationPlayer::finish() {
    playing = false;
    const std::string done = current;
    const Handle<AnimationPlayer> self(this);
    emit_signal("animation_finished", done);
    if (!self.get() || playing || queued.empty()) return;
    const std::string next = queued.front();
    queued.pop_front();
    emit_signal("animation_changed", done, next);
    // Queued animations play forwards at custom speed 1, whatever the speed of the one before.
    if (self.get() && !playing) start(next, 1.0, false);
}

}  // namespace engine
