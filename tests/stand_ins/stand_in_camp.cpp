#include "tests/stand_ins/stand_in_camp.h"

namespace game::testing {

// Shared by all shops and not reset here: calls to A, B, A from zero give A [1, 3] and B [2].
int StandInShop::turns = 0;

REGISTER_CLASS(StandInShop, "tests/stand_in_shop")

void StandInShop::bind(engine::Binder<StandInShop>& b) {
    BIND_SETTING(b, spawn_turns, engine::Array());
    BIND_METHOD(b, spawn);
}

void StandInShop::spawn() { spawn_turns.push_back(++turns); }

REGISTER_CLASS(StandInCamp, "tests/stand_in_camp")

void StandInCamp::bind(engine::Binder<StandInCamp>& b) {
    BIND_SETTING(b, activations, 0);
    BIND_METHOD(b, activated);
}

void StandInCamp::activated() { ++activations; }

}  // namespace game::testing
