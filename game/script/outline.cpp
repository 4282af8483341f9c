#include "game/script/outline.h"

#include "engine/render/sprite_2d.h"

namespace game {

void outline_show(engine::Node* owner, double width) {
    if (auto* sprite = owner ? owner->get_node_as<engine::Sprite2D>("sprite") : nullptr) {
        sprite->material = "outline";
        sprite->set_shader_parameter("enabled", true);
        sprite->set_shader_parameter("width", width);
    }
}

void outline_hide(engine::Node* owner) {
    if (auto* sprite = owner ? owner->get_node_as<engine::Sprite2D>("sprite") : nullptr)
        sprite->material.clear();
}

}  // namespace game
