#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace engine {
class AnimationPlayer;
class RigidBody2D;
}  // namespace engine

namespace game {

/// The corpse a dying person leaves (`elements/dead_infectable`): six loose parts that start in
/// the person's last pose and fall, wearing its clothes, skin shade and wounds. It cries once,
/// and decays when the third dead body comes to lie near it. A bitten corpse (`infected`) turns:
/// its skin changes, its parts are drawn into a lying pose and the monster of `infected_scene`
/// takes its place, unless its head was hit. The corpse of a monster (`infected_already`) shows
/// turned skin and blood, makes no cry and never rises.
class DeadInfectable : public engine::Node2D {
    GCLASS(DeadInfectable, engine::Node2D)

public:
    static constexpr double RISE_HEIGHT = 80.0;  // px the root is lifted above the torso to rise
    static constexpr int NEIGHBOURS_TO_DECAY = 3;

    // What the dying person hands over.
    std::string pose = "stand";
    std::string equipped_hair = "flat";
    std::string equipped_top = "kestoval";
    std::string equipped_bottom = "kestoval";
    std::string equipped_foot = "boots";
    double skin_shade = 0.85;
    bool hit_head = false, hit_body = false, hit_leg_left = false, hit_leg_right = false, hit_shin_left = false,
         hit_shin_right = false;
    bool pulverized = false;
    bool infected = false;
    bool infected_already = false;
    bool canDecay = true;
    double anim_speed_min = 0.8, anim_speed_max = 1.2;
    std::string infected_scene = "elements/aswang";

    int neighbors = 0;

    void _ready() override;

    /// Puts the six parts on the allied corpse layer.
    void isAlly();
    /// Puts the six parts on the layer every bullet reaches.
    void isEnemy();
    /// Mirrors the head, the top and the shins; only once the corpse has started.
    void faceLeft();
    /// A bullet in a part stops there and does nothing more.
    void shot_head() {}
    void shot_body() {}
    void shot_leg_left() {}
    void shot_leg_right() {}
    void shot_shin_left() {}
    void shot_shin_right() {}
    void pulverize() {}
    /// Blood spurting at `position` in the current scene, with gore on.
    void add_blood(engine::Vector2 position);
    /// The bitten corpse's skin has turned: its parts are drawn into the lying pose to rise from.
    void turn();
    /// The parts lie ready: the monster takes the corpse's place, unless the head was hit.
    void replace();

    void _on_decay_timeout();
    void _on_nearby_dead_body_entered(engine::Node* body);

    /// The rising animation and the risen monster's first state for a torso lying at `degrees`.
    struct Rise {
        const char* animation;
        const char* state;
    };
    static Rise rise_for(double degrees);

    static void bind(engine::Binder<DeadInfectable>& b);

private:
    engine::AnimationPlayer* player(const char* name) const;
    engine::RigidBody2D* part(const std::string& name) const;
    void put_on_clothes();
    void put_on(const std::string& sprite, const std::string& picture);
    void show_skin_and_wounds();
    void draw_blood();
    void start_decay(int min_seconds, int max_seconds);
    engine::Task check_decay_later();
    void freeze_parts();
    void start_rise_from_here(const std::string& animation);
    void make_monster();

    bool started = false;
};

}  // namespace game
