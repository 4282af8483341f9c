#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A one-shot trigger `elements/touchdown`: when the player (or a body in group
/// `player_simulator`, standing in for it) enters its `area`, it emits `touchdown`, presents its
/// title card (animation "present" of `anim`) when it has a main or sub text, and plays its
/// `sound_effect`; then the area is gone.
class Touchdown : public engine::Node2D {
    GCLASS(Touchdown, engine::Node2D)

public:
    std::string main_text, sub_text, date;
    std::string sound_effect;  // a sound scene

    void _ready() override;

    /// Copies the three texts into the card's labels under `canvas`.
    void update_text();
    void _on_area_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                     int local_shape_index);
    bool has_fired() const { return fired; }

    static void bind(engine::Binder<Touchdown>& b);

private:
    bool fired = false;  // several shape pairs may enter in the step that fires it
    void touched();
};

}  // namespace game
