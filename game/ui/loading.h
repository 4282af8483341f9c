#pragma once

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// A loading screen `ui/loading` (the plain one, `scenes/loading`): it plays its animation
/// "start" at `anim_speed`, whose last key calls `dynamic_endgame` to leave by the exit node
/// `exit`; meanwhile it warms up `load_scenes`, instancing them one by one far out of sight.
class Loading : public engine::Node2D {
    GCLASS(Loading, engine::Node2D)

public:
    static constexpr double WARM_UP = 4.0;  // s over which the scenes are instanced

    double anim_speed = 0.5;
    engine::Array load_scenes;  // scene names, instanced in order
    engine::NodePath early_access;  // the header label that names a phone's build

    void _ready() override;

    void set_animation();
    void process_mobile();
    /// Instances the scenes, each WARM_UP / their number after the one before.
    engine::Task load_all();
    void dynamic_endgame();

    static void bind(engine::Binder<Loading>& b);

protected:
    /// The wait before the warm-up begins.
    virtual double first_wait() const { return 0.5; }
    /// Where the warm-up scenes stand, far outside the view.
    virtual engine::Vector2 out_of_sight() const { return {60000, 60000}; }
    engine::Task warm_up_after_first_wait();
};

}  // namespace game
