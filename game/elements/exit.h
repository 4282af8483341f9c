#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game {

/// A way out of a scene `elements/exit`: `exit()` plays the leaving animation "exit" on `anim`,
/// whose last key calls `change_scene`, which loads `scenes/<destination>`, else
/// `scenes/<fallback>`. Scenes name each exit by its role (`exit`, `fail`, `retreat` ...). The
/// first exit of a scene to start wins: once one leaves, the others of that scene stay idle.
class Exit : public engine::Node {
    GCLASS(Exit, engine::Node)

public:
    std::string destination;
    std::string fallback = "level_select";
    double speed_scale = 1.0;

    void _ready() override;

    /// Starts leaving; asked again while leaving, it goes on as it was. Nothing while another exit
    /// of the same scene is leaving.
    void exit();
    /// Changes to the destination or the fallback, once. With neither there, one line, and the
    /// scene stays.
    void change_scene();

    /// The scene a destination or fallback names, when that scene exists; empty otherwise.
    static std::string scene_of(const std::string& name);
    /// Whether an exit of the scene `node` belongs to has started leaving.
    static bool scene_is_leaving(const engine::Node* node);

    static void bind(engine::Binder<Exit>& b);

private:
    bool started = false;
    bool leaving = false;
};

}  // namespace game
