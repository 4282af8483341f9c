#include "game/script/held_item.h"

#include "engine/render/sprite_2d.h"

namespace game {

void HeldItem::bind(engine::Binder<HeldItem>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, held, false);
    BIND_METHOD(b, outline_show);
    BIND_METHOD(b, outline_hide);
}

void HeldItem::outline_show() {
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite")) {
        sprite->material = "outline";
        sprite->set_shader_parameter("width", OUTLINE_WIDTH);
    }
}

void HeldItem::outline_hide() {
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->material.clear();
}

}  // namespace game
