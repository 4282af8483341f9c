#pragma once

#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// The earlier field cannon (`elements/cannon_old`), without crew, team, prompt or aim: a cannon
/// ball (a loose body in groups `pickable` and `ammo_cannon`) rolled into the validator at its
/// mouth loads it 1.5 s later and lights its igniter; the fire order then fires it, but only
/// while a soldier stands where the igniter ray reaches. The ball drops out of the mouth armed,
/// with no speed of its own.
class CannonOld : public engine::Node2D {
    GCLASS(CannonOld, engine::Node2D)

public:
    static constexpr double LOADING_TIME = 1.5;  // s

    bool loaded = false;
    double angle = 60.0;  // degrees: the barrel at start

    void _ready() override;

    void fuego();

    void _on_validator_body_entered(engine::Node* body);

    static void bind(engine::Binder<CannonOld>& b);

private:
    engine::Task load_soon();
    bool soldier_at_igniter() const;
    void light_igniter(bool lit);
    void block_mouth(bool blocked);
    void add_ball();
};

}  // namespace game
