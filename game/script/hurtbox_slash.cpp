#include "game/script/hurtbox_slash.h"

#include "engine/physics/area_2d.h"
#include "game/script/damageable.h"

namespace game {

namespace {

engine::Dictionary fresh_sectors() { return {{"sector1", true}, {"sector2", true}, {"sector3", true}}; }

}  // namespace

REGISTER_CLASS(HurtboxSlash, "script/hurtbox_slash")

void HurtboxSlash::bind(engine::Binder<HurtboxSlash>& b) {
    BIND_SETTING(b, sector_hurting, fresh_sectors());
    BIND_METHOD(b, check_overlap);
    BIND_METHOD(b, _on_sector1_body_entered);
    BIND_METHOD(b, _on_sector2_body_entered);
    BIND_METHOD(b, _on_sector3_body_entered);
}

void HurtboxSlash::_ready() { expire(); }

engine::Task HurtboxSlash::expire() {
    // Destroyed with the slash, so a slash already gone at its first contact is never touched.
    co_await engine::wait(this, LIFETIME);
    remove();
}

void HurtboxSlash::check_overlap(const std::string& sector) {
    auto* area = dynamic_cast<engine::Area2D*>(get_node_or_null(engine::NodePath(sector)));
    if (!area)
        return;
    for (engine::Node* body : area->overlapping_nodes(false))
        hurt_by(sector, body);
}

void HurtboxSlash::hurt_by(const std::string& sector, engine::Node* body) {
    // The cut is over at its first contact: a body reaching two sectors at once is struck once.
    if (!body || is_queued_for_deletion() || !sector_hurting.get(sector, engine::Variant(false)).booleanize())
        return;
    if (body->is_in_group("shootable"))
        call_if_offered(body, "damage", {DAMAGE});
    // Whatever it met, the sector is spent and the cut is over.
    sector_hurting.set(sector, false);
    remove();
}

void HurtboxSlash::remove() {
    if (!is_queued_for_deletion())
        queue_free();
}

}  // namespace game
