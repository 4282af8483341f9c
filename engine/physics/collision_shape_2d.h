#pragma once

#include <string>

#include "engine/physics/physics_world.h"
#include "engine/scene/node2d.h"

namespace engine {

class CollisionObject2D;

/// A shape of its parent body or area. Scene files give the kind in `shape` ("rectangle",
/// "circle", "capsule", "segment", "convex", "concave") and its measures in `size`, `radius`,
/// `height`, `a`/`b` or `points`; the node's scale (also negative) applies to it.
class CollisionShape2D : public Node2D {
    GCLASS(CollisionShape2D, Node2D)
public:
    static void bind(Binder<CollisionShape2D>& b);

    std::string shape = "rectangle";
    Vector2 size{20, 20};
    double radius = 10.0;
    double height = 30.0;
    Vector2 a{0, 0}, b{0, 20};

    bool is_disabled() const { return disabled; }
    void set_disabled(bool d);
    Array get_points() const { return points; }
    void set_points(const Array& p);
    /// The geometry the settings describe.
    virtual Shape2D describe() const;
    virtual Shape2D::Kind describe_kind() const;

    void _enter_tree() override;
    void _exit_tree() override;

    // Used by the owning body.
    void attach(PhysicsWorld& w, BodyId body, const Transform2D& local);
    void detach();
    /// Passes on a change of the settings or of the place on the body.
    void sync(CollisionObject2D& owner, bool owner_reshaped);

protected:
    bool disabled = false;
    Array points;
    uint64_t points_version = 0;

private:
    // The settings the world's copy follows from, packed so that an unchanged shape (checked
    // twice a step) costs one compare of plain bytes; bytes that differ get the full compare.
    struct Settings {
        Vector2 position, scale;
        double rotation = 0, skew = 0;
        Vector2 size, a, b;
        double radius = 0, height = 0;
        uint64_t points = 0;
    };
    Settings settings_now() const;
    bool same_as_sent() const;
    void remember_place();
    CollisionObject2D* owner_body = nullptr;
    PhysicsWorld* world = nullptr;
    ShapeId id = -1;
    // what the world last got
    Shape2D sent;
    std::string sent_kind_name;  // `shape` when it was sent: unchanged means the same kind
    uint64_t sent_points = 0;
    Transform2D sent_local;
    Settings sent_settings;  // the place as last checked, the measures as last sent
};

}  // namespace engine
