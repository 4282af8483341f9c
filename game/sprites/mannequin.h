#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// A dressed figure that only stands: the person fields the outfit component reads and writes,
/// and the hat hand-over. Test and showcase scenes place it where a soldier would stand.
class Mannequin : public engine::Node2D {
    GCLASS(Mannequin, engine::Node2D)

public:
    std::string selection_type = "random";
    std::string affiliation = "regular";
    std::string equipped_head, equipped_facial, equipped_hat, equipped_hair, equipped_webbing, equipped_top,
        equipped_bottom, equipped_foot;
    double skin_shade = 0.7;
    bool barefoot = true;
    bool wearingHat = true;

    /// Throws the hat off, once.
    void dropHat();

    static void bind(engine::Binder<Mannequin>& b);
};

}  // namespace game
