#include "game/script/state_soldier.h"

#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "game/elements/dynamic_soldier.h"
#include "game/states_soldier/state_machine_soldier.h"

namespace game {

REGISTER_CLASS(SoldierState, "script/state_soldier")

void SoldierState::bind(engine::Binder<SoldierState>& b) {
    BIND_SETTING(b, me, engine::Variant());
    BIND_SETTING(b, params, engine::Dictionary());
    BIND_SIGNAL(b, transition);
    BIND_METHOD(b, _decide);
}

bool SoldierState::is_current() const {
    const auto* machine = dynamic_cast<const StateMachineSoldier*>(get_parent());
    return machine && machine->current_state.get() == this;
}

void SoldierState::emit_transition(const std::string& next) { emit_signal("transition", this, next); }

bool SoldierState::begin(const engine::Dictionary& p, const std::string& label) {
    params = p;
    ++entries;
    if (me)
        return true;
    engine::console::error(label + ": 'me' is invalid");
    return false;
}

void SoldierState::defer_decision() {
    if (engine::MessageQueue::get().flushing())
        decide_next_frame(entries);
    else
        call_deferred("_decide", entries);
}

// The end of the next frame, also when asked during a physics step's flush, whose frame
// handlers are still to come.
engine::Task SoldierState::decide_next_frame(int64_t entry) {
    engine::SceneTree* tree = get_tree();
    if (!tree)
        co_return;
    const uint64_t asked_in = tree->get_frame();
    do
        co_await engine::next_frame(this);
    while (get_tree() && get_tree()->get_frame() == asked_in);
    call_deferred("_decide", entry);
}

// A hold, kick or execution of the same frame stands: the state left meanwhile decides nothing.
void SoldierState::_decide(int64_t entry) {
    if (entry == entries && me && is_current())
        decide();
}

}  // namespace game
