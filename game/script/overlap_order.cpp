/*
 * Keeps a list of nodes in the order an area reported their entry and merges it with what the area
 * overlaps at the moment of asking. The signal handlers set up by follow maintain the list;
 * current only reads it.
 */
#include "game/script/overlap_order.h"

#include <algorithm>

namespace game {

namespace {

using Entries = std::vector<engine::Handle<engine::Node>>;

// Dead handles are dropped on the way, so a null `node` still purges the list of freed nodes.
void forget(Entries& list, const engine::Node* node) {
    std::erase_if(list, [node](const engine::Handle<engine::Node>& h) { return !h || h.get() == node; });
}

}  // namespace

void OverlapOrder::follow(engine::Area2D* area, const engine::Object* owner, bool areas) {
    watched = area;
    watch_areas = areas;
    entered->clear();
    if (!area)
        return;
    // The handlers capture this copy of the pointer and not `this`, so they stay valid when the
    // order is moved or destroyed.
    std::shared_ptr<Entries> list = entered;
    area->connect(areas ? "area_entered" : "body_entered", engine::Callable(owner, [list](const engine::Array& args) {
                      engine::Node* node = args.empty() ? nullptr : args[0].as<engine::Node>();
                      forget(*list, node);  // a node that came back goes to the end
                      if (node)
                          list->emplace_back(node);
                      return engine::Variant();
                  }));
    area->connect(areas ? "area_exited" : "body_exited", engine::Callable(owner, [list](const engine::Array& args) {
                      forget(*list, args.empty() ? nullptr : args[0].as<engine::Node>());
                      return engine::Variant();
                  }));
}

std::vector<engine::Node*> OverlapOrder::current() const {
    engine::Area2D* area = watched.get();
    if (!area)
        return {};
    const std::vector<engine::Node*> now = area->overlapping_nodes(watch_areas);
    std::vector<engine::Node*> ordered;
    // The list supplies the order and the area decides who is in: with entries A, B and an overlap
    // of C, B, A the result is A, B, C.
    for (const engine::Handle<engine::Node>& h : *entered)
        if (engine::Node* node = h.get(); node && std::find(now.begin(), now.end(), node) != now.end())
            ordered.push_back(node);
    for (engine::Node* node : now)
        if (std::find(ordered.begin(), ordered.end(), node) == ordered.end())
            ordered.push_back(node);
    return ordered;
}

}  // namespace game
