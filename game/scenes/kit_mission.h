#pragma once

#include "engine/scene/node2d.h"
#include "game/script/mission_frame.h"

namespace game {

/// The root of a mission that is its start kit alone: the player gets the kit of the scene, the
/// scene's placed objects make the rest, and reaching the touchdown `way_out` ends the mission.
/// Each such scene registers a kind of its own (`scenes/el_deposito` ...).
class KitMission : public engine::Node2D {
    GCLASS(KitMission, engine::Node2D)

public:
    void _ready() override;
    void endgame();
    void _on_way_out_touchdown();

    /// The kit of the scene `scene` (a base name under scenes/); an empty kit for any other.
    static const StartKit& kit_of(const std::string& scene);

    static void bind(engine::Binder<KitMission>& b);

private:
    MissionFrame frame{this};
};

}  // namespace game
