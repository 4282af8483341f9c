#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The sign-in panel `scenes/login`, a mock-up: its two layouts (sign in, create an account)
/// switch under `canvas/panel`; nothing is sent, checked or kept. It leads home.
class Login : public engine::Node2D {
    GCLASS(Login, engine::Node2D)

public:
    void _on_create_pressed() { switch_layout(true); }
    void _on_already_have_pressed() { switch_layout(false); }
    void _on_home_pressed();

    static void bind(engine::Binder<Login>& b);

private:
    /// The layout for a new account (`creating`), else the one to sign in.
    void switch_layout(bool creating);
};

}  // namespace game
