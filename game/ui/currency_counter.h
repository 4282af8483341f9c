#pragma once

#include "engine/ui/control.h"

namespace game {

class G;

/// A counter of the profile on the HUD: its label `unit` shows one counter of `g` as a number,
/// redrawn whenever the hub `s` announces a change of it.
class CurrencyCounter : public engine::Control {
    GCLASS(CurrencyCounter, engine::Control)

public:
    void _ready() override;
    /// Shows the counter's current value.
    void _on_value_changed();

    static void bind(engine::Binder<CurrencyCounter>& b);

protected:
    CurrencyCounter(const char* signal, int G::*counter) : signal(signal), counter(counter) {}

private:
    const char* signal;
    int G::*counter;
};

/// The gold counter `ui/coin`.
class Coin : public CurrencyCounter {
    GCLASS(Coin, CurrencyCounter)

public:
    Coin();
    static void bind(engine::Binder<Coin>&) {}
};

/// The food counter `ui/food`.
class Food : public CurrencyCounter {
    GCLASS(Food, CurrencyCounter)

public:
    Food();
    static void bind(engine::Binder<Food>&) {}
};

}  // namespace game
