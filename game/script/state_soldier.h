#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/task.h"

namespace game {

class DynamicSoldier;

/// Base of every state of the dynamic soldier (`script/state_soldier`): a plain node that the
/// soldier's own machine enters with a params dictionary, runs every frame and physics step, and
/// exits. A state asks to move on by emitting `transition` with itself and the name it wants
/// next, or through its soldier's `change_state`.
class SoldierState : public engine::Node {
    GCLASS(SoldierState, engine::Node)
public:
    engine::Handle<DynamicSoldier> me;  // the soldier it drives, set by the machine
    engine::Dictionary params;          // what its last `enter` was given

    virtual void enter(const engine::Dictionary& p) {}
    virtual void exit() {}
    virtual void update(double delta) {}
    virtual void physics_update(double delta) {}

    /// Whether this state is the one its machine runs now.
    bool is_current() const;

    static void bind(engine::Binder<SoldierState>& b);

protected:
    void emit_transition(const std::string& next);
    /// Keeps `p` as `params`; false, with the console error "<label>: 'me' is invalid", when the
    /// state has no soldier to drive.
    bool begin(const engine::Dictionary& p, const std::string& label);
    /// Runs `decide` at the end of this frame, or at the end of the next one when the frame's
    /// deferred calls are running already: a chain of decisions then moves one step a frame
    /// instead of looping inside one flush. A state that is no longer current by then, or was
    /// left and entered again meanwhile, decides nothing: only its latest entry's decision counts.
    void defer_decision();
    virtual void decide() {}

private:
    int64_t entries = 0;  // `begin`s so far

    void _decide(int64_t entry);
    engine::Task decide_next_frame(int64_t entry);
};

}  // namespace game
