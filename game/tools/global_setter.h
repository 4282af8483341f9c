#pragma once

#include <string>

#include "engine/scene/node.h"

namespace game {

/// The scene setter (`tools/global_setter`): dropped into a scene, it writes the scene's game
/// mode, the player's rank and insignia background and the eight order permissions into `g` at
/// the end of the scene's first frame (after every node of the scene has started, the player's
/// reload of the profile included), then asks the HUD to redraw the rank.
class GlobalSetter : public engine::Node {
    GCLASS(GlobalSetter, engine::Node)
public:
    std::string game_mode = "campaign";
    int player_rank = 14;
    std::string player_rank_bg = "blue";
    bool canFuego = false, canRally = false, canHold = false, canAim = false, canCharge = false,
         canArtillery = false, canWedge = false, canPost = false;

    void _ready() override;
    void set_values();
    void update_ui();

    static void bind(engine::Binder<GlobalSetter>& b);
};

}  // namespace game
