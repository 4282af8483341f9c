/*
 * Spawns copies of a scene next to this node, singly or as a timed run. add_all sets the countdown
 * and add_next places one copy, then either starts the child timer, whose timeout leads back to
 * add_next, or finishes.
 */
#include "game/elements/object_adder.h"

#include "engine/scene/timer.h"
#include "game/script/audio.h"

namespace game {

REGISTER_CLASS(ObjectAdder, "elements/object_adder")

void ObjectAdder::bind(engine::Binder<ObjectAdder>& b) {
    BIND_SETTING(b, object_scene, "");
    BIND_SETTING(b, quantity, 1);
    BIND_SETTING(b, delay, 0.1);
    BIND_SETTING(b, remove_on_end, true);
    BIND_SETTING(b, current_quantity, 0);
    BIND_METHOD(b, add);
    BIND_METHOD(b, add_all);
    BIND_METHOD(b, _on_timer_timeout);
}

void ObjectAdder::_ready() {
    if (auto* timer = get_node_as<engine::Timer>("timer")) {
        timer->set_one_shot(true);
        timer->set_wait_time(delay);
    }
}

void ObjectAdder::add() {
    engine::Node* parent = get_parent();
    engine::Node* made = object_scene.empty() || !parent ? nullptr : instantiate_if_present(object_scene);
    if (!made)
        return;
    if (auto* placed = dynamic_cast<engine::Node2D*>(made)) {
        const auto* space = dynamic_cast<const engine::Node2D*>(parent);
        // An offset or turned parent would shift the copy, so the global pose is converted into
        // the parent's space before add_child.
        placed->position = space ? space->to_local(get_global_position()) : get_global_position();
        placed->rotation = get_global_rotation() - (space ? space->get_global_rotation() : 0.0);
    }
    parent->add_child(made);
}

void ObjectAdder::add_all() {
    // Calling this during a run starts the count afresh.
    current_quantity = quantity;
    if (current_quantity <= 0) {
        finish();
        return;
    }
    add_next();
}

void ObjectAdder::_on_timer_timeout() {
    if (current_quantity <= 0) {
        finish();
        return;
    }
    add_next();
}

void ObjectAdder::add_next() {
    add();
    --current_quantity;
    auto* timer = get_node_as<engine::Timer>("timer");
    // A quantity of 3 places one copy now and two on timeouts; without a timer the run ends after
    // the first.
    if (current_quantity > 0 && timer)
        timer->start(delay);
    else
        finish();
}

void ObjectAdder::finish() {
    if (remove_on_end)
        queue_free();
    else
        current_quantity = 0;
}

}  // namespace game
