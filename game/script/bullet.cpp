#include "game/script/bullet.h"

#include <algorithm>

#include "engine/core/rng.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/impact.h"
#include "game/script/service.h"
#include "game/script/spawning.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr int MAX_HELD = 32;  // shapes a bullet can stand in at once

bool is_solid(const engine::Node* n) {
    return n->is_in_group("terrain") || n->is_in_group("obstacle") || n->is_in_group("object");
}

bool contains(const std::vector<engine::ObjectID>& ids, engine::ObjectID id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

engine::Node2D* launch_bullet(engine::Node* from, const std::string& path, const BulletLaunch& launch) {
    engine::SceneTree* tree = from ? from->get_tree() : nullptr;
    if (!tree)
        return nullptr;
    engine::Node* made = instantiate_if_present(path);
    auto* bullet = dynamic_cast<engine::Node2D*>(made);
    if (!bullet) {
        delete made;
        return nullptr;
    }
    set_if_member(bullet, "team", launch.team);
    if (launch.penetrating_power)
        set_if_member(bullet, "penetrating_power", *launch.penetrating_power);
    // Under the root, which has no transform: the local place is the global one.
    bullet->position = launch.position;
    bullet->rotation = launch.rotation;
    tree->get_root()->add_child(bullet);
    return bullet;
}

REGISTER_CLASS(Bullet, "script/bullet")

void Bullet::bind(engine::Binder<Bullet>& b) {
    BIND_SETTING(b, damage, 10.0);
    BIND_SETTING(b, team, "");
    BIND_SETTING(b, penetrating_power, 1);
    BIND_SETTING(b, speed, MIN_SPEED);
    BIND_SETTING(b, penetrated, 0);
    BIND_SETTING(b, deals_hits, true);
    BIND_METHOD(b, _on_area_entered);
    BIND_METHOD(b, _on_body_entered);
    BIND_METHOD(b, _on_decay_timeout);
}

void Bullet::_ready() {
    // Drawn here rather than in the constructor: the loader builds a scene once to check it.
    speed = engine::rng().randi_range(MIN_SPEED, MAX_SPEED);
    teams::apply_team(*this, teams::Role::BULLET, team);
    if (engine::Node* current = get_tree()->get_current_scene())
        scene = current->get_instance_id();
}

void Bullet::_physics_process(double delta) {
    // A bullet ends with the scene it was fired in: under the root it would fly on into the next.
    if (left_its_scene()) {
        stop();
        return;
    }
    if (!deals_hits)
        return;
    const engine::Vector2 from = get_global_position();
    sweep(from, from + engine::Vector2::from_angle(get_global_rotation()) * (speed * delta));
}

// ---- What the bullet enters -----------------------------------------------------------------

void Bullet::_on_area_entered(engine::Node* area) {
    if (!area)
        return;
    if (is_solid(area))
        penetrate();
    if (!deals_hits || !area->is_in_group("shootable"))
        return;
    for (const std::string& part : parts_of(area)) {
        call_if_offered(main_body_of(area), "hit_" + part);
        penetrate();  // after the hit, so the part that stops the bullet is still struck
    }
    strike_material(area, false);
}

void Bullet::_on_body_entered(engine::Node* body) {
    if (!body)
        return;
    if (is_solid(body))
        remove();
    if (deals_hits && body->is_in_group("shootable")) {
        if (!body->is_in_group("main_body"))
            call_if_offered(body, "damage", {damage});
        const std::vector<std::string> parts = parts_of(body);
        if (!parts.empty()) {
            call_if_offered(main_body_of(body), "shot_" + parts.front());
            stop();
        }
        if (body->is_in_group("creatures"))
            call_if_offered(body, "shot");
        strike_material(body, true);
    }
    // A bullet on its way out strikes nothing behind this body.
    if (removing)
        deals_hits = false;
}

void Bullet::_on_decay_timeout() { remove(); }

// ---- Helpers --------------------------------------------------------------------------------

bool Bullet::left_its_scene() const {
    const engine::Node* current = get_tree()->get_current_scene();
    return (current ? current->get_instance_id() : engine::ObjectID()) != scene;
}

// Bullets sweep their path each step instead of moving their trigger area, which at 2200 units a
// second would jump clean over a thin wall or shin between two steps. The sweep is as wide as the
// bullet: rays along its centre and along both long edges, so what its shape would graze is struck
// too; each thing is entered where the first of the three meets it, with the bullet's centre there.
void Bullet::sweep(engine::Vector2 from, engine::Vector2 to) {
    engine::PhysicsWorld* world = physics_world();
    if (!world) {
        set_global_position(to);
        return;
    }
    const std::vector<Entry> entries = entries_along(*world, from, to);
    for (const Entry& entry : entries) {
        if (contains(inside, entry.collider))
            continue;  // entered in an earlier step and never left
        auto* other = dynamic_cast<engine::Node*>(engine::ObjectDB::get(entry.collider));
        auto* area = dynamic_cast<engine::Area2D*>(other);
        if (!other || (area && !area->is_monitorable()))
            continue;
        set_global_position(from + (to - from) * entry.fraction);
        if (area)
            _on_area_entered(area);
        else
            _on_body_entered(other);
        if (!deals_hits)
            return;  // it ends where it struck
    }
    set_global_position(to);
    // What the shape's front already overlaps ahead of the sweep is entered next step, not now.
    std::vector<engine::ObjectID> still_in;
    for (engine::ObjectID id : holding(to))
        if (contains(inside, id) ||
            std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.collider == id; }))
            still_in.push_back(id);
    inside = std::move(still_in);
}

