/*
 * Hands a visiting doer on to the next stop by writing its `task` and then asking it to change
 * state.
 */
#include "game/elements/patrol_node.h"

#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(PatrolNode, "elements/patrol_node")

void PatrolNode::bind(engine::Binder<PatrolNode>& b) {
    BIND_SETTING(b, task_name, "patrol_node");
    BIND_SETTING(b, next_node, engine::Variant());
    BIND_METHOD(b, do_task);
}

void PatrolNode::do_task(engine::Node* doer) {
    engine::Node* next = next_node.get();
    if (!doer || !next)
        return;
    // The task is set first, so the new decision already sees it.
    if (doer->has_member("task"))
        doer->set("task", engine::Variant(next));
    call_if_offered(doer, "change_state", {engine::Variant("decide_context")});
}

}  // namespace game
