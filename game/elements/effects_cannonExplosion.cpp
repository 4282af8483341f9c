/*
 * Carries a blast from its first frame to its removal. Entering the tree starts the looks and a
 * coroutine with two waits: during the first, overlaps deal damage and ask for explosions; after
 * it the shape is off and only the look remains. The end of the animation and the end of the
 * coroutine both lead to `free_once`. New blasts enter through the message queue, so a chain
 * advances by queued calls, not nested ones.
 */
#include "game/elements/effects_cannonExplosion.h"

#include "engine/core/message_queue.h"
#include "engine/physics/collision_shape_2d.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/place_in_scene.h"
#include "game/script/spawning.h"

namespace game {

namespace {

constexpr const char* BLAST_SCENE = "elements/effects_cannonExplosion";

}  // namespace

REGISTER_CLASS(CannonExplosion, "elements/effects_cannonExplosion")

void CannonExplosion::bind(engine::Binder<CannonExplosion>& b) {
    BIND_SETTING(b, fire_display, true);
    BIND_METHOD(b, _on_body_shape_entered);
    BIND_METHOD(b, _on_area_entered);
    BIND_METHOD(b, _on_anim_animation_finished);
}

void CannonExplosion::_ready() {
    call_if_offered(get_node_or_null("anim"), "play", {"expand"});
    if (auto* sprite = get_node_as<engine::CanvasItem>("sprite")) {
        if (fire_display)
            call_if_offered(sprite, "play", {"fire"});
        else
            sprite->hide();
    }
    const G* g = G::of(this);
    set_if_member(get_node_or_null("dirt"), "emitting", g && g->particles);
    // Not awaited: `_ready` returns at the coroutine's first wait, and the rest runs later.
    strike_then_fade();
}

// ---- What the blast touches ------------------------------------------------------------------

// Each shape of a body is struck on its own: a body of three shapes takes three blows.
void CannonExplosion::_on_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (!body)
        return;
    // The blow lands at once, while `explode` is queued to run after this callback. A body of
    // three shapes is dealt 3 x 200 = 600 and has `explode` queued three times.
    call_if_offered(body, "damage_by_artillery", {DAMAGE});
    if (body->has_method("explode"))
        body->call_deferred("explode");
}

void CannonExplosion::_on_area_entered(engine::Node* area) {
    if (area && area->has_method("explode"))
        area->call_deferred("explode");
}

void CannonExplosion::_on_anim_animation_finished(const std::string&) { free_once(); }

// ---- Helpers ---------------------------------------------------------------------------------

engine::Task CannonExplosion::strike_then_fade() {
    co_await engine::wait(this, STRIKE_TIME, false);
    if (auto* shape = get_node_as<engine::CollisionShape2D>("collision"))
        shape->set_disabled(true);
    co_await engine::wait(this, SHOW_TIME, false);
    free_once();
}

void CannonExplosion::free_once() {
    // The animation and the timed fade both come here; the flag lets only the first through.
    if (freeing)
        return;
    freeing = true;
    queue_free();
}

void add_cannon_blast(engine::Node* from, engine::Vector2 at, double scale, bool fire_display) {
    if (!from)
        return;
    engine::MessageQueue::get().push(engine::Callable(from, [from, at, scale, fire_display](const engine::Array&) {
        auto* blast = dynamic_cast<engine::Node2D*>(instantiate_if_present(BLAST_SCENE));
        if (!blast)
            return;
        blast->scale = engine::Vector2(scale, scale);
        // `_ready` reads this flag, so it must be set before the blast is placed.
        set_if_member(blast, "fire_display", fire_display);
        place_in_current_scene(from, blast, at);
    }));
}

}  // namespace game
