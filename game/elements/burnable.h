#pragma once

#include "engine/core/handle.h"
#include "engine/physics/area_2d.h"

namespace game {

/// A patch of something that burns, dry grass or thatch (`elements/burnable`): the first fire
/// that reaches it (`burn`) starts its own fire spawner, which spreads the fire on at its own
/// rate; it burns for good.
class Burnable : public engine::Area2D {
    GCLASS(Burnable, engine::Area2D)

public:
    engine::Handle<engine::Node> fire_spawner;
    bool burning = false;

    void burn();

    static void bind(engine::Binder<Burnable>& b);
};

}  // namespace game
