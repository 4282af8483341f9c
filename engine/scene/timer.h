#pragma once

#include "engine/scene/node.h"

namespace engine {

/// A node that counts frame (or physics) time and emits `timeout`; repeats unless one shot.
class Timer : public Node {
    GCLASS(Timer, Node)
public:
    enum ProcessCallback { TIMER_PROCESS_PHYSICS = 0, TIMER_PROCESS_IDLE = 1 };
    Timer();
    static void bind(Binder<Timer>& b);

    double wait_time = 1.0;  // s
    bool one_shot = false;
    bool autostart = false;
    /// A paused timer keeps its time left.
    bool paused = false;
    int process_callback = TIMER_PROCESS_IDLE;

    void _ready() override;
    /// Starts (or restarts) with `time` seconds, or wait_time when time <= 0.
    void start(double time = -1.0);
    void stop();
    bool is_stopped() const { return stopped; }
    double get_time_left() const { return stopped ? 0.0 : time_left; }
    void set_wait_time(double t) { wait_time = t; }
    double get_wait_time() const { return wait_time; }
    void set_one_shot(bool o) { one_shot = o; }
    void set_paused(bool p) { paused = p; }
    bool is_paused() const { return paused; }

protected:
    void _internal_process(double delta) override;
    void _internal_physics_process(double delta) override;

private:
    void tick(double delta);
    double time_left = 0.0;
    bool stopped = true;
};

}  // namespace engine
