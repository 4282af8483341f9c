/*
 * Frees direct children of the current scene that lie too far left of point_zero. clean turns
 * point_zero and range into one x limit, passes over the protected children, and compares the rest
 * by their global x. It runs only when called; nothing here schedules it.
 */
#include "game/elements/garbage_collector.h"

#include <optional>

#include "engine/core/console.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/scene_tree.h"

namespace game {

REGISTER_CLASS(GarbageCollector, "elements/garbage_collector")

namespace {

/// The x of a node's place in the world; none for nodes that have no place (plain nodes, layers).
std::optional<double> global_x(const engine::Node* node) {
    if (auto* item = dynamic_cast<const engine::CanvasItem*>(node))
        return item->get_global_transform().get_origin().x;
    return std::nullopt;
}

}  // namespace

void GarbageCollector::bind(engine::Binder<GarbageCollector>& b) {
    BIND_SETTING(b, except, engine::Array());
    BIND_SETTING(b, point_zero, engine::Handle<engine::Node>());
    BIND_SETTING(b, range, 10000.0);
    BIND_METHOD(b, clean);
}

void GarbageCollector::clean() {
    // A null point_zero and one without a place both give no x, and then nothing is freed.
    const std::optional<double> zero_x = global_x(point_zero.get());
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    if (!zero_x || !scene) {
        engine::console::warn(get_name() + ": no point_zero to measure from; nothing cleaned");
        return;
    }
    // With point_zero at x 12000 and a range of 10000 the limit is 2000: a child at 1999 goes, one
    // at exactly 2000 stays.
    const double limit = *zero_x - range;
    for (engine::Node* child : scene->get_children()) {
        if (child == point_zero.get() || child->is_in_group("chunks") || is_excepted(child))
            continue;
        // Children without an x are kept, the collector itself among them, being a plain Node.
        if (const std::optional<double> x = global_x(child); x && *x < limit)
            child->queue_free();
    }
}

bool GarbageCollector::is_excepted(const engine::Node* child) const {
    for (const engine::Variant& entry : except) {
        const engine::Node* kept = dynamic_cast<const engine::Node*>(entry.as_object());
        // Paths are resolved anew on each check; one that leads nowhere leaves kept null and
        // matches no child.
        if (!kept && entry.get_if<engine::NodePath>())
            kept = get_node_or_null(*entry.get_if<engine::NodePath>());
        if (kept == child)
            return true;
    }
    return false;
}

}  // namespace game
