/*
 * Fires three lists of guns together on a repeating timer. _ready hands the team to the guns and
 * starts the first wait, and each timeout fires all three lists and draws the next wait. The
 * volleys can also be fired one by one without touching the timer.
 */
#include "game/elements/island_guns.h"

#include <algorithm>

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/script/volley.h"

namespace game {

REGISTER_CLASS(IslandGuns, "elements/island_guns")

void IslandGuns::bind(engine::Binder<IslandGuns>& b) {
    BIND_SETTING(b, team, "foe");
    BIND_SETTING(b, guns_small, engine::Array());
    BIND_SETTING(b, guns_medium, engine::Array());
    BIND_SETTING(b, guns_large, engine::Array());
    BIND_SETTING(b, fire_interval, 3.0);
    BIND_SETTING(b, fire_interval_variance, 1.0);
    BIND_METHOD(b, fire_small);
    BIND_METHOD(b, fire_medium);
    BIND_METHOD(b, fire_large);
    BIND_METHOD(b, fire_all);
    BIND_METHOD(b, sync_gun_teams);
    BIND_METHOD(b, _on_timer_timeout);
}

void IslandGuns::_ready() {
    sync_gun_teams();
    // The first wait is exactly fire_interval; the variance comes in from the second one on.
    start_timer(fire_interval);
}

void IslandGuns::fire_small() { fire_volley(this, guns_small, SMALL_VOLLEY); }
void IslandGuns::fire_medium() { fire_volley(this, guns_medium, MEDIUM_VOLLEY); }
void IslandGuns::fire_large() { fire_volley(this, guns_large, LARGE_VOLLEY); }

void IslandGuns::fire_all() {
    fire_small();
    fire_medium();
    fire_large();
}

// Runs by itself only in _ready, so a later change of team or of the gun lists needs another call.
void IslandGuns::sync_gun_teams() {
    for (const engine::Array* listed : {&guns_small, &guns_medium, &guns_large})
        hand_team_to_guns(*this, *listed, team);
}

void IslandGuns::_on_timer_timeout() {
    fire_all();
    engine::Rng& r = engine::rng();
    // With the defaults of 3 and 1 the next wait lies between 2 and 4 seconds. Drawing it anew
    // each time keeps batteries from firing in step.
    start_timer(fire_interval + r.randf_range(-fire_interval_variance, fire_interval_variance));
}

// A wait drawn at nothing or less is one physics step, so the battery never fires twice at once.
void IslandGuns::start_timer(double seconds) {
    if (auto* timer = get_node_as<engine::Timer>("timer"))
        timer->start(std::max(seconds, engine::SceneTree::PHYSICS_DT));
}

}  // namespace game
