/*
 * Counts a wait down in frame or physics time and emits timeout at its end. Both internal
 * callbacks are switched on, and process_callback picks the one that feeds tick, so it can change
 * while the timer runs.
 */
#include "engine/scene/timer.h"

namespace engine {

namespace {
// s: a count that lands on zero up to rounding counts as run out, so 0.5 s is exactly 30 frames
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

REGISTER_CLASS(Timer, "Timer")

void Timer::bind(Binder<Timer>& b) {
    BIND_SETTING(b, wait_time, 1.0);
    BIND_SETTING(b, one_shot, false);
    BIND_SETTING(b, autostart, false);
    BIND_SETTING(b, paused, false);
    b.enum_setting("process_callback", &Timer::process_callback, static_cast<int>(TIMER_PROCESS_IDLE), 2);
    BIND_METHOD(b, start, -1.0);
    BIND_METHOD(b, stop);
    BIND_METHOD(b, is_stopped);
    BIND_METHOD(b, get_time_left);
    BIND_SIGNAL(b, timeout);
}

Timer::Timer() {
    set_process_internal(true);
    set_physics_process_internal(true);
}

void Timer::_ready() {
    if (autostart) start();
}

void Timer::start(double time) {
    // A positive time replaces wait_time, so later repeats use it too.
    if (time > 0) wait_time = time;
    time_left = wait_time;
    stopped = false;
}

void Timer::stop() {
    stopped = true;
    time_left = 0.0;
}

void Timer::_internal_process(double delta) {
    if (process_callback == TIMER_PROCESS_IDLE) tick(delta);
}

void Timer::_internal_physics_process(double delta) {
    if (process_callback == TIMER_PROCESS_PHYSICS) tick(delta);
}

void Timer::tick(double delta) {
    if (stopped || paused) return;
    time_left -= delta;
    if (time_left > TIME_EPSILON) return;
    // The next state is set before the signal, so a handler's own start() or stop() has the last
    // word. A repeat keeps the overshoot: -0.1 with a wait_time of 1.0 goes on from 0.9. One tick
    // gives at most one timeout.
    if (one_shot)
        stop();
    else
        time_left = std::max(time_left + wait_time, TIME_EPSILON * 2);
    emit_signal("timeout");
}

}  // namespace engine
