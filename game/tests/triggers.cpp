/*
 * Counts calls made to it by other parts of the scene. `_ready` connects the mission hooks; after
 * that each bound method adds one to its own counter, and the well's handler prints a line as
 * well.
 */
#include "game/tests/triggers.h"

#include <string>

#include "engine/core/console.h"
#include "game/script/mission_hooks.h"

namespace game {

REGISTER_CLASS(Triggers, "tests/triggers")

void Triggers::bind(engine::Binder<Triggers>& b) {
    BIND_SETTING(b, well_uses, 0);
    BIND_SETTING(b, stations_entered, 0);
    BIND_SETTING(b, endgames, 0);
    BIND_SETTING(b, chunks_triggered, 0);
    BIND_METHOD(b, entered_station);
    BIND_METHOD(b, endgame);
    BIND_METHOD(b, chunk_triggered);
    BIND_METHOD(b, _on_well_interact_activated);
}

void Triggers::_ready() { connect_mission_hooks(this); }

void Triggers::entered_station() { ++stations_entered; }
void Triggers::endgame() { ++endgames; }
void Triggers::chunk_triggered() { ++chunks_triggered; }

void Triggers::_on_well_interact_activated() {
    // Raised before printing, so the first use reports 1, not 0.
    ++well_uses;
    engine::console::print("The well gives water (" + std::to_string(well_uses) + ")");
}

}  // namespace game
