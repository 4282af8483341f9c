#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A usable door to another scene `elements/portal`: using it brings the run records of the
/// living soldiers and infected up to date and changes to the scene `path`. It stays usable.
class Portal : public engine::Node2D {
    GCLASS(Portal, engine::Node2D)

public:
    static constexpr const char* DEFAULT_OBJECT_NAME = "Object";
    static constexpr const char* DEFAULT_ACTION_NAME = "Interact";

    std::string path;  // the scene to load
    std::string object_name = DEFAULT_OBJECT_NAME;
    std::string action_name = DEFAULT_ACTION_NAME;

    void _ready() override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();

    static void bind(engine::Binder<Portal>& b);
};

}  // namespace game
