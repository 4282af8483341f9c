/*
 * Runs a patch of fire on three child timers: one ends it, one spreads it and one deals damage.
 * Bodies entering the area are listed in `burning` and start the damage timer; each tick first
 * drops those that are gone or have left, then hurts the rest, and the timer stops once the list
 * is empty.
 */
#include "game/elements/live_fire.h"

#include <algorithm>

#include "engine/physics/area_2d.h"
#include "engine/scene/timer.h"
#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(LiveFire, "elements/live_fire")

void LiveFire::bind(engine::Binder<LiveFire>& b) {
    BIND_SETTING(b, life, 0.0);
    BIND_METHOD(b, _on_life_timeout);
    BIND_METHOD(b, _on_spread_timeout);
    BIND_METHOD(b, _on_tick_timeout);
    BIND_METHOD(b, _on_area_body_entered);
    BIND_METHOD(b, _on_area_body_exited);
}

void LiveFire::_ready() {
    call_if_offered(get_node_or_null("fire"), "play", {"play"});
    // A `life` of 0 or less passes -1, which leaves the timer on its own wait time.
    if (auto* timer = get_node_as<engine::Timer>("life"))
        timer->start(life > 0.0 ? life : -1.0);
}

void LiveFire::_on_life_timeout() { queue_free(); }

void LiveFire::_on_spread_timeout() {
    auto* area = get_node_as<engine::Area2D>("area");
    if (!area)
        return;
    // What the fire touches is gathered as handles before anything is set alight, since a `burn`
    // call may free a node that comes later in the list.
    std::vector<engine::Handle<engine::Node>> touched;
    for (const engine::Variant& v : area->get_overlapping_bodies())
        touched.emplace_back(v.as<engine::Node>());
    for (const engine::Variant& v : area->get_overlapping_areas())
        touched.emplace_back(v.as<engine::Node>());
    for (const engine::Handle<engine::Node>& node : touched)
        call_if_offered(node.get(), "burn");
}

void LiveFire::_on_area_body_entered(engine::Node* body) {
    if (!body || !body->has_method("damage"))
        return;
    const engine::Handle<engine::Node> entered(body);
    // A body that leaves and returns between two ticks is still listed; a second entry would make
    // it take damage twice per tick.
    if (std::find(burning.begin(), burning.end(), entered) == burning.end())
        burning.push_back(entered);
    // Only a stopped timer is started, because restarting a running one would put off the damage
    // due to bodies already burning.
    if (auto* tick = get_node_as<engine::Timer>("tick"); tick && tick->is_stopped())
        tick->start();
}

// One who leaves is forgotten at the next tick.
void LiveFire::_on_area_body_exited(engine::Node*) {
    if (auto* tick = get_node_as<engine::Timer>("tick"); tick && burning.empty())
        tick->stop();
}

void LiveFire::_on_tick_timeout() {
    std::vector<engine::Handle<engine::Node>> staying;
    for (const engine::Handle<engine::Node>& body : burning)
        if (engine::Node* n = body.get(); n && still_in_area(n) && n->has_method("damage"))
            staying.push_back(body);
    // The list is updated before damage is dealt, and the loop below walks the local copy, so a
    // body entering or leaving as a result of the damage cannot disturb it.
    burning = staying;
    for (const engine::Handle<engine::Node>& body : staying)
        call_if_offered(body.get(), "damage", {DAMAGE});
    if (auto* tick = get_node_as<engine::Timer>("tick"); tick && burning.empty())
        tick->stop();
}

bool LiveFire::still_in_area(engine::Node* body) const {
    auto* area = get_node_as<engine::Area2D>("area");
    return area && area->overlaps_body(body);
}

}  // namespace game
