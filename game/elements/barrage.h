#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/task.h"

namespace game {

/// A barrage (`elements/barrage`): an area that rains shells of `shell_scene` over its shape
/// `col`, one every `fire_delay` seconds (every frame at 0 or less), each at a random point of
/// the shape, headed along the barrage's own heading give or take `rotation_variance` degrees.
/// `fire` starts a run of `quantity` shells (0: until `ceasefire`); a run going ignores `fire`.
/// Some shells are heard, through the first free sound player of the pool `sfx`.
class Barrage : public engine::Area2D {
    GCLASS(Barrage, engine::Area2D)

public:
    enum StartMode { MANUAL, AUTO };

    int start_mode = MANUAL;
    std::string shell_scene;
    std::string team = "ally";
    std::string texture;            // handed to each shell when set
    int quantity = 0;               // shells a run; 0: no limit
    double fire_delay = 0.1;        // s between shells; 0 or less: one frame
    double rotation_variance = 0.0;  // degrees either way
    double sfx_chance = 0.15;       // 0 to 1: how often a shell is heard
    engine::Array sfx;              // paths to positional sound players

    int fired = 0;  // shells of the current run
    bool firing = false;
    bool keep_firing = false;

    void _ready() override;

    void fire();
    void ceasefire();

    /// A random point of the shape `col`, in the barrage's own frame.
    engine::Vector2 random_point() const;

    static void bind(engine::Binder<Barrage>& b);

private:
    engine::Task run();
    void spawn_shell();
    void sound_at(engine::Vector2 where);
};

}  // namespace game
