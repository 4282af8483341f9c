#pragma once

#include <string>

#include "engine/scene/node2d.h"

namespace game {

/// The more-soon card `scenes/more_soon`: its animation `act` "start" plays at once; a button
/// opens the maker's social-video page, one the sign-in panel to come, one leads home.
class MoreSoon : public engine::Node2D {
    GCLASS(MoreSoon, engine::Node2D)

public:
    std::string social_url = "https://insurrecto.example/videos";

    void _ready() override;
    void _on_social_pressed();
    void _on_login_pressed();
    void _on_home_pressed();

    static void bind(engine::Binder<MoreSoon>& b);
};

}  // namespace game
