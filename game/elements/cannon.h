#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/scene/node2d.h"

namespace game {

/// A crewed field cannon (`elements/cannon`), in group `artillery`. Its drill runs in four steps,
/// each an animation of `anim` that ends by naming the next step: clean, powder, load and fire.
/// The player works an allied cannon one step at a time through its prompt `interact`; the fire
/// order (`fuego`) fires a loaded cannon that has a crew member of its team in `crew_detector`;
/// the aim order (`wedge`) turns the barrel toward a point, within its limits, at `angle_speed`.
/// A cannon that faces left is mirrored as a whole (scale x -1), so its aim and its shots follow.
class Cannon : public engine::Node2D {
    GCLASS(Cannon, engine::Node2D)

public:
    /// The drill's steps, in order; after FIRE comes CLEAN.
    enum Actions { CLEAN, POWDER, LOAD, FIRE };

    static constexpr double SHOT_SPEED = 500.0;  // units per second

    std::string shot = "explosive";  // "explosive": an armed ball; "grape": a shell pellet
    std::string type = "thin";       // barrel picture sprites/cannon_barrel_<type>
    double angle = 0.0;              // degrees: the barrel at start
    std::string team = "ally";
    double angle_speed = 2.0;        // degrees per second under an aim order
    double min_angle = -50.0;        // degrees, in the cannon's own frame (y down: -50 is raised)
    double max_angle = 19.0;
    bool spawn_facingRight = true;
    int action = FIRE;               // the next drill step

    bool facingRight = true;
    bool turning = false;
    engine::Vector2 turn_target;     // global point of the last aim order

    void _ready() override;
    void _physics_process(double delta) override;

    // Orders.
    void fuego();
    void wedge(engine::Vector2 point);

    // The interactable protocol.
    void interacted();
    void show_interact_ui();
    void hide_interact_ui();

    // Steps the drill animations call.
    void set_action(int step);
    void update_action(int step);
    void powder_sound();
    void load_sound();
    void fire_sound();
    void play_flash();
    void add_cannonBall();
    void attempt(int required, const std::string& animation);
    void clean_cannon();
    void powder_cannon();
    void load_cannon();
    void fire_cannon();

    /// Bodies in `crew_detector` whose `team` is the cannon's.
    int crew_count() const;
    /// The barrel's angle in degrees, in the cannon's own frame.
    double barrel_angle() const;
    /// A step's name as the prompt shows it ("Clean", "Powder", "Load", "Fire"); "" for none.
    static std::string step_label(int step);

    static void bind(engine::Binder<Cannon>& b);

private:
    engine::Node2D* barrel() const;
    void play_drill(int step);
    void set_barrel_angle(double degrees);
    void show_barrel_picture();
    void mirror();
    void play_sound(const char* path);
};

}  // namespace game