// What the bullet's width meets between `from` and `to`, nearest first, each thing once.
std::vector<Bullet::Entry> Bullet::entries_along(const engine::PhysicsWorld& world, engine::Vector2 from,
                                                 engine::Vector2 to) const {
    const engine::Vector2 edge = (to - from).normalized().orthogonal() * half_width();
    std::vector<Entry> found;
    for (const engine::Vector2 offset : {engine::Vector2(), edge, -edge}) {
        for (const engine::QueryHit& hit : world.intersect_ray_all(from + offset, to + offset, query_filter())) {
            auto known = std::find_if(found.begin(), found.end(), [&](const Entry& e) { return e.collider == hit.collider; });
            if (known == found.end())
                found.push_back({hit.collider, hit.fraction});
            else
                known->fraction = std::min(known->fraction, hit.fraction);
        }
        if (edge == engine::Vector2())
            break;  // a bullet without width sweeps its centre only
    }
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.fraction < b.fraction; });
    return found;
}

// The bullet's own shape: its first enabled one.
const engine::CollisionShape2D* Bullet::own_shape() const {
    for (engine::Node* child : get_children())
        if (auto* shape = dynamic_cast<engine::CollisionShape2D*>(child); shape && !shape->is_disabled())
            return shape;
    return nullptr;
}

// Half the thickness of the bullet's shape across its flight (its rectangle's height).
double Bullet::half_width() const {
    const engine::CollisionShape2D* shape = own_shape();
    if (!shape)
        return 0.0;
    return shape->shape == "circle" ? shape->radius : std::abs(shape->size.y * shape->scale.y) / 2.0;
}

// The world as the last step left it: every bullet of a step sees the same field, and no query
// has to bring every moved body up to date first.
engine::QueryFilter Bullet::query_filter() const {
    return {uint32_t(get_collision_mask()), {get_instance_id()}, true, true, true};
}

// What the bullet's own shape overlaps where it stands at `point`.
std::vector<engine::ObjectID> Bullet::holding(engine::Vector2 point) const {
    std::vector<engine::ObjectID> held;
    const engine::PhysicsWorld& world = *physics_world();
    const auto keep = [&](const std::vector<engine::QueryHit>& hits) {
        for (const engine::QueryHit& hit : hits)
            if (!contains(held, hit.collider))
                held.push_back(hit.collider);
    };
    const engine::CollisionShape2D* shape = own_shape();
    if (!shape) {
        keep(world.intersect_point(point, query_filter(), MAX_HELD));
        return held;
    }
    const engine::Transform2D place = engine::Transform2D(get_global_rotation(), point) * shape->get_transform();
    keep(world.intersect_shape(shape->describe(), place, query_filter(), MAX_HELD));
    return held;
}

void Bullet::penetrate() {
    ++penetrated;
    if (penetrated >= penetrating_power)
        stop();
}

void Bullet::stop() {
    deals_hits = false;
    remove();
}

void Bullet::remove() {
    removing = true;
    queue_free();
}

void Bullet::strike_material(engine::Node* struck, bool is_body) {
    const Material* material = material_of(struck);
    if (!material)
        return;
    add_impact_dust(this, get_global_position(), get_global_rotation(), material->dust, true);
    // Water heard only where it is a body: a splash, not every bullet crossing a pond's area.
    if (material->effect != ImpactEffect::PASS || is_body)
        play_impact(material->sound);
    if (material->effect == ImpactEffect::STOP)
        stop();
    else if (material->effect == ImpactEffect::PENETRATE)
        penetrate();
}

void Bullet::play_impact(const char* sound_path) {
    call_if_offered(find_service<engine::Node>(this, "audio"), "sound", {sound_path, get_global_position()});
}

}  // namespace game
