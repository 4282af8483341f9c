/*
 * Resolves lists of turrets and acts on them: handing over a team at once, or firing one after
 * another over time. Both go through `listed_guns`, which drops entries that are no turret or are
 * about to be deleted.
 */
#include "game/script/volley.h"

#include "engine/core/rng.h"
#include "engine/scene/node.h"
#include "game/elements/vessel_gun.h"

namespace game {

engine::Node* listed_node(const engine::Node& lister, const engine::Variant& entry) {
    return entry.get_if<engine::NodePath>() ? lister.get_node_or_null(entry.as_node_path())
                                            : dynamic_cast<engine::Node*>(entry.as_object());
}

std::vector<VesselGun*> listed_guns(const engine::Node& lister, const engine::Array& listed, bool enabled_only) {
    std::vector<VesselGun*> guns;
    for (const engine::Variant& entry : listed) {
        auto* gun = dynamic_cast<VesselGun*>(listed_node(lister, entry));
        if (gun && !gun->is_queued_for_deletion() && (!enabled_only || gun->enabled))
            guns.push_back(gun);
    }
    return guns;
}

void hand_team_to_guns(const engine::Node& lister, const engine::Array& listed, const std::string& team) {
    // Disabled turrets are included, so they change team with the rest.
    for (VesselGun* gun : listed_guns(lister, listed, false)) {
        gun->team = team;
        gun->team_collision();
    }
}

engine::Task fire_volley(engine::Node* lister, engine::Array listed, VolleyPace pace) {
    // Who fires is settled here, before the first pause; handles are kept because a turret may be
    // freed during the waits.
    std::vector<engine::Handle<VesselGun>> guns;
    for (VesselGun* gun : listed_guns(*lister, listed, true))
        guns.emplace_back(gun);
    for (const engine::Handle<VesselGun>& gun : guns) {
        // Pauses add up: three turrets at 0.03 to 0.09 s each put the last shot 0.09 to 0.27 s
        // after the start.
        co_await engine::wait(lister, engine::rng().randf_range(pace.min_delay, pace.max_delay), false);
        if (VesselGun* g = gun.get())
            g->fire();
    }
}

}  // namespace game
