#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/render/sprite_2d.h"

namespace game {

/// A slot icon (`elements/slot_add_icon`): a sprite that, at start, puts the icon of its
/// `item_name` on itself, scaled and placed by `icon_scale` and `icon_position`.
class SlotAddIcon : public engine::Sprite2D {
    GCLASS(SlotAddIcon, engine::Sprite2D)

public:
    static constexpr double ICON_SIZE = 128.0;  // px: the icon's side before `icon_scale`

    std::string item_name;
    engine::Vector2 icon_scale = engine::Vector2(0.168, 0.168);
    engine::Vector2 icon_position = engine::Vector2(-10, -6);

    void _ready() override;

    static void bind(engine::Binder<SlotAddIcon>& b);
};

}  // namespace game
