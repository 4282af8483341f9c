#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The roadmap `scenes/roadmap`: what is planned, as steps (`script/roadmap_nodegd`) joined by
/// lines; it leads home and on to the more-soon card.
class Roadmap : public engine::Node2D {
    GCLASS(Roadmap, engine::Node2D)

public:
    void _on_home_pressed();
    void _on_more_pressed();

    static void bind(engine::Binder<Roadmap>& b);
};

}  // namespace game
