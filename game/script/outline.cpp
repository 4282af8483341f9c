/*
 * Puts the "outline" material on a sprite or takes it off again. Showing and hiding both end in
 * outline_picture, where a width of 0 or less clears the material and a null picture is ignored.
 */
#include "game/script/outline.h"

#include "engine/render/sprite_2d.h"

namespace game {

void outline_show(engine::Node* owner, double width) {
    outline_picture(owner ? owner->get_node_as<engine::Sprite2D>("sprite") : nullptr, width);
}

void outline_hide(engine::Node* owner) { outline_show(owner, 0.0); }

void outline_picture(engine::Sprite2D* picture, double width) {
    if (!picture)
        return;
    if (width <= 0.0) {
        picture->material.clear();
        return;
    }
    picture->material = "outline";
    picture->set_shader_parameter("enabled", true);
    picture->set_shader_parameter("width", width);
}

}  // namespace game
