#pragma once

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/tree_server.h"

namespace engine {

class SceneTree;
class Node;
class CollisionObject2D;

/// The physics world of one scene tree, plugged into its frame: signals at the start of each
/// physics step, the world step after the physics handlers.
class PhysicsServer : public TreeServer {
public:
    /// The server of `tree`, made and registered on first use.
    static PhysicsServer& of(SceneTree* tree);

    PhysicsWorld& world() { return world_; }
    void flush_signals() override;
    void physics_step(double dt) override;

    /// Bodies and areas in the tree, kept in step with their nodes.
    void add_object(CollisionObject2D* o);
    void remove_object(CollisionObject2D* o);
    /// Brings every body to where its node is now (queries answer for the present).
    void sync_objects();

private:
    PhysicsWorld world_;
    std::vector<CollisionObject2D*> objects;
};

/// Whether `a` comes before `b` in tree order.
bool tree_order_less(const Node* a, const Node* b);

}  // namespace engine
