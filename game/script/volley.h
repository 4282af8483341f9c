#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/variant.h"
#include "engine/scene/task.h"

namespace game {

class VesselGun;

// What warships and shore batteries share: the gun turrets they list by calibre (`guns_small`,
// `guns_medium`, `guns_large`: node paths from the lister, or the turrets themselves), the team
// they hand to them, and their volleys.

/// The pause before each turret of a volley fires, drawn anew per turret.
struct VolleyPace {
    double min_delay, max_delay;  // s
};
constexpr VolleyPace SMALL_VOLLEY{0.03, 0.09};
constexpr VolleyPace MEDIUM_VOLLEY{0.2, 0.5};
constexpr VolleyPace LARGE_VOLLEY{0.05, 1.0};

/// A listed node: a node path from `lister`, or the node itself; none when it is neither.
engine::Node* listed_node(const engine::Node& lister, const engine::Variant& entry);

/// The turrets of `listed` that exist, in list order; with `enabled_only`, only those still
/// working.
std::vector<VesselGun*> listed_guns(const engine::Node& lister, const engine::Array& listed, bool enabled_only);

/// Hands `team` to every listed turret and lets each put its hit box on that team's layers.
void hand_team_to_guns(const engine::Node& lister, const engine::Array& listed, const std::string& team);

/// A volley of the turrets of `listed` working now: turret after turret, a pause by `pace`, then
/// its `fire`. A turret freed meanwhile is passed over; the volley ends when `lister` is freed.
engine::Task fire_volley(engine::Node* lister, engine::Array listed, VolleyPace pace);

}  // namespace game
