#include "game/components/c_hit.h"

#include "engine/scene/canvas_item.h"

namespace game {

REGISTER_CLASS(CHit, "components/c_hit")

namespace {

engine::CanvasItem* drawable(const engine::Node* from, const engine::Variant& entry) {
    engine::Object* node = entry.as_object();
    if (!node && entry.get_if<engine::NodePath>()) node = from->get_node_or_null(entry.as_node_path());
    return dynamic_cast<engine::CanvasItem*>(node);
}

engine::CanvasItem* alive(engine::ObjectID id) { return dynamic_cast<engine::CanvasItem*>(engine::ObjectDB::get(id)); }

}  // namespace

void CHit::bind(engine::Binder<CHit>& b) {
    BIND_SETTING(b, affected_nodes, engine::Array());
    BIND_SETTING(b, flash_color, engine::Color(0.678431, 0.141176, 0.141176));
    BIND_SETTING(b, flash_duration, 0.12);
    BIND_METHOD(b, hit);
}

void CHit::hit() {
    for (const engine::Variant& entry : affected_nodes) {
        engine::CanvasItem* node = drawable(this, entry);
        if (!node) continue;
        // Only the first flash is remembered, so a hit during a flash never keeps the red.
        original_colors.try_emplace(node->get_instance_id().value, node->modulate);
        node->modulate = flash_color;
        revert(node->get_instance_id());
    }
}

bool CHit::original_color(engine::ObjectID node, engine::Color& out) const {
    const auto it = original_colors.find(node.value);
    if (it == original_colors.end()) return false;
    out = it->second;
    return true;
}

// Bound to this component: when the figure goes, the pending reverts go with it, untouched.
engine::Task CHit::revert(engine::ObjectID id) {
    co_await engine::wait(this, flash_duration);
    if (engine::CanvasItem* node = alive(id))
        node->modulate = original_colors[id.value];
    else
        original_colors.erase(id.value);
}

}  // namespace game
