/*
 * Registers scene classes that note the calls made to them, so that tests can read the notes back
 * as members.
 */
#include "tests/stand_ins/naval_stand_ins.h"

namespace game::testing {

REGISTER_CLASS(StandInAdder, "tests/stand_in_adder")
REGISTER_CLASS(NavalTestRoot, "tests/naval_root")

void StandInAdder::bind(engine::Binder<StandInAdder>& b) {
    BIND_SETTING(b, runs, 0);
    BIND_METHOD(b, add_all);
}

void StandInAdder::add_all() { ++runs; }

void NavalTestRoot::bind(engine::Binder<NavalTestRoot>& b) {
    BIND_SETTING(b, sunk, engine::Array());
    BIND_SETTING(b, destroyed, 0);
    BIND_METHOD(b, _on_vessel_destroyed);
}

void NavalTestRoot::_on_vessel_destroyed(const std::string& ship) {
    sunk.push_back(ship);
    // Derived from the list's size, so a ship reported twice counts twice.
    destroyed = int(sunk.size());
}

}  // namespace game::testing
