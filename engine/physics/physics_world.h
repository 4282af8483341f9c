#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object_id.h"
#include "engine/core/transform2d.h"
#include "engine/core/vector2.h"
#include "engine/physics/shape_2d.h"

namespace engine {

/// A body of the world; -1 is none.
using BodyId = int32_t;
/// A shape of the world; -1 is none.
using ShapeId = int32_t;
/// A joint of the world: a slot and its generation, so an id outlived by its joint matches no
/// later joint; -1 is none.
using JointId = int64_t;

enum class BodyMode {
    STATIC,      ///< holds still
    ANIMATABLE,  ///< moved by code or animation; carries what stands on it
    CHARACTER,   ///< moved by move_and_slide; pushes nothing
    RIGID,       ///< simulated by Box2D
    AREA,        ///< detects overlaps, blocks nothing
};

enum class FreezeMode { STATIC, KINEMATIC };

/// Settings of a rigid body, in pixels, seconds and kilograms.
struct RigidParams {
    double mass = 1.0;
    double gravity_scale = 1.0;
    double linear_damp = 0.0;
    double angular_damp = 0.0;
    double friction = 1.0;
    double bounce = 0.0;
    bool can_sleep = true;
    bool continuous = false;   ///< swept against everything, for fast bodies
    bool lock_rotation = false;
    bool operator==(const RigidParams&) const = default;
};

/// Settings of a character's move_and_slide.
struct CharacterParams {
    Vector2 up_direction{0, -1};
    double floor_max_angle = 0.785398163397448;  ///< radians (45 degrees)
    double floor_snap_length = 1.0;              ///< pixels
    double safe_margin = 0.08;                   ///< pixels kept between the character and what it meets
    bool floor_stop_on_slope = true;
    int max_slides = 4;
};

/// One collision of a character's move.
struct SlideCollision {
    Vector2 position;       ///< point of contact, world pixels
    Vector2 normal;         ///< leaves the collider
    Vector2 travel, remainder;
    Vector2 collider_velocity;
    ObjectID collider;
    BodyId collider_body = -1;
    int collider_shape = -1;  ///< index of the collider's shape on its body
    int local_shape = -1;
};

/// What a character knows between moves.
struct CharacterState {
    bool on_floor = false, on_wall = false, on_ceiling = false;
    Vector2 floor_normal, wall_normal;
    Vector2 platform_velocity;
    BodyId floor_body = -1;
    Vector2 on_floor_local;    ///< where the character stands, in the floor body's frame
    Transform2D floor_xform;   ///< the floor body's place when the character last stood on it
    std::vector<SlideCollision> collisions;
};

/// A hit of a ray or a point or shape query.
struct QueryHit {
    Vector2 point, normal;   ///< a ray starting inside a shape hits at its start with a zero normal
    double fraction = 0.0;   ///< along the ray, 0 at its start
    ObjectID collider;
    BodyId body = -1;
    int shape = -1;          ///< index of the shape on its body
};

/// What a query tests against.
struct QueryFilter {
    uint32_t mask = 0xFFFFFFFFu;
    std::vector<ObjectID> exclude;
    bool bodies = true;
    bool areas = false;
    /// Sees every body where the last step left it (or where it was made since) instead of where
    /// it is now: scripts of one step then never see each other's moves of that step.
    bool at_last_step = false;
};

/// An overlap starting or ending, found by the step and delivered at the next flush.
struct AreaEvent {
    BodyId area = -1;
    ObjectID area_owner, other_owner;
    BodyId other = -1;
    bool entered = true;
    bool other_is_area = false;
    bool whole_body = false;  ///< body_entered / area_entered rather than the shape pair event
    int other_shape = -1, local_shape = -1;
};

/// A rigid body with contact monitoring starting or stopping touching another body.
struct ContactEvent {
    BodyId body = -1;
    ObjectID owner, other_owner;
    BodyId other = -1;
    bool entered = true;
};

/// A shape's world outline for debug drawing.
struct DebugShape {
    std::vector<Vector2> points;
    bool closed = true;
    Color color;
};

/// The collision world of one scene tree: our own broad phase, queries, areas and character
/// motion on Box2D's collision module; Box2D's dynamics for rigid bodies and joints.
/// Everything is in pixels, y down.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity in px/s² (980 down by default).
    void set_gravity(Vector2 g);
    Vector2 get_gravity() const;

    // Bodies
    /// A new body owned by the object `owner` (queries report the owner).
    BodyId create_body(BodyMode mode, ObjectID owner, const Transform2D& xf);
    /// Removes a body; areas that held it report its exit at the next flush.
    void free_body(BodyId id);
    bool is_valid(BodyId id) const;
    BodyMode get_mode(BodyId id) const;
    /// Places a body (position and rotation only; scale belongs to its shapes). A moved area
    /// sweeps from where it was at the last step unless `teleport` is set.
    void set_transform(BodyId id, const Transform2D& xf, bool teleport = true);
    Transform2D get_transform(BodyId id) const;
    void set_layer(BodyId id, uint32_t layer);
    void set_mask(BodyId id, uint32_t mask);
    uint32_t get_layer(BodyId id) const;
    uint32_t get_mask(BodyId id) const;
    /// Areas: whether the area looks for others, and whether others see it.
    void set_monitoring(BodyId id, bool on);
    void set_monitorable(BodyId id, bool on);
    ObjectID get_owner(BodyId id) const;

