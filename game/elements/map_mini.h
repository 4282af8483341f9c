#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The small map of the level briefing `elements/map_mini`: its child `ping` blinks at the spot
/// of the chosen level.
class MapMini : public engine::Node2D {
    GCLASS(MapMini, engine::Node2D)

public:
    void _ready() override;
    /// Moves the ping to the spot of `where`; any other value hides it (a listed one only moves it).
    void ping(const std::string& where);

    static void bind(engine::Binder<MapMini>& b);
};

}  // namespace game
