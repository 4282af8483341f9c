#pragma once

#include <optional>
#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The rank insignia `ui/rank`: the insignia `rank` on its coloured plate `bg`, both read from
/// the profile's `player_rank` and `player_rank_bg`. Drawn once at the end of its first frame and
/// again by `rank_update` (the HUD's `update_rank`, when a scene changes the rank).
class Rank : public engine::Node2D {
    GCLASS(Rank, engine::Node2D)

public:
    /// The insignia picture of a rank: empty for 15 (no insignia), none outside 1 to 15.
    static std::optional<std::string> insignia_picture(int rank);
    /// The plate picture of a background colour, none for an unknown colour.
    static std::optional<std::string> background_picture(const std::string& colour);

    void _ready() override;
    void rank_update();

    static void bind(engine::Binder<Rank>& b);
};

}  // namespace game
