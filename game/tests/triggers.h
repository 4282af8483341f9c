#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The root of the triggers test ground `tests/triggers`, standing in for a mission root (the rail
/// ground's too): it answers the well's uses with a line each and counts what the station set
/// piece and the rail-side chunks tell it.
class Triggers : public engine::Node2D {
    GCLASS(Triggers, engine::Node2D)

public:
    int well_uses = 0;
    int stations_entered = 0;
    int endgames = 0;
    int chunks_triggered = 0;

    void _ready() override;

    void entered_station();
    void endgame();
    void chunk_triggered();
    void _on_well_interact_activated();

    static void bind(engine::Binder<Triggers>& b);
};

}  // namespace game
