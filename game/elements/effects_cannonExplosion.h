#pragma once

#include "engine/core/vector2.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/task.h"

namespace game {

/// The blast of a cannon ball, shell or barrel (`elements/effects_cannonExplosion`): a short-lived
/// area that, in its first 0.1 s, deals artillery damage to each shape of every body it touches
/// and asks every body and area it touches to explode, so charges set each other off. It shows
/// its "expand" animation, its flame (`fire_display`) and dirt, and is gone when "expand" ends,
/// or 1.1 s after it began, whichever comes first. Its reach is its shape's size times its scale.
class CannonExplosion : public engine::Area2D {
    GCLASS(CannonExplosion, engine::Area2D)

public:
    static constexpr double DAMAGE = 200.0;
    static constexpr double STRIKE_TIME = 0.1;  // s it strikes for
    static constexpr double SHOW_TIME = 1.0;    // s it may show for after that

    bool fire_display = true;

    void _ready() override;

    void _on_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index, int local_shape_index);
    void _on_area_entered(engine::Node* area);
    void _on_anim_animation_finished(const std::string& name);

    static void bind(engine::Binder<CannonExplosion>& b);

private:
    bool freeing = false;

    engine::Task strike_then_fade();
    void free_once();
};

/// Adds a blast to the current scene of `from`'s tree at the end of the frame, at the global
/// point `at`, its reach and look scaled by `scale`, with or without its flame: what every charge
/// of the blast chain leaves (balls, shells, barrels).
void add_cannon_blast(engine::Node* from, engine::Vector2 at, double scale = 1.0, bool fire_display = true);

}  // namespace game
