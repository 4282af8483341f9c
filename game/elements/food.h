#pragma once

#include <string>

#include "engine/physics/character_body_2d.h"
#include "game/script/pickup_motion.h"

namespace game {

/// A food piece (`elements/food`): thrown up as it enters the scene, it bounces on the floor
/// and slows to a stop, arms after a second (only then does its `obtain` area watch), bobs and
/// glides to a collector (group `food_collector`) that comes near, and on touch adds its
/// `amount` to the food while the pantry cap allows. Its `timer` takes it away if nobody does.
/// Makers set `amount`, `type` and the position in the frame they add it: the picture is looked
/// up at the end of that frame.
class FoodPiece : public engine::CharacterBody2D {
    GCLASS(FoodPiece, engine::CharacterBody2D)

public:
    static constexpr int THROW_SIDEWAYS = 200;                   // px/s either way, at most
    static constexpr int THROW_UP_MIN = 200, THROW_UP_MAX = 600;  // px/s
    static constexpr double BOUNCE_MIN = 50.0;                    // px/s: a slower landing stops
    static constexpr double BOUNCE = 0.4;                         // of the landing speed
    static constexpr double FLOOR_DRAG = 0.9;                     // horizontal speed kept a step on the floor

    std::string type = "plant";
    std::string custom_sprite;
    int amount = 0;
    bool pickable = false;

    void _ready() override;
    void _physics_process(double delta) override;

    /// Adds the piece to the food when it fits under the cap; whether it did.
    bool absorb();
    void _on_obtain_body_entered(engine::Node* body);
    void _on_obtain_body_exited(engine::Node* body);
    void _on_magnet_body_entered(engine::Node* body);
    void _on_timer_timeout();
    void _show_picture();

    static void bind(engine::Binder<FoodPiece>& b);

private:
    bool taken = false;
    double landing_speed = 0.0;  // px/s downward with which the last move met the floor
    PickupMotion motion;

    void fall(double delta);
    void armed();
    bool pull_to(engine::Node* body);
};

}  // namespace game