    // Shapes (indices on a body follow the order they were added)
    /// Adds a shape placed by `local` (shape to body, scale and mirroring included).
    ShapeId add_shape(BodyId body, const Shape2D& shape, const Transform2D& local, bool disabled = false);
    void set_shape(ShapeId id, const Shape2D& shape, const Transform2D& local);
    void set_shape_disabled(ShapeId id, bool disabled);
    void remove_shape(ShapeId id);
    int get_shape_index(ShapeId id) const;

    // Rigid bodies
    void set_rigid_params(BodyId id, const RigidParams& p);
    void set_linear_velocity(BodyId id, Vector2 v);
    Vector2 get_linear_velocity(BodyId id) const;
    void set_angular_velocity(BodyId id, double w);
    double get_angular_velocity(BodyId id) const;
    /// `offset` is from the body's origin, in world orientation.
    void apply_impulse(BodyId id, Vector2 impulse, Vector2 offset = {});
    void apply_force(BodyId id, Vector2 force, Vector2 offset = {});
    void apply_torque_impulse(BodyId id, double impulse);
    void apply_torque(BodyId id, double torque);
    void set_frozen(BodyId id, bool frozen, FreezeMode mode = FreezeMode::STATIC);
    void set_sleeping(BodyId id, bool sleeping);
    bool is_sleeping(BodyId id) const;
    /// Contact events for this body, at most `max_contacts` bodies at a time.
    void set_contact_monitor(BodyId id, bool on, int max_contacts);
    std::vector<ObjectID> get_colliding_bodies(BodyId id) const;

    // Joints
    /// Pins two bodies at a world point; softness lets them part a little, springily.
    JointId create_pin_joint(BodyId a, BodyId b, Vector2 anchor, double softness = 0.0, bool collide = false);
    /// Bounds the angle of b relative to a (radians) on a pin joint.
    void set_joint_limits(JointId joint, bool enabled, double lower, double upper);
    void free_joint(JointId joint);
    /// False once the joint is freed, or gone with one of its bodies.
    bool has_joint(JointId joint) const;

    // Characters
    /// Moves a character by `velocity` over `dt`, sliding along what it meets; returns the
    /// velocity left after the slides and fills `state`.
    Vector2 move_and_slide(BodyId id, Vector2 velocity, double dt, const CharacterParams& p, CharacterState& state);
    /// Moves a body by `motion` until it meets something; the collision if any. With
    /// `test_only` the body stays where it is.
    std::optional<SlideCollision> move_and_collide(BodyId id, Vector2 motion, double safe_margin = 0.08,
                                                   bool test_only = false);

    // Queries (never report an owner that has been freed)
    /// The nearest hit of the segment from `from` to `to`.
    std::optional<QueryHit> intersect_ray(Vector2 from, Vector2 to, uint32_t mask,
                                          const std::vector<ObjectID>& exclude = {}, bool bodies = true,
                                          bool areas = false) const;
    std::optional<QueryHit> intersect_ray(Vector2 from, Vector2 to, const QueryFilter& f) const;
    /// Every shape the segment meets, nearest first, at most one hit per shape.
    std::vector<QueryHit> intersect_ray_all(Vector2 from, Vector2 to, const QueryFilter& f) const;
    /// Shapes containing a point, in the order their bodies were made.
    std::vector<QueryHit> intersect_point(Vector2 point, const QueryFilter& f, int max_results = 32) const;
    /// Shapes overlapping `shape` placed at `xf`.
    std::vector<QueryHit> intersect_shape(const Shape2D& shape, const Transform2D& xf, const QueryFilter& f,
                                          int max_results = 32) const;
    /// Every shape that `shape`, placed at `xf` and moved by `motion` (pixels), meets on the way,
    /// earliest first, one hit per shape: `fraction` of the motion at the meeting (0 for a shape
    /// it starts in) and `point`, where the moved shape's origin then is. For something fast
    /// that must know where it first touched what it touches.
    std::vector<QueryHit> cast_shape(const Shape2D& shape, const Transform2D& xf, Vector2 motion, const QueryFilter& f,
                                     int max_results = 32) const;

    // Areas
    /// Bodies (or areas) overlapping an area now, one entry per owner, in the order they were made.
    std::vector<ObjectID> get_overlapping(BodyId area, bool areas);
    bool overlaps(BodyId area, ObjectID other);

    // Stepping
    /// Advances rigid bodies and finds the overlaps and contacts that changed.
    void step(double dt);
    /// The events found by the last steps (and by removals since), in the order found.
    std::vector<AreaEvent> take_area_events();
    std::vector<ContactEvent> take_contact_events();

    /// Every enabled shape's outline and colour.
    std::vector<DebugShape> debug_shapes() const;

    struct Data;

private:
    std::unique_ptr<Data> d;
};

}  // namespace engine
