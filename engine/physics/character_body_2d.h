#pragma once

#include "engine/physics/collision_object_2d.h"

namespace engine {

/// A body moved by its script through move_and_slide: it slides along what its mask covers,
/// knows floor, wall and ceiling, and pushes nothing.
class CharacterBody2D : public CollisionObject2D {
    GCLASS(CharacterBody2D, CollisionObject2D)
public:
    static void bind(Binder<CharacterBody2D>& b);

    Vector2 velocity;
    Vector2 up_direction{0, -1};
    double floor_max_angle = 0.785398163397448;  // radians
    double floor_snap_length = 1.0;              // pixels
    double safe_margin = 0.08;                   // pixels
    bool floor_stop_on_slope = true;
    int max_slides = 4;

    /// Moves by `velocity` over the physics step; returns whether it collided.
    bool move_and_slide();
    /// Moves by `motion` until it meets something; the collision as a dictionary (position,
    /// normal, collider, travel, remainder) or nil.
    Variant move_and_collide(Vector2 motion, bool test_only = false);
    bool is_on_floor() const { return state.on_floor; }
    bool is_on_wall() const { return state.on_wall; }
    bool is_on_ceiling() const { return state.on_ceiling; }
    bool is_on_floor_only() const { return state.on_floor && !state.on_wall && !state.on_ceiling; }
    Vector2 get_floor_normal() const { return state.floor_normal; }
    Vector2 get_wall_normal() const { return state.wall_normal; }
    double get_floor_angle() const;
    Vector2 get_platform_velocity() const { return state.platform_velocity; }
    int get_slide_collision_count() const { return int(state.collisions.size()); }
    /// Collision `i` of the last move: position, normal, collider (nil if freed), collider_shape.
    Dictionary get_slide_collision(int i) const;
    Dictionary get_last_slide_collision() const;
    /// The raw collisions of the last move.
    const std::vector<SlideCollision>& slide_collisions() const { return state.collisions; }

protected:
    BodyMode body_mode() const override { return BodyMode::CHARACTER; }

private:
    CharacterState state;
};

}  // namespace engine
