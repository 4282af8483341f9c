#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game {

/// Base of every state of the plain and the parameter machines: a plain node that the machine
/// enters, runs every frame and physics step, and exits. A state asks to move on by emitting
/// `transition` with itself and the name of the state it wants next.
class State : public engine::Node {
    GCLASS(State, engine::Node)
public:
    /// Entered by the plain machine and by any transition (no parameters).
    virtual void enter() {}
    /// Entered by the parameter machine; a state that takes no parameters ignores them.
    virtual void enter(const engine::Dictionary& params) { enter(); }
    virtual void exit() {}
    virtual void update(double delta) {}
    virtual void physics_update(double delta) {}

    static void bind(engine::Binder<State>& b);

protected:
    /// Asks the machine for the state named `next`. Ignored while this state is being entered or
    /// exited: move on a moment later (deferred) from there.
    void emit_transition(const std::string& next);
};

}  // namespace game
