#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A loot hut (`elements/loot_hut`): a hut that, once at start, picks its picture and rolls its
/// loot: nothing, one or (rarely) two pieces, each an item box or (one time in ten) a weapon
/// crate, standing at markers under `possible_loot` drawn in random order.
class LootHut : public engine::Node2D {
    GCLASS(LootHut, engine::Node2D)

public:
    // Of a roll from 1 to 100: up to NO_LOOT_UP_TO gives nothing, up to ONE_PIECE_UP_TO one
    // piece, above it two.
    static constexpr int NO_LOOT_UP_TO = 35;
    static constexpr int ONE_PIECE_UP_TO = 98;
    // Of a roll from 1 to 10 for each piece: above BOX_UP_TO it is a weapon crate.
    static constexpr int BOX_UP_TO = 9;

    int possible_sprites = 5;
    std::string selection_type = "random";
    int selected_sprite = 1;

    void _ready() override;

    void _show_picture();
    void _place_loot();

    /// How many pieces a roll from 1 to 100 gives.
    static int pieces_for(int roll);
    static void bind(engine::Binder<LootHut>& b);
};

}  // namespace game
