#pragma once

namespace engine {

class InputEvent;

/// A server (physics, audio, render, interface) plugged into the frame with
/// SceneTree::add_server / remove_server.
struct TreeServer {
    virtual ~TreeServer() = default;
    /// Start of each physics step, before the physics handlers: the signals the last step found.
    /// Not while the tree is paused (they wait for the first step after it).
    virtual void flush_signals() {}
    /// After the physics handlers and the physics-time timers and tweens: the world step. Not
    /// while the tree is paused: the world stands still, with no catch-up step on resume.
    virtual void physics_step(double dt) {}
    /// True when the interface consumed the event (no _unhandled_input then).
    virtual bool gui_input(const InputEvent& e) { return false; }
    /// After the frame's deferred calls and frees: drawing, mixing.
    virtual void frame_end(double dt) {}
};

}  // namespace engine
