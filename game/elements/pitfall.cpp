/*
 * Runs a trap that switches between covered and open. A body entering the trigger is dropped and
 * counted; at max_victims the trigger goes off, the cover vanishes and the prompt is offered if
 * rearms remain. interacted reverses all this and resets the counters for the next round.
 */
#include "game/elements/pitfall.h"

#include "engine/physics/collision_shape_2d.h"
#include "game/script/damageable.h"
#include "game/script/vfx.h"
#include "game/ui/interact.h"

namespace game {

namespace {

constexpr const char* MULCH = "elements/particles_mulch";

}  // namespace

REGISTER_CLASS(Pitfall, "elements/pitfall")

void Pitfall::bind(engine::Binder<Pitfall>& b) {
    BIND_SETTING(b, max_victims, 1);
    BIND_SETTING(b, max_rearm, 3);
    BIND_SETTING(b, victims, 0);
    BIND_SETTING(b, rearms_used, 0);
    BIND_SETTING(b, triggered_once, false);
    BIND_METHOD(b, _on_trigger_body_entered);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
}

// Starts covered, so there is nothing to use until the pit has opened.
void Pitfall::_ready() { remove_from_group("interactable"); }

// The player and the soldiers that cannot leave the ground walk over it.
void Pitfall::_on_trigger_body_entered(engine::Node* body) {
    if (!body || !body->is_in_group("soldier") || !body->has_method("terrain_negate"))
        return;
    body->call("terrain_negate");
    call_if_offered(body, "change_state", {"stand"});
    // The earth flies only for the first victim after each covering.
    if (!triggered_once) {
        triggered_once = true;
        const engine::Vector2 at = get_global_position();
        spawn_particle(this, MULCH, at + engine::Vector2(-MULCH_SPREAD, -MULCH_RISE));
        spawn_particle(this, MULCH, at + engine::Vector2(MULCH_SPREAD, -MULCH_RISE));
    }
    // With max_victims 2 the first soldier leaves the trap set and the second opens it.
    if (++victims < max_victims)
        return;
    set_trigger(false);
    play_cover("disappear", true);
    // Once max_rearm coverings are used up, the pit stays open for good.
    if (rearms_used < max_rearm)
        add_to_group("interactable");
}

void Pitfall::interacted() {
    hide_interact_ui();
    // Checked again here, because the call may come without the group having been consulted.
    if (rearms_used >= max_rearm)
        return;
    ++rearms_used;
    victims = 0;
    triggered_once = false;
    remove_from_group("interactable");
    set_trigger(true);
    play_cover("appear", false);
}

void Pitfall::show_interact_ui() { show_interact_prompt(this, true); }
void Pitfall::hide_interact_ui() { show_interact_prompt(this, false); }

// At the end of the frame: the trigger may be reporting an entry right now.
void Pitfall::set_trigger(bool on) {
    engine::Node* trigger = get_node_or_null("trigger");
    // The collision shape is expected as the trigger's first child; otherwise nothing is switched.
    const bool has_shape = trigger && trigger->get_child_count() > 0;
    if (auto* shape = has_shape ? dynamic_cast<engine::CollisionShape2D*>(trigger->get_child(0)) : nullptr)
        shape->call_deferred("set_disabled", !on);
}

// The cover goes when it is shown, and comes back when it is gone.
void Pitfall::play_cover(const char* animation, bool when_cover_shown) {
    auto* cover = get_node_as<engine::CanvasItem>("mulch/mulch1");
    // The visibility test keeps an animation from replaying when the cover is already in the state
    // it leads to.
    if (cover && cover->is_visible() == when_cover_shown)
        call_if_offered(get_node_or_null("mulch_anim"), "play", {animation});
}

}  // namespace game
