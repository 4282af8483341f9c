#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace game {

/// A shore battery (`elements/island_guns`): turrets on land that fire every volley at once each
/// time its `timer` runs out, every `fire_interval` give or take `fire_interval_variance`
/// seconds. It never aims (its turrets keep their start angles) and has no health of its own.
class IslandGuns : public engine::Node2D {
    GCLASS(IslandGuns, engine::Node2D)

public:
    std::string team = "foe";
    engine::Array guns_small, guns_medium, guns_large;
    double fire_interval = 3.0;           // s
    double fire_interval_variance = 1.0;  // s, either way

    void _ready() override;

    void fire_small();
    void fire_medium();
    void fire_large();
    void fire_all();
    void sync_gun_teams();

    void _on_timer_timeout();

    static void bind(engine::Binder<IslandGuns>& b);

private:
    void start_timer(double seconds);
};

}  // namespace game
