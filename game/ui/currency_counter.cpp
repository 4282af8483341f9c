/*
 * `Coin` and `Food` each choose a hub signal and a counter of `g`, and the base class does the
 * rest. The signal only says that something changed: the handler reads the number from `g` afresh.
 */
#include "game/ui/currency_counter.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/script/g.h"

namespace game {

REGISTER_CLASS(Coin, "ui/coin")
REGISTER_CLASS(Food, "ui/food")

Coin::Coin() : CurrencyCounter("gold_changed", &G::gold) {}
Food::Food() : CurrencyCounter("food_changed", &G::food) {}

void CurrencyCounter::bind(engine::Binder<CurrencyCounter>& b) { BIND_METHOD(b, _on_value_changed); }

void CurrencyCounter::_ready() {
    engine::Node* hub = get_tree()->get_root()->get_node_or_null("s");
    if (hub && hub->has_signal(signal))
        hub->connect(signal, engine::Callable(this, "_on_value_changed"));
    // Draws the starting value, which no signal would announce; it also runs when the hub is
    // absent.
    _on_value_changed();
}

void CurrencyCounter::_on_value_changed() {
    const G* g = G::of(this);
    engine::Node* unit = get_node_or_null("unit");
    // `counter` is a pointer to a member, so the same line reads `gold` for `Coin` and `food` for
    // `Food`.
    if (g && unit)
        unit->set("text", std::to_string(g->*counter));
}

}  // namespace game
