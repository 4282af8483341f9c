#pragma once

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/physics/area_2d.h"

namespace game {

/// A stay trigger `elements/stay_detect`: when the player walks in, its timer `stay_counter` starts
/// with a wait drawn between `min_timer` and `max_timer`; if the player is still inside when it
/// runs out, the player's method named `do_what` runs, once per wait. Walking in again restarts
/// the wait.
class StayDetect : public engine::Area2D {
    GCLASS(StayDetect, engine::Area2D)

public:
    std::string do_what;     // a method of the player, called without arguments
    double min_timer = 5.0;  // s
    double max_timer = 5.0;  // s

    void _on_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index, int local_shape_index);
    void _on_stay_counter_timeout();

    static void bind(engine::Binder<StayDetect>& b);

private:
    engine::Handle<engine::Node> stayer;  // one freed during the wait is simply gone
};

}  // namespace game
