#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace game::testing {

// Stand-ins for what the warships call and what is still to come: the object adder that throws
// a wreck's debris and the naval mission's root. Each only records what it was asked. Linked into the tests, scene-run and the game (for the test
// scenes under res/tests/).

/// An object adder as a sinking ship sees one (`tests/stand_in_adder`): `add_all` is counted.
class StandInAdder : public engine::Node2D {
    GCLASS(StandInAdder, engine::Node2D)

public:
    int runs = 0;

    void add_all();

    static void bind(engine::Binder<StandInAdder>& b);
};

/// The root of the naval test ground (`tests/naval_root`): the scene connects each ship's
/// `vessel_destroyed` to `_on_vessel_destroyed`, bound with the ship's name, which it notes in
/// `sunk`, in order; `destroyed` is how many there were.
class NavalTestRoot : public engine::Node2D {
    GCLASS(NavalTestRoot, engine::Node2D)

public:
    engine::Array sunk;
    int destroyed = 0;

    void _on_vessel_destroyed(const std::string& ship);

    static void bind(engine::Binder<NavalTestRoot>& b);
};

}  // namespace game::testing
