#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// A gold chest (`elements/gold_chest`): a usable chest, opened once, that scatters `quantity`
/// coins of `amount` gold each about itself, each with the chest's sound.
class GoldChest : public engine::Node2D {
    GCLASS(GoldChest, engine::Node2D)

public:
    static constexpr int SCATTER = 50;                     // px either way, at most
    static constexpr int RISE_MIN = 10, RISE_MAX = 30;     // px above the chest

    int amount = 1;
    int quantity = 1;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();
    void release_coins();

    static void bind(engine::Binder<GoldChest>& b);
};

}  // namespace game
