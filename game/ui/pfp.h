#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// Paints a head-and-shoulders portrait from an outfit: the children `head` (tinted by the skin
/// shade), `hat`, `hair` and `mask/body` (the top, cut to the shoulders by the mask). A layer
/// whose picture does not exist is left empty.
void draw_portrait(engine::Node& portrait, const std::string& hat, const std::string& hair, const std::string& top,
                   double skin_shade);

/// The player's portrait `ui/pfp` on the HUD: the default look at the end of its first frame,
/// then the player's own look once the HUD hands it over.
class Pfp : public engine::Node2D {
    GCLASS(Pfp, engine::Node2D)

public:
    std::string equipped_hat = "none";
    std::string equipped_hair = "flat";
    std::string equipped_top = "kestoval";
    double skin_shade = 0.7;

    void _ready() override;
    /// Takes the look and redraws.
    void update_pfp(const std::string& hat, const std::string& hair, const std::string& top, double shade);

    static void bind(engine::Binder<Pfp>& b);
};

}  // namespace game
