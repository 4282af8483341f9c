#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/character_body_2d.h"
#include "game/script/pickup_motion.h"

namespace game {

/// A world item: a batch of one item kind lying in the world (a sprite `sprite`, a touch area
/// `obtain` and a pull area `magnet`). It is thrown up when it enters the scene, falls, stops
/// dead where it lands, arms after a second and then bobs and draws itself to a player that
/// comes near; a player that touches it takes the batch into the inventory, armed or not, when
/// the kind fits. Its maker sets `item_name` and `quantity` in the frame it adds it: the picture
/// is looked up at the end of that frame.
class Item : public engine::CharacterBody2D {
    GCLASS(Item, engine::CharacterBody2D)

public:
    static constexpr int THROW_SIDEWAYS = 500;                   // px/s either way, at most
    static constexpr int THROW_UP_MIN = 200, THROW_UP_MAX = 600;  // px/s
    static constexpr double GLIDE_RISE = 50.0;                    // px above the player's feet

    std::string item_name;
    int quantity = 1;
    bool pickable = false;
    engine::Array sprite_prefixes;
    engine::Dictionary custom_scales;

    void _ready() override;
    void _physics_process(double delta) override;

    /// Hands the batch to `body` when it is a player with room for the kind; whether it did.
    bool give_to(engine::Node* body);
    void _on_obtain_body_entered(engine::Node* body);
    void _on_obtain_body_exited(engine::Node* body);
    void _on_magnet_body_entered(engine::Node* body);
    void _show_picture();

    static engine::Array default_sprite_prefixes();
    static engine::Dictionary default_custom_scales();
    static void bind(engine::Binder<Item>& b);

private:
    bool taken = false;  // the batch is handed over once
    PickupMotion motion;

    void armed();
    /// Glides toward `body` when it is a player who can take the kind; whether it does.
    bool pull_to(engine::Node* body);
};

/// Whether `player` can take a batch of `kind`: it holds the kind already or has a kind slot free.
bool has_room_for(engine::Node* player, const std::string& kind);

/// A world item of `kind` and `quantity` added to the current scene of `from`'s tree at world
/// point `at`, as every maker adds one; none when there is no current scene.
Item* make_world_item(const engine::Node& from, const std::string& kind, int quantity, engine::Vector2 at);

}  // namespace game
