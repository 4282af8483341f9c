/*
 * Animates object members and calls callables over time, through a list of steps whose tweeners
 * run together. append puts a new tweener into the last step or opens another; advance then starts
 * a step, gives its tweeners the time and moves on when all are done. A tweener takes the time by
 * reference and leaves the unused part in it, so the next step can begin partway through a frame.
 * Once dead is set, advance returns false and the tween can be dropped.
 */
#include "engine/scene/tween.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/scene/node.h"

namespace engine {

REGISTER_CLASS(Tween, "Tween")

void Tween::bind(Binder<Tween>& b) {
    BIND_METHOD(b, kill);
    BIND_METHOD(b, stop);
    BIND_METHOD(b, pause);
    BIND_METHOD(b, play);
    BIND_METHOD(b, is_running);
    BIND_METHOD(b, is_valid);
    BIND_SIGNAL(b, finished);
    BIND_SIGNAL(b, loop_finished);
    BIND_SIGNAL(b, step_finished);
}

// ---- easing

namespace {

// s: a step that lands on its end up to rounding counts as done (15 frames of 1/60 s are 0.25 s)
constexpr double TIME_EPSILON = 1e-9;

// Four pieces of one parabola, each shifted in t and raised. The second has its lowest point,
// 0.75, at t = 1.5/2.75, and each later piece dips less.
double bounce_out(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The "in" form of each transition: 0 at 0, 1 at 1.
double ease_in(int trans, double t) {
    switch (trans) {
        case Tween::TRANS_SINE: return 1 - std::cos(t * M_PI / 2);
        case Tween::TRANS_QUAD: return t * t;
        case Tween::TRANS_CUBIC: return t * t * t;
        case Tween::TRANS_QUART: return t * t * t * t;
        case Tween::TRANS_QUINT: return t * t * t * t * t;
        // The formula alone gives 2^-10, about 0.001, at t = 0, so the start is set to zero by
        // hand.
        case Tween::TRANS_EXPO: return t <= 0 ? 0.0 : std::pow(2.0, 10 * (t - 1));
        case Tween::TRANS_CIRC: return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Tween::TRANS_BACK: {
            const double s = 1.70158;
            // Goes below zero before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
            // -0.088. Interpolated values can therefore leave the range between start and end.
            return t * t * ((s + 1) * t - s);
        }
        case Tween::TRANS_ELASTIC: {
            if (t <= 0 || t >= 1) return t <= 0 ? 0.0 : 1.0;
            const double p = 0.3, s = p / 4;
            const double u = t - 1;
            return -(std::pow(2.0, 10 * u) * std::sin((u - s) * (2 * M_PI) / p));
        }
        case Tween::TRANS_BOUNCE: return 1 - bounce_out(1 - t);
        default: return t;
    }
}

}  // namespace

// The out form is the in form mirrored, and the two mixed eases join half-size copies of both at t
// = 0.5. With TRANS_QUAD, EASE_IN_OUT gives in(0.5)/2 = 0.125 at t = 0.25 and 0.5 + out(0.5)/2 =
// 0.875 at t = 0.75. An unknown ease is linear.
double Tween::ease_value(int trans, int ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto in = [trans](double x) { return ease_in(trans, x); };
    const auto out = [trans](double x) { return 1 - ease_in(trans, 1 - x); };
    switch (ease) {
        case EASE_IN: return in(t);
        case EASE_OUT: return out(t);
        case EASE_IN_OUT: return t < 0.5 ? in(2 * t) / 2 : 0.5 + out(2 * t - 1) / 2;
        case EASE_OUT_IN: return t < 0.5 ? out(2 * t) / 2 : 0.5 + in(2 * t - 1) / 2;
        default: return t;
    }
}

// ---- tweeners

PropertyTweener::PropertyTweener(Object* target, std::string member, Variant final_value, double duration,
                                 int trans, int ease)
    : target(object_id_of(target)), member(std::move(member)), final_value(std::move(final_value)),
      duration(duration), trans(trans), ease(ease) {}

PropertyTweener* PropertyTweener::from(const Variant& value) {
    initial = value;
    has_from = true;
    return this;
}

// Reads the member at this call and keeps that value for every pass, while a tweener without a
// from value reads it anew in start().
PropertyTweener* PropertyTweener::from_current() {
    if (Object* o = ObjectDB::get(target)) return from(o->get(member));
    return this;
}

PropertyTweener* PropertyTweener::as_relative() {
    relative = true;
    return this;
}

PropertyTweener* PropertyTweener::set_trans(int t) {
    trans = t;
    return this;
}

PropertyTweener* PropertyTweener::set_ease(int e) {
    ease = e;
    return this;
}

PropertyTweener* PropertyTweener::set_delay(double seconds) {
    delay = seconds;
    return this;
}

// Runs again on each loop. Without a from value, a relative +10 on a member at 0 ends the first
// pass at 10 and the second at 20; with from(0) both end at 10.
void PropertyTweener::start() {
    Tweener::start();
    Object* o = ObjectDB::get(target);
    if (!o) return;
    if (!has_from) initial = o->get(member);
    // Despite its name, delta_value holds the end value itself, not a difference.
    delta_value = relative ? add_variants(initial, final_value) : final_value;
}

bool PropertyTweener::step(double& dt) {
    Object* o = ObjectDB::get(target);
    if (!o) return true;  // the object is gone: nothing left to animate
    elapsed += dt;
    if (elapsed + TIME_EPSILON < delay) {
        dt = 0;
        return false;
    }
    const double t = elapsed - delay;
    // t leaves out the delay. The last update sets the exact end value instead of an interpolated
    // one and hands back the rest: a duration of 0.25 with t = 0.3 leaves 0.05 for the next step.
    if (duration <= 0 || t + TIME_EPSILON >= duration) {
        o->set(member, delta_value);
        dt = std::max(0.0, duration <= 0 ? t : t - duration);
        return true;
    }
    o->set(member, interpolate_variant(initial, delta_value, Tween::ease_value(trans, ease, t / duration)));
    dt = 0;
    return false;
}

bool IntervalTweener::step(double& dt) {
    elapsed += dt;
    if (elapsed + TIME_EPSILON < duration) {
        dt = 0;
        return false;
    }
    dt = std::max(0.0, elapsed - duration);
    return true;
}

bool CallbackTweener::step(double& dt) {
    elapsed += dt;
    if (elapsed + TIME_EPSILON < delay) {
        dt = 0;
        return false;
    }
    dt = std::max(0.0, elapsed - delay);
    callback.call();
    return true;
}

MethodTweener::MethodTweener(Callable method, Variant from, Variant to, double duration, int trans, int ease)
    : method(std::move(method)), from(std::move(from)), to(std::move(to)), duration(duration), trans(trans),
      ease(ease) {}

// Keeps time as PropertyTweener::step does, but passes the value to the callable. A callable that
// is no longer valid ends the tweener at once and leaves dt whole.
bool MethodTweener::step(double& dt) {
    if (!method.is_valid()) return true;
    elapsed += dt;
    if (elapsed + TIME_EPSILON < delay) {
        dt = 0;
        return false;
    }
    const double t = elapsed - delay;
    if (duration <= 0 || t + TIME_EPSILON >= duration) {
        method.call(to);
        dt = std::max(0.0, duration <= 0 ? t : t - duration);
        return true;
    }
    method.call(interpolate_variant(from, to, Tween::ease_value(trans, ease, t / duration)));
    dt = 0;
    return false;
}

// ---- tween

template <class T>
T* Tween::append(std::unique_ptr<T> t) {
    T* raw = t.get();
    // chain() wins over both parallel settings, and the very first tweener has no step to join. In
    // parallel mode, a, b, chain(), c gives the steps {a, b} and {c}. Both next_ flags hold for
    // one tweener only.
    const bool join = !steps.empty() && !next_chain && (parallel_mode || next_parallel);
    if (!join) steps.emplace_back();
    steps.back().push_back(std::move(t));
    next_parallel = next_chain = false;
    return raw;
}

PropertyTweener* Tween::tween_property(Object* target, const std::string& member, const Variant& final_value,
                                       double duration) {
    // Errors are only reported here: the tweener is still appended, so the returned pointer can be
    // used for chained calls.
    if (!target) console::error("tween_property: no object to animate \"" + member + "\"");
    else if (!target->has_member(member))
        console::error("tween_property: " + target->get_class() + " has no member '" + member + "'");
    return append(std::make_unique<PropertyTweener>(target, member, final_value, duration, default_trans, default_ease));
}

IntervalTweener* Tween::tween_interval(double duration) { return append(std::make_unique<IntervalTweener>(duration)); }

CallbackTweener* Tween::tween_callback(const Callable& callback) {
    return append(std::make_unique<CallbackTweener>(callback));
}

MethodTweener* Tween::tween_method(const Callable& method, const Variant& from, const Variant& to, double duration) {
    return append(std::make_unique<MethodTweener>(method, from, to, duration, default_trans, default_ease));
}

Tween* Tween::set_parallel(bool p) {
    parallel_mode = p;
    return this;
}

Tween* Tween::parallel() {
    next_parallel = true;
    return this;
}

Tween* Tween::chain() {
    next_chain = true;  // the next tweener opens a new step even in parallel mode
    return this;
}

Tween* Tween::set_loops(int l) {
    // A negative count becomes 0, which means for ever.
    loops = std::max(0, l);
    return this;
}

Tween* Tween::set_trans(int t) {
    default_trans = t;
    return this;
}

Tween* Tween::set_ease(int e) {
    default_ease = e;
    return this;
}

Tween* Tween::set_speed_scale(double s) {
    speed_scale = s;
    return this;
}

Tween* Tween::set_process_mode(int m) {
    process_mode = m;
    return this;
}

Tween* Tween::set_pause_mode(int m) {
    pause_mode = m;
    return this;
}

Tween* Tween::bind_node(Node* node) {
    bound_node = node;
    // Remembered apart from the handle, so that advance can tell a node that is gone from a tween
    // that was never bound.
    is_bound = node != nullptr;
    return this;
}

void Tween::kill() { dead = true; }

// Rewinds only the tween's own counters; members already animated keep their present values.
void Tween::stop() {
    running = false;
    current_step = 0;
    step_started = false;
    loops_done = 0;
    total_elapsed = 0;
}

void Tween::pause() { running = false; }

void Tween::play() { running = true; }

bool Tween::can_run(bool tree_paused) const {
    switch (pause_mode) {
        case TWEEN_PAUSE_PROCESS: return true;
        case TWEEN_PAUSE_STOP: return !tree_paused;
        default: {
            // A live bound node decides by its own can_process(); with no node, the tween follows
            // the tree's pause.
            const Node* n = bound_node.get();
            return n ? n->can_process() : !tree_paused;
        }
    }
}

void Tween::start_step(size_t index) {
    for (auto& t : steps[index]) t->start();
    step_started = true;
}

bool Tween::advance(double dt, bool tree_paused) {
    if (dead) return false;
    if (is_bound && !bound_node.get()) {
        dead = true;  // its node is gone
        return false;
    }
    // A tween that is held up still returns true, so the tree keeps it for later.
    if (!running || !can_run(tree_paused)) return true;
    if (steps.empty()) {
        console::error("a tween with nothing to do was dropped");
        dead = true;
        return false;
    }
    // Delays, intervals and durations all run on scaled time: at a scale of 2, a duration of 1 s
    // passes in half a second.
    dt *= speed_scale;
    total_elapsed += dt;
    bool progressed_in_loop = dt > 0;
    while (!dead) {
        if (!step_started) start_step(current_step);
        double left = dt;
        bool all_done = true;
        for (auto& t : steps[current_step]) {
            if (t->done) continue;
            double mine = dt;
            t->done = t->step(mine);
            if (!t->done) all_done = false;
            // Each tweener gets the full dt in its own copy, and the slowest one ends the step. If
            // two finish with 0.05 and 0.02 unused, 0.02 carries over.
            left = std::min(left, mine);
            if (dead) return false;  // a callback killed it
        }
        if (!all_done) return true;
        dt = left;
        emit_signal("step_finished", static_cast<int64_t>(current_step));
        step_started = false;
        if (++current_step < steps.size()) continue;
        ++loops_done;
        current_step = 0;
        if (loops != 0 && loops_done >= loops) {
            // Set before the signal, so is_valid() is already false in the handlers of finished.
            dead = true;
            emit_signal("finished");
            return false;
        }
        emit_signal("loop_finished", static_cast<int64_t>(loops_done));
        if (!progressed_in_loop && dt <= 0) return true;  // an endless loop of instant steps waits a frame
        progressed_in_loop = dt > 0;
    }
    return false;
}

}  // namespace engine
