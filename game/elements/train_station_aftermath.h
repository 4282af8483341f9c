#pragma once

#include <cstdint>

#include "engine/scene/node2d.h"

namespace game {

/// The station set piece of the rail mission `elements/train_station_aftermath`: the train that
/// runs into `special_detector` stops taking fuel and runs dry; the one that reaches
/// `station_enter` tells the mission root (`entered_station`); its interaction point ends the
/// mission (`endgame`). Each detector acts once and is gone.
class TrainStationAftermath : public engine::Node2D {
    GCLASS(TrainStationAftermath, engine::Node2D)

public:
    void _on_special_detector_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                                 int local_shape_index);
    void _on_station_enter_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                              int local_shape_index);
    void _on_dynamic_interact_interact_activated();

    static void bind(engine::Binder<TrainStationAftermath>& b);

private:
    bool boiler_locked = false, station_entered = false;  // several shape pairs may enter in one step

    /// Frees the detector `name` once a train enters it; whether this entry was that first one.
    bool spend_detector(const char* name, bool& spent, const engine::Node* body);
};

}  // namespace game
