/*
 * Sets up the base shot with artillery damage and adds a contact reaction, which looks up the
 * touched body's material for its dust and sound. The reaction itself deals no damage and does not
 * end the shot.
 */
#include "game/elements/team_cannonBall.h"

#include "game/script/audio.h"
#include "game/script/impact.h"
#include "game/script/service.h"

namespace game {

namespace {

constexpr double DAMAGE = 200.0;
constexpr double REMAINS_TIME = 0.3;  // s

}  // namespace

REGISTER_CLASS(TeamCannonBall, "elements/team_cannonBall")

TeamCannonBall::TeamCannonBall() : RigidTeamShot({"damage_by_artillery", false}, DAMAGE, REMAINS_TIME) {}

void TeamCannonBall::bind(engine::Binder<TeamCannonBall>& b) {
    BIND_SETTING(b, damage, DAMAGE);
    BIND_METHOD(b, dynamic_dust);
}

void TeamCannonBall::dynamic_dust(engine::Node* body) {
    if (!body || !body->is_in_group("shootable"))
        return;
    const Material* material = material_of(body);
    if (!material)
        return;
    add_impact_dust(this, get_global_position(), get_global_rotation(), material->dust, false);
    // The dust is already added by now, so it shows even where no audio service is found.
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(material->sound, get_global_position());
}

}  // namespace game
