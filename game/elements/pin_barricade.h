#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A barricade drawn on a map `elements/pin_barricade`: the post `a` under `base` and as many
/// pairs of fence pieces (b1 b2, c1 c2 ... g1 g2) as its `length` less one; the pieces stand a
/// little out of line. Its animations (`anim`) are played by the scene's tracks.
class PinBarricade : public engine::Node2D {
    GCLASS(PinBarricade, engine::Node2D)

public:
    static constexpr const char* PAIRS = "bcdefg";
    static constexpr double SCATTER = 3.0;  // map units a fence piece may stand aside

    int length = 1;
    bool start_onready = false;

    void _ready() override;

    /// Shows the post and the first `length` - 1 pairs; frees the pieces beyond.
    void update_length();
    /// Moves each fence piece that stays aside by a random amount.
    void randomize_x();
    void anim_play(const std::string& what);

    static void bind(engine::Binder<PinBarricade>& b);
};

}  // namespace game
