#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/vector2.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/physics_world.h"

namespace engine {
class CollisionShape2D;
}

namespace game {

/// Where and how a new bullet leaves: written before it enters the tree.
struct BulletLaunch {
    std::string team;                      // empty: the bullet takes no team layers
    std::optional<int> penetrating_power;  // none: the scene's own
    engine::Vector2 position;              // global
    double rotation = 0.0;                 // global, radians
};

/// Instances the bullet scene `path`, gives it `launch` and adds it under the root of the tree
/// that `from` is in; the bullet, or none when the scene does not load or `from` is out of a tree.
engine::Node2D* launch_bullet(engine::Node* from, const std::string& path, const BulletLaunch& launch);

/// A bullet (`script/bullet`): a small trigger area flying straight at a fixed speed. Each physics
/// step it sweeps from where it is to where it goes and takes what it enters there in order of
/// distance, each once while it stays inside: hit-part areas get `hit_<part>` on their person,
/// corpse parts `shot_<part>`, small animals `shot`, other shootable bodies `damage`; terrain and
/// materials stop it, count against its penetration or let it pass. It belongs to the scene it was
/// fired in: once that scene is gone it strikes nothing more and leaves.
class Bullet : public engine::Area2D {
    GCLASS(Bullet, engine::Area2D)

public:
    static constexpr int MIN_SPEED = 2200;  // units per second
    static constexpr int MAX_SPEED = 2600;

    double damage = 10.0;  // dealt only to shootable bodies that are no main body
    std::string team;
    int penetrating_power = 1;
    int speed = MIN_SPEED;  // units per second, drawn as the bullet enters the tree
    int penetrated = 0;
    bool deals_hits = true;

    void _ready() override;
    void _physics_process(double delta) override;

    void _on_area_entered(engine::Node* area);
    void _on_body_entered(engine::Node* body);
    void _on_decay_timeout();

    static void bind(engine::Binder<Bullet>& b);

private:
    /// Something the sweep meets, and how far along the step.
    struct Entry {
        engine::ObjectID collider;
        double fraction;
    };

    engine::ObjectID scene;                 // the current scene the bullet was fired in
    std::vector<engine::ObjectID> inside;   // what the bullet ended the last step in
    bool removing = false;

    bool left_its_scene() const;
    void sweep(engine::Vector2 from, engine::Vector2 to);
    std::vector<Entry> entries_along(const engine::PhysicsWorld& world, engine::Vector2 from, engine::Vector2 to) const;
    const engine::CollisionShape2D* own_shape() const;
    double half_width() const;
    engine::QueryFilter query_filter() const;
    std::vector<engine::ObjectID> holding(engine::Vector2 point) const;
    void penetrate();
    void stop();
    void remove();
    void strike_material(engine::Node* struck, bool is_body);
    void play_impact(const char* sound_path);
};

}  // namespace game
