/*
 * Flies the shell by moving an area by hand each physics tick, while the shared team shot helpers
 * arm and burst it. A contact first moves the shell back along its recorded trail and then bursts
 * it; a direct call to `explode` bursts it where it is.
 */
#include "game/elements/artillery_shell.h"

#include "engine/render/sprite_2d.h"

namespace game {

namespace {

constexpr TeamStrike STRIKE = {"damage_by_artillery", true};

}  // namespace

REGISTER_CLASS(ArtilleryShell, "elements/artillery_shell")

void ArtilleryShell::bind(engine::Binder<ArtilleryShell>& b) {
    BIND_SETTING(b, fuse_time, 15.0);
    BIND_SETTING(b, team, "ally");
    BIND_SETTING(b, damage, 200.0);
    BIND_SETTING(b, speed, 800.0);
    BIND_SETTING(b, texture, "");
    BIND_SETTING(b, armed, false);
    BIND_METHOD(b, explode);
    BIND_METHOD(b, _on_area_body_entered);
    BIND_METHOD(b, _on_area_area_entered);
}

void ArtilleryShell::_ready() {
    // The picture is applied only here, so changing `texture` later does not reach the sprite.
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"); sprite && !texture.empty())
        sprite->texture = texture;
    trail.start(get_global_position());
    arm_team_shot_after_launch(this);
}

// It does not fly before it is armed nor once it has burst.
void ArtilleryShell::_physics_process(double delta) {
    trail.follow(get_global_position());
    // At 800 units per second, a tick of 1/60 s moves the shell about 13 units, so it may already
    // be inside its target when the contact is reported.
    if (armed)
        set_global_position(get_global_position() + engine::Vector2::from_angle(get_global_rotation()) * (speed * delta));
}

void ArtilleryShell::explode() { burst_team_shot(*this, armed, team, damage, STRIKE, REMAINS_TIME); }

void ArtilleryShell::_on_area_body_entered(engine::Node* body) { burst_at_contact(body); }
void ArtilleryShell::_on_area_area_entered(engine::Node* area) { burst_at_contact(area); }

void ArtilleryShell::burst_at_contact(const engine::Node* other) {
    // Checked here as well, because otherwise a contact before arming or after the burst would
    // still move the shell back.
    if (!armed)
        return;
    back_to_first_contact(*this, trail.far, other);
    explode();
}

}  // namespace game
