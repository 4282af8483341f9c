#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node2d.h"

namespace game {

/// An item box (`elements/item_box`): a usable box that gives a world item of its kind and
/// quantity each time it is opened, up to `max_open` times, then leaves the usable objects. A
/// box whose scene sets no kind or quantity draws them at start; its prompt names the kind.
class ItemBox : public engine::Node2D {
    GCLASS(ItemBox, engine::Node2D)

public:
    static constexpr double BRIGHTNESS_MIN = 0.7;
    static constexpr double GIVE_RISE = 20.0;  // px above the box where its item appears

    std::string item_name;
    int quantity = -1;
    int max_open = 1;
    int possible_sprites = 3;
    int times_opened = 0;

    void _ready() override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();
    void give();
    void _name_prompt();
    void _show_picture();

    /// The kinds a box draws from, each as likely.
    static const std::vector<std::string>& pool();
    /// How many of `kind` a box draws: the bounds of the draw, both included.
    static std::pair<int, int> quantity_range(const std::string& kind);
    /// What the prompt calls `kind`: its words capitalized ("ammo_light" is "Ammo Light").
    static std::string prompt_name(const std::string& kind);
    static void bind(engine::Binder<ItemBox>& b);
};

}  // namespace game
