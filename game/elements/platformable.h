#pragma once

#include "engine/core/handle.h"
#include "engine/physics/static_body_2d.h"

namespace game {

/// A platform switch `elements/platformable`: a scene marks a ledge as something to stand on or
/// not; when it is not (`platformable` false), the static body `col_to_remove` goes as the scene
/// starts.
class Platformable : public engine::StaticBody2D {
    GCLASS(Platformable, engine::StaticBody2D)

public:
    bool platformable = true;
    engine::Handle<engine::Node> col_to_remove;

    void _ready() override;

    static void bind(engine::Binder<Platformable>& b);
};

}  // namespace game
