#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"

namespace game {

/// A weapon lying on the ground (`elements/rigid_weapon`): it shows the weapon's picture, keeps
/// its id and cartridges, and is taken by the player's pick-up or fetched by a soldier as an
/// errand (`do_task`); it removes itself after `decay_time` while `decaying`.
class RigidWeapon : public engine::RigidBody2D {
    GCLASS(RigidWeapon, engine::RigidBody2D)

public:
    static constexpr double BLADE_RAISE = 10.0;  // a blade's picture lies this much higher

    bool decaying = true;
    double decay_time = 20.0;  // s
    std::string type;          // names the outline elements/collision_weapon_<type>
    std::string weapon_name;   // names the picture sprites/weapon_<id>
    bool facingRight = true;
    int chamber_content = 0;
    int magazine_content = 0;
    std::string item_name = "weapon";
    bool held = false;
    std::string task_name = "rigid_weapon";

    void _ready() override;

    /// Lies as a blade: the picture raised.
    void melee();
    void outline_show();
    void outline_hide();
    /// A soldier's errand: the doer takes the weapon into its empty slots and decides again.
    void do_task(engine::Node* doer);
    /// Takes the weapon off the ground, once: false when someone took it already.
    bool take();
    void _on_decay_timeout();

    static void bind(engine::Binder<RigidWeapon>& b);

private:
    void load_outline();
    void load_picture();
    void start_decay();
};

/// Puts `node`, before it is added under `parent`, where it will stand at world point `at`.
void place_in(engine::Node2D& node, const engine::Node& parent, engine::Vector2 at);

/// Steps 1 and 2 of letting go of a hand weapon, for every dropper: a dropped weapon with the
/// weapon's outline type, id and counts (raised when it is a blade), facing as `dropper` does, at
/// the place of the weapon's holder, in the current scene. None without a current scene.
RigidWeapon* drop_hand_weapon(engine::Node* weapon, const engine::Node* dropper);

}  // namespace game
