#pragma once

#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/node2d.h"

namespace engine {

/// A ray from the node to `target_position` (in its own space), cast every physics step before
/// the physics handlers, or at once with force_raycast_update.
class RayCast2D : public Node2D {
    GCLASS(RayCast2D, Node2D)
public:
    RayCast2D() { set_physics_process_internal(true); }
    static void bind(Binder<RayCast2D>& b);

    bool enabled = true;
    Vector2 target_position{0, 50};
    int64_t collision_mask = 1;
    bool collide_with_bodies = true;
    bool collide_with_areas = false;
    bool exclude_parent = true;

    void force_raycast_update();
    bool is_colliding() const;
    /// The node hit (nullptr once it is freed).
    Node* get_collider() const;
    int get_collider_shape() const { return hit ? hit->shape : 0; }
    Vector2 get_collision_point() const { return hit ? hit->point : Vector2(); }
    Vector2 get_collision_normal() const { return hit ? hit->normal : Vector2(); }
    void add_exception(Node* node);
    void remove_exception(Node* node);
    void clear_exceptions() { exceptions.clear(); }
    void set_collision_mask_value(int n, bool on);
    bool get_collision_mask_value(int n) const;

protected:
    void _internal_physics_process(double delta) override;

private:
    std::optional<QueryHit> hit;
    std::vector<ObjectID> exceptions;
};

}  // namespace engine
