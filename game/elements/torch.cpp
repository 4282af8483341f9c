/*
 * Shows the burning picture through a deferred call, made either at ready when `burned` is set or
 * by `night_react`. Repeating it only sets the same texture again.
 */
#include "game/elements/torch.h"

#include "engine/render/sprite_2d.h"

namespace game {

REGISTER_CLASS(Torch, "elements/torch")

void Torch::bind(engine::Binder<Torch>& b) {
    BIND_SETTING(b, burned, false);
    BIND_METHOD(b, night_react);
    BIND_METHOD(b, _show_burning);
}

void Torch::_ready() {
    if (burned)
        call_deferred("_show_burning");
}

void Torch::night_react() {
    burned = true;
    call_deferred("_show_burning");
}

void Torch::_show_burning() {
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->texture = BURNING_PICTURE;
}

}  // namespace game
