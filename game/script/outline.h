#pragma once

#include "engine/scene/node.h"

namespace engine {
class Sprite2D;
}

namespace game {

/// Outlines the child `sprite` of `owner` (the reach's mark on what the player would take up),
/// `width` pixels wide; does nothing without such a sprite.
void outline_show(engine::Node* owner, double width);
/// Takes the outline off the child `sprite` of `owner`.
void outline_hide(engine::Node* owner);
/// Outlines `picture` `width` pixels wide (`width` 0: takes the outline off).
void outline_picture(engine::Sprite2D* picture, double width);

}  // namespace game
