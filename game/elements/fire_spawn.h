#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/task.h"

namespace engine {
class Timer;
}

namespace game {

/// A fire spawner (`elements/fire_spawn`): once started (`spawn`), every `spawn_rate` seconds it
/// scatters one fire patch (`scene`, given `fire_life`) at a random point of its round shape
/// `col`, drawn over it. A FINITE spawner stops after `quantity` patches and, `fire_life` later,
/// calls `action` on each of `affected_nodes` (what the fire has burnt down). A scene holds
/// at most `MAX_PATCHES` live patches: a tick at the cap places none.
class FireSpawn : public engine::Area2D {
    GCLASS(FireSpawn, engine::Area2D)

public:
    enum Mode { FINITE, INFINITE };
    enum StartMode { MANUAL, AUTO };

    static constexpr int MAX_PATCHES = 400;
    static constexpr const char* PATCH_GROUP = "live_fire";

    int mode = INFINITE;
    int start_mode = MANUAL;
    int quantity = 10;
    double spawn_rate = 1.0;  // s between patches; 0 or less: every physics step
    double fire_life = 5.0;   // s each patch burns
    std::string scene;
    engine::Array affected_nodes;  // paths from the spawner, or the nodes
    std::string action;
    int spawned_count = 0;  // never reset

    void _ready() override;

    /// Starts the spawner, or starts its period afresh; the first patch comes one period later.
    void spawn();
    void _on_spawn_timer_timeout();

    static void bind(engine::Binder<FireSpawn>& b);

private:
    engine::Timer* timer = nullptr;

    engine::Vector2 random_point() const;
    void place_patch();
    engine::Task tell_affected();
};

}  // namespace game
