#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"

namespace game {

/// A patch of burning ground (`elements/live_fire`), scattered by a fire spawner: it burns for
/// `life` seconds; every tick of `tick` it hurts each person or thing standing in its `area`
/// (`damage(10)`), and every tick of `spread` it sets alight what it touches (`burn`).
class LiveFire : public engine::Node2D {
    GCLASS(LiveFire, engine::Node2D)

public:
    static constexpr double DAMAGE = 10.0;

    double life = 0.0;  // s; 0 keeps the timer's own

    void _ready() override;

    void _on_life_timeout();
    void _on_spread_timeout();
    void _on_tick_timeout();
    void _on_area_body_entered(engine::Node* body);
    void _on_area_body_exited(engine::Node* body);

    static void bind(engine::Binder<LiveFire>& b);

private:
    std::vector<engine::Handle<engine::Node>> burning;  // bodies that entered and take damage

    bool still_in_area(engine::Node* body) const;
};

}  // namespace game
