#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_2d.h"

namespace game {

/// A knocked-off hat: a loose body that flies up and to the left, tumbling, shows the picture of
/// its hat value `type` and frees itself when its timer runs out.
class RigidHat : public engine::RigidBody2D {
    GCLASS(RigidHat, engine::RigidBody2D)

public:
    static constexpr int MIN_SPEED = 100, MAX_SPEED = 300;  // units/s along each axis
    static constexpr int MIN_SPIN = 1, MAX_SPIN = 5;        // rad/s, clockwise on screen

    std::string type;

    void _ready() override;
    void _on_timer_timeout();

    static void bind(engine::Binder<RigidHat>& b);
};

/// The hand-over every hatted figure's `dropHat` makes: while `wearingHat`, clears the hat
/// sprite and throws a knocked-off hat of `type` into the current scene from where the sprite
/// was (from `figure` without a sprite); then `wearingHat` is false. Returns the hat, or nullptr
/// when nothing was thrown.
RigidHat* throw_hat(engine::Node2D* figure, engine::Sprite2D* hat_sprite, bool& wearingHat, const std::string& type);

/// The hand-over of a person on the jointed figure dressed by its child `outfit`: the hat of the
/// outfit's `equipped_hat`, from the figure's hat sprite.
RigidHat* throw_outfit_hat(engine::Node2D* person, bool& wearingHat);

}  // namespace game
