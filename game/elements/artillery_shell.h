#pragma once

#include <string>

#include "engine/physics/area_2d.h"
#include "game/script/team_shot.h"

namespace game {

/// An artillery shell (`elements/artillery_shell`), what barrages rain: an area that, once armed
/// (0.1 s after it is placed), flies straight along its heading at `speed` and bursts at its next
/// contact, when a blast reaches it or when its fuse runs out. Its burst deals artillery damage
/// to what its reach holds of the other side, but never to the player, and it is freed 0.3 s
/// later. Makers set `texture` (its sprite's picture) before adding it, and `team` before it arms.
class ArtilleryShell : public engine::Area2D {
    GCLASS(ArtilleryShell, engine::Area2D)

public:
    static constexpr double REMAINS_TIME = 0.3;  // s a burst shell lingers before it is freed

    double fuse_time = 15.0;  // s
    std::string team = "ally";
    double damage = 200.0;
    double speed = 800.0;  // units per second
    std::string texture;   // picture for its sprite; empty: the scene's
    bool armed = false;

    void _ready() override;
    void _physics_process(double delta) override;

    /// The blast chain: bursts an armed shell once; does nothing otherwise.
    void explode();

    void _on_area_body_entered(engine::Node* body);
    void _on_area_area_entered(engine::Node* area);

    static void bind(engine::Binder<ArtilleryShell>& b);

private:
    Trail trail;

    void burst_at_contact(const engine::Node* other);
};

}  // namespace game
