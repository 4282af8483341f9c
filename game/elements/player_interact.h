#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/core/handle.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/task.h"

namespace game {

/// The 2D node of `group` nearest to `from` and strictly nearer than `limit` for which `accept`
/// holds; of equally near ones the first in group order. None when there is none (or no tree).
engine::Node2D* nearest_in_group(engine::SceneTree* tree, const std::string& group, engine::Vector2 from,
                                 const std::function<bool(engine::Node2D*)>& accept,
                                 double limit = std::numeric_limits<double>::infinity());

/// The player's interact scanner `elements/player_interact`: every 0.35 s it shows the prompt of
/// the nearest usable object (group `interactable`) within `INTERACT_RADIUS` and tells every other
/// one to hide.
class PlayerInteract : public engine::Area2D {
    GCLASS(PlayerInteract, engine::Area2D)

public:
    static constexpr double INTERACT_RADIUS = 125.0;  // units from the scanner; a member this far is out
    static constexpr double SCAN_PERIOD = 0.35;       // s

    /// Kept for scenes that name it; the scan does not use it.
    engine::Handle<engine::Node> last_shown_node;

    void _ready() override;

    /// Starts the scan loop unless it runs already.
    void start_interact_loop();
    /// One pass: the nearest member in reach is shown, every other one hidden.
    void process_nearby_interactables();

    static void bind(engine::Binder<PlayerInteract>& b);

private:
    engine::Task interact_loop();
    bool looping = false;
};

}  // namespace game
