#pragma once

#include "engine/scene/node2d.h"

namespace game::testing {

/// A camp vendor still to come (`elements/shop_tools`, `elements/shop_weapons`), as the camp fire
/// sees one: it offers `spawn()` and records each call, with its turn among every vendor's calls
/// so far (`spawn_turns`), so that a test tells which vendor came first. Scene `tests/stand_in_shop`.
class StandInShop : public engine::Node2D {
    GCLASS(StandInShop, engine::Node2D)

public:
    engine::Array spawn_turns;

    void spawn();

    static void bind(engine::Binder<StandInShop>& b);

private:
    static int turns;
};

/// The camp still to come, as the camp fire sees it: an animation player `anim` whose
/// "activate" calls `activated`, which counts (`activations`). Scene `tests/stand_in_camp`.
class StandInCamp : public engine::Node2D {
    GCLASS(StandInCamp, engine::Node2D)

public:
    int activations = 0;

    void activated();

    static void bind(engine::Binder<StandInCamp>& b);
};

}  // namespace game::testing
