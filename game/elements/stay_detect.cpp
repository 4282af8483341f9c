/*
 * Remembers the player on entry and starts a random wait; when it ends, the player's method runs
 * if the player still exists and still overlaps the area.
 */
#include "game/elements/stay_detect.h"

#include "engine/core/rng.h"
#include "engine/scene/timer.h"
#include "game/script/script_methods.h"

namespace game {

REGISTER_CLASS(StayDetect, "elements/stay_detect")

void StayDetect::bind(engine::Binder<StayDetect>& b) {
    BIND_SETTING(b, do_what, "");
    BIND_SETTING(b, min_timer, 5.0);
    BIND_SETTING(b, max_timer, 5.0);
    BIND_METHOD(b, _on_body_shape_entered);
    BIND_METHOD(b, _on_stay_counter_timeout);
}

void StayDetect::_on_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // Both name and group must match, so other members of the group start no wait.
    if (!body || body->get_name() != "player" || !body->is_in_group("player"))
        return;
    stayer = body;
    // Equal limits, as by default, make the wait a fixed 5 s.
    if (auto* counter = get_node_as<engine::Timer>("stay_counter"))
        counter->start(engine::rng().randf_range(min_timer, max_timer));
}

void StayDetect::_on_stay_counter_timeout() {
    engine::Node* body = stayer.get();
    if (!body || !overlaps_body(body))
        return;
    // Scene data names the method: only the game's own script methods answer it.
    if (offers_script_method(*body, do_what))
        body->call(do_what);
    else
        stayer.reset();
}

}  // namespace game
