#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// An object adder (`elements/object_adder`): places instances of `object_scene` beside itself
/// (under its own parent, where it stands, turned as it is): one on `add`, or a run of
/// `quantity` on `add_all`, the first at once and the rest `delay` apart on its child `timer`.
/// At the end of a run it removes itself, or with `remove_on_end` off waits for the next.
class ObjectAdder : public engine::Node2D {
    GCLASS(ObjectAdder, engine::Node2D)

public:
    std::string object_scene;
    int quantity = 1;
    double delay = 0.1;  // s
    bool remove_on_end = true;
    int current_quantity = 0;

    void _ready() override;

    void add();
    void add_all();
    void _on_timer_timeout();

    static void bind(engine::Binder<ObjectAdder>& b);

private:
    /// Adds one of the run and goes on: the timer for the next, or the end.
    void add_next();
    void finish();
};

}  // namespace game
