#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/node2d.h"

namespace engine {

class CollisionShape2D;
class PhysicsServer;

/// What bodies and areas share: a body in the tree's physics world, 32-bit layer and mask,
/// and the shapes of its CollisionShape2D / CollisionPolygon2D children.
class CollisionObject2D : public Node2D {
    GCLASS(CollisionObject2D, Node2D)
public:
    static void bind(Binder<CollisionObject2D>& b);

    int64_t get_collision_layer() const { return layer; }
    void set_collision_layer(int64_t v);
    int64_t get_collision_mask() const { return mask; }
    void set_collision_mask(int64_t v);
    /// Bit `n` (1 to 32; bit 1 is value 1).
    void set_collision_layer_value(int n, bool on);
    bool get_collision_layer_value(int n) const;
    void set_collision_mask_value(int n, bool on);
    bool get_collision_mask_value(int n) const;
    /// The body in the world (-1 outside the tree).
    int64_t get_rid() const { return body; }
    BodyId body_id() const { return body; }
    /// The world of the tree this object is in, or nullptr.
    PhysicsWorld* physics_world() const;

    void _enter_tree() override;
    void _exit_tree() override;

    // Used by shapes and the server.
    void shape_entered(CollisionShape2D* s);
    void shape_exited(CollisionShape2D* s);
    /// Brings the world's body and shapes to where the nodes are now.
    void sync_to_world();
    /// The transform of `node` (a descendant) in this body's frame, scale included.
    Transform2D local_of(const Node2D* node) const;
    /// Rigid bodies take their place from the world after the step.
    virtual void sync_from_world() {}

protected:
    virtual BodyMode body_mode() const = 0;
    /// Called once the body exists, to pass on the kind's own settings.
    virtual void body_created() {}
    /// Passes on the kind's own settings changed since they were last passed (at every sync).
    virtual void sync_settings() {}
    /// The world moved the body to `global_origin` (a character's move): the node follows.
    void moved_to(Vector2 global_origin);
    PhysicsServer* server = nullptr;
    BodyId body = -1;
    Transform2D synced;  // global transform the world last got

private:
    friend class PhysicsServer;
    size_t object_slot = 0;  // place in the server's list
    // Scripts set the node's fields directly, so a sync must read them; while they are those the
    // world last got and no canvas parent places the node, its transform need not be rebuilt.
    struct Placement {
        Vector2 position, scale;
        double rotation, skew;
    };
    bool placed_as_synced() const;
    void remember_placement();
    std::optional<Placement> synced_placement;
    uint32_t layer = 1, mask = 1;
    std::vector<CollisionShape2D*> shapes;
};

}  // namespace engine
