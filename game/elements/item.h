#pragma once

#include <string>

#include "engine/physics/character_body_2d.h"

namespace game {

/// A world item: a batch of one item kind lying in the world (a sprite `sprite`, a touch area
/// `obtain` and a pull area `magnet`). It falls, stops dead where it lands, and goes into the
/// inventory of a player that touches it and has room for the kind. Its maker sets `item_name`
/// and `quantity` in the frame it adds it; the picture is looked up at the end of that frame.
class Item : public engine::CharacterBody2D {
    GCLASS(Item, engine::CharacterBody2D)

public:
    std::string item_name;
    int quantity = 1;

    void _ready() override;
    void _physics_process(double delta) override;

    /// Hands the batch to `body` when it is a player with room for the kind; whether it did.
    bool give_to(engine::Node* body);
    void _on_obtain_body_entered(engine::Node* body);
    void _show_picture();

    static void bind(engine::Binder<Item>& b);

private:
    bool taken = false;  // the batch is handed over once
};

/// Whether `player` can take a batch of `kind`: it holds the kind already or has a kind slot free.
bool has_room_for(engine::Node* player, const std::string& kind);

}  // namespace game
