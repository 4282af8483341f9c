#pragma once

#include "engine/physics/collision_object_2d.h"

namespace engine {

/// Detects the bodies and areas its mask covers: body_entered / body_exited once per body,
/// body_shape_entered / body_shape_exited once per pair of shapes (and the same for areas).
class Area2D : public CollisionObject2D {
    GCLASS(Area2D, CollisionObject2D)
public:
    static void bind(Binder<Area2D>& b);

    bool is_monitoring() const { return monitoring; }
    void set_monitoring(bool on);
    bool is_monitorable() const { return monitorable; }
    void set_monitorable(bool on);
    /// What overlaps the area now, in tree order.
    Array get_overlapping_bodies();
    Array get_overlapping_areas();
    bool has_overlapping_bodies();
    bool has_overlapping_areas();
    bool overlaps_body(Node* body);
    bool overlaps_area(Node* area);
    /// Node lists of the same, for engine code.
    std::vector<Node*> overlapping_nodes(bool areas);

    /// Emits the signals of one event (the server checked both sides are alive).
    void deliver(const AreaEvent& e, Node* other);

protected:
    BodyMode body_mode() const override { return BodyMode::AREA; }
    void body_created() override;

private:
    bool monitoring = true, monitorable = true;
};

}  // namespace engine
