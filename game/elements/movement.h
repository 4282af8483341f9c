#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/input/input_event.h"
#include "engine/scene/node.h"

namespace game {

class Player;

/// The player's legs: on every input event it re-reads the held direction keys and walks, runs,
/// crouch-walks, turns, crouches, stands up and asks for jumps. Missions write `input`,
/// `walking` and `walkLocked` directly; the crouch animations write `crouching`.
class Movement : public engine::Node {
    GCLASS(Movement, engine::Node)

public:
    engine::Handle<Player> me;
    bool input = true;
    bool walking = false;
    bool crouching = false;
    bool walkLocked = false;

    void _input(const engine::InputEvent& event) override;
    void _physics_process(double delta) override;

    /// Applies the held direction again (the player's animation tracks call it).
    void resume_held_movement();

    static void bind(engine::Binder<Movement>& b);

protected:
    /// Whether this event flips the walk mode.
    virtual bool walk_key(const engine::InputEvent& event) const;

private:
    bool listening() const;
    void stand_or_crouch(Player& body);
    void apply_direction(Player& body);
    void move(Player& body, double sign);
    void stop_on_release(Player& body, const engine::InputEvent& event);
    void stop(Player& body);
    void catch_up_after_pause();

    uint64_t last_step = 0;  // the tree's physics step this node last ran in
};

}  // namespace game
