#pragma once

// The artillery field with warships, turrets and shore batteries built from their scenes: ships
// float above the ground (which the field keeps at y 0), turrets are the ships' children, listed
// by calibre, each with a fire spawner that only counts how often it is started.

#include <string>
#include <vector>

#include "game/elements/island_guns.h"
#include "game/elements/vessel.h"
#include "game/elements/vessel_gun.h"
#include "tests/game/elements/artillery_fixture.h"
#include "tests/stand_ins/naval_stand_ins.h"

namespace game::testing {

/// A turret's fire spawner that only counts `spawn`.
class FireSpawnLog : public engine::Node2D {
    GCLASS(FireSpawnLog, engine::Node2D)

public:
    int spawns = 0;
    void spawn() { ++spawns; }

    static void bind(engine::Binder<FireSpawnLog>& b) { BIND_METHOD(b, spawn); }
};

class NavalTest : public ArtilleryTest {
protected:
    static constexpr double AFLOAT = -200.0;  // y of a ship's waterline, clear of the ground
    static constexpr const char* CANNON_BALL = "elements/team_cannonBall";
    static constexpr const char* SHOT_50 = "elements/team_50";

    /// An instance of scene `name`, out of the tree; none when it is no T.
    template <class T>
    static T* made_from(const std::string& name) {
        engine::Node* made = engine::instantiate_scene(name);
        auto* node = dynamic_cast<T*>(made);
        EXPECT_NE(node, nullptr) << name;
        if (!node)
            delete made;
        return node;
    }

    /// A turret of `ammo` at `at` under `parent` (the field by default), changed by `before`.
    template <class F>
    VesselGun* turret(Vector2 at, const std::string& ammo, F&& before, engine::Node* parent = nullptr) {
        auto* gun = made_from<VesselGun>("elements/vessel_gun");
        if (!gun)
            return nullptr;
        gun->position = at;
        gun->ammo_type = ammo;
        if (engine::Node* own = gun->get_node_or_null("fire_spawn")) {
            gun->remove_child(own);
            delete own;
        }
        auto* fire = new FireSpawnLog();
        fire->set_name("fire_spawn");
        gun->add_child(fire);
        before(*gun);
        (parent ? parent : field)->add_child(gun);
        return gun;
    }
    VesselGun* turret(Vector2 at, const std::string& ammo = "explosive") {
        return turret(at, ammo, [](VesselGun&) {});
    }

    /// A ship of `team` at x `x` with the turrets named by calibre (small, medium, large), each
    /// of `ammo`; `before` changes it before it enters.
    template <class F>
    Vessel* ship(double x, const std::string& team, std::vector<int> turrets, F&& before,
                 const std::string& ammo = "explosive") {
        auto* vessel = made_from<Vessel>("elements/vessel");
        if (!vessel)
            return nullptr;
        vessel->position = Vector2(x, AFLOAT);
        vessel->team = team;
        turrets.resize(3, 0);
        engine::Array* lists[] = {&vessel->guns_small, &vessel->guns_medium, &vessel->guns_large};
        for (size_t calibre = 0; calibre < 3; ++calibre)
            for (int i = 0; i < turrets[calibre]; ++i) {
                const std::string name = std::string("gun_") + char('a' + calibre) + std::to_string(i);
                turret(Vector2(-200.0 + 60.0 * (int(calibre) * 3 + i), -44.0), ammo,
                       [&](VesselGun& g) { g.set_name(name); }, vessel);
                lists[calibre]->push_back(engine::NodePath(name));
            }
        before(*vessel);
        field->add_child(vessel);
        return vessel;
    }
    Vessel* ship(double x, const std::string& team, std::vector<int> turrets = {}) {
        return ship(x, team, std::move(turrets), [](Vessel&) {});
    }

    static std::vector<VesselGun*> guns_of(Vessel& v) {
        std::vector<VesselGun*> guns;
        for (engine::Node* child : v.get_children())
            if (auto* gun = dynamic_cast<VesselGun*>(child))
                guns.push_back(gun);
        return guns;
    }

    void point_at(Vector2 screen) { push(std::make_shared<engine::InputEventMouseMotion>(screen, Vector2())); }
};

}  // namespace game::testing
