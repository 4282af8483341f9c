#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/static_body_2d.h"
#include "engine/scene/task.h"

namespace game {

/// The straw target of the training ground (`elements/training_target`): a dressed figure on the
/// foe side that takes hits by body part, damage, kicks and executions without ever falling, and
/// shows its counts above its head (artillery blows, from blasts, team shots and trains, count
/// in `artillery_taken`, apart from `damage_taken`, and add to the damage it shows). While `watchful` it "sees" the player in front of it (its
/// `context` is "alert", so a kick is the answer) and not behind it, where it can be executed.
class TrainingTarget : public engine::StaticBody2D {
    GCLASS(TrainingTarget, engine::StaticBody2D)

public:
    static constexpr double MARKER_TIME = 1.0;  // s the execution marker shows
    static constexpr double ARTILLERY_DEFAULT = 200.0;  // as the soldier it stands for

    std::string team = "foe";
    bool watchful = true;
    std::string context = "peace";
    engine::Dictionary hits;        // body part to the strikes it took
    int hit_count = 0;              // strikes on any part
    double damage_taken = 0.0;
    double artillery_taken = 0.0;
    int kicks = 0;
    int last_kick_direction = 0;
    int executions = 0;

    void _ready() override;
    void _physics_process(double delta) override;

    void hit_head() { hit("head"); }
    void hit_body() { hit("body"); }
    void hit_leg_left() { hit("leg_left"); }
    void hit_leg_right() { hit("leg_right"); }
    void hit_shin_left() { hit("shin_left"); }
    void hit_shin_right() { hit("shin_right"); }
    void damage(double amount);
    void damage_by_artillery(double amount);
    void kicked(int direction);
    void change_state(const std::string& name);
    void executable();

    static void bind(engine::Binder<TrainingTarget>& b);

private:
    bool faces_right() const;
    void hit(const std::string& part);
    void flash();
    void show_counts();
    engine::Task show_marker();
};

}  // namespace game
