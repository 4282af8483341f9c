/*
 * Keeps a table of level spots and moves the `ping` child among them. `_ready` starts the child's
 * animation once, and later `ping` calls change only its position or visibility.
 */
#include "game/elements/map_mini.h"

#include <map>

#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(MapMini, "elements/map_mini")

namespace {

// The spots of the levels, in the mini-map's own units.
const std::map<std::string, engine::Vector2>& spots() {
    static const std::map<std::string, engine::Vector2> table = {
        {"bulacan", {-10, -28.5}},   {"santa_mesa", {-9, -26}}, {"manila", {-9, -25.5}},
        {"intramuros", {-9.5, -26.5}}, {"malabon", {-9, -26.5}}, {"cavite", {-10, -22.5}},
        {"paranaque", {-10, -24}},   {"pampanga", {-11, -30}},  {"cabanatuan", {-6, -31}},
        {"X", {-10, -24}},
    };
    return table;
}

}  // namespace

void MapMini::bind(engine::Binder<MapMini>& b) { BIND_METHOD(b, ping); }

void MapMini::_ready() { call_if_offered(get_node_or_null("ping"), "play", {"ping"}); }

void MapMini::ping(const std::string& where) {
    auto* marker = get_node_as<engine::Node2D>("ping");
    if (!marker)
        return;
    // Names must match a key exactly, case included: "cavite" puts the marker at (-10, -22.5)
    // relative to this map, while "Cavite" or an empty name hides it.
    const auto spot = spots().find(where);
    if (spot == spots().end())
        marker->hide();
    else
        marker->position = spot->second;
}

}  // namespace game
