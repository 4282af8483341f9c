#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The root of the training ground `scenes/training_ground`: its goal banner follows the
/// player's progress through the ground.
class TrainingGround : public engine::Node2D {
    GCLASS(TrainingGround, engine::Node2D)

public:
    void _ready() override;
    void _on_touchdown_touchdown();
    void _on_player_player_respawned();

    static void bind(engine::Binder<TrainingGround>& b);

private:
    void update_goal(const std::string& what);
};

}  // namespace game
