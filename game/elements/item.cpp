/*
 * Throws an inventory item into the world and hands it to a player who has room for it.
 * make_world_item creates one from code; _ready then sets the throw and arms motion, whose
 * callback armed makes the item pickable and draws in a player already near. Each physics step
 * moves the item unless it is gliding, then offers it again to the players touching it. The
 * handover happens in give_to alone, and taken lets it succeed once.
 */
#include "game/elements/item.h"

#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/physics/physics_server.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"

namespace game {

namespace {

constexpr const char* SCENE = "elements/item";
constexpr const char* PICTURES = "sprites/";

}  // namespace

REGISTER_CLASS(Item, "elements/item")

engine::Array Item::default_sprite_prefixes() { return engine::Array{"item_art_", "food_"}; }

// Factors are keyed by item_name, not by picture name; a kind that is not listed keeps the scale
// its sprite has in the scene.
engine::Dictionary Item::default_custom_scales() {
    // Seeds and crops have pictures drawn small; heavy cartridges a little.
    return engine::Dictionary{{"seed_tomato", 3.0}, {"tomato", 6.0}, {"seed_okra", 3.0}, {"okra", 6.0},
                              {"seed_rice", 3.0},   {"rice", 6.0},   {"seed_wheat", 3.0}, {"wheat", 6.0},
                              {"ammo_heavy", 1.5}};
}

void Item::bind(engine::Binder<Item>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, quantity, 1);
    BIND_SETTING(b, pickable, false);
    BIND_SETTING(b, sprite_prefixes, default_sprite_prefixes());
    BIND_SETTING(b, custom_scales, default_custom_scales());
    BIND_METHOD(b, give_to);
    BIND_METHOD(b, _on_obtain_body_entered);
    BIND_METHOD(b, _on_obtain_body_exited);
    BIND_METHOD(b, _on_magnet_body_entered);
    BIND_METHOD(b, _show_picture);
}

bool has_room_for(engine::Node* player, const std::string& kind) {
    if (!player || !player->has_member("inventory"))
        return false;
    // A kind already carried always has room, since it needs no new slot. With tomato in the
    // inventory and no vacant slot, more tomato fits but okra does not.
    if (player->get("inventory").as_dictionary().has(kind))
        return true;
    return player->has_method("get_inventory_vacant") && player->call("get_inventory_vacant").as_int() > 0;
}

// Returns null when there is no current scene or the item scene yields no Item. Otherwise the
// scene owns the result and the caller only borrows the pointer.
Item* make_world_item(const engine::Node& from, const std::string& kind, int quantity, engine::Vector2 at) {
    engine::Node* scene = from.get_tree() ? from.get_tree()->get_current_scene() : nullptr;
    engine::Node* made = scene ? instantiate_if_present(SCENE) : nullptr;
    auto* item = dynamic_cast<Item*>(made);
    if (!item) {
        delete made;
        return nullptr;
    }
    // Kind and quantity are set before add_child, so they are in place when _ready runs.
    item->item_name = kind;
    item->quantity = quantity;
    place_in(*item, *scene, at);
    scene->add_child(item);
    return item;
}

void Item::_ready() {
    // Deferred so that an item_name set just after the item is added still decides the picture.
    call_deferred("_show_picture");
    auto& rng = engine::rng();
    velocity = engine::Vector2(double(rng.randi_range(-THROW_SIDEWAYS, THROW_SIDEWAYS)),
                               -double(rng.randi_range(THROW_UP_MIN, THROW_UP_MAX)));
    motion.arm(this, [this] { armed(); });
}

void Item::_physics_process(double delta) {
    // On its way to a player it neither falls nor slides. Lying on the floor it stays dead still;
    // in the air it falls.
    if (!motion.gliding()) {
        if (is_on_floor())
            velocity = engine::Vector2();
        else
            velocity.y += engine::PhysicsServer::of(get_tree()).world().get_gravity().y * delta;
        move_and_slide();
    }
    // A player still on it may have made room since it first touched.
    for (engine::Node* body : motion.touching())
        if (give_to(body))
            return;
}

bool Item::give_to(engine::Node* body) {
    if (taken || !body || !body->is_in_group("player") || !body->has_method("obtain_item") ||
        !has_room_for(body, item_name))
        return false;
    // Set before the player is called, so that a call back into give_to from obtain_item is
    // refused and the item is not given twice.
    taken = true;
    body->call("obtain_item", item_name, quantity);
    pickable = false;
    motion.stop();
    queue_free();
    // Comes after obtain_item, so the refreshed inventory includes what was just given.
    if (body->has_method("update_inventory"))
        body->call("update_inventory");
    return true;
}

void Item::_on_obtain_body_entered(engine::Node* body) {
    if (!body || !body->is_in_group("player"))
        return;
    motion.touch(body);
    give_to(body);
}

void Item::_on_obtain_body_exited(engine::Node* body) { motion.untouch(body); }

void Item::_on_magnet_body_entered(engine::Node* body) {
    // Before arming an approach is ignored; armed makes up for it by looking through the magnet
    // area itself.
    if (pickable)
        pull_to(body);
}

void Item::_show_picture() {
    auto* sprite = get_node_as<engine::Sprite2D>("sprite");
    // The first prefix with an existing picture wins. For okra the defaults try
    // sprites/item_art_okra, then sprites/food_okra, and the sprite is scaled by 6. The message
    // below appears only when no prefix fits, not when the sprite node is absent.
    for (const engine::Variant& prefix : sprite_prefixes) {
        const std::string picture = PICTURES + prefix.to_string() + item_name;
        if (!engine::pictures::exists(picture))
            continue;
        if (sprite) {
            sprite->set_texture(picture);
            if (custom_scales.has(item_name)) {
                const double scale = custom_scales.get(item_name).as_float();
                sprite->scale = engine::Vector2(scale, scale);
            }
        }
        return;
    }
    engine::console::print("No sprite found for item_name '" + item_name + "' in prefixes " +
                           engine::Variant(sprite_prefixes).to_string());
}

void Item::armed() {
    // give_to does not ask for pickable, so the item may have been handed over by a direct call
    // before it arms.
    if (taken)
        return;
    pickable = true;
    motion.bob(*this, get_node_as<engine::Node2D>("sprite"));
    // A player already within reach when it arms draws it in as one who walks up would.
    for (engine::Node* body : bodies_in(*this, "magnet"))
        if (pull_to(body))
            return;
}

bool Item::pull_to(engine::Node* body) {
    // Room is checked here as well, so an item does not glide to a player who could not take it.
    if (taken || motion.gliding() || !body || !body->is_in_group("player") || !has_room_for(body, item_name))
        return false;
    auto* target = dynamic_cast<engine::Node2D*>(body);
    if (!target)
        return false;
    velocity = engine::Vector2();
    // The target is GLIDE_RISE above the player's position at this moment, as y grows downward.
    motion.glide(*this, target->get_global_position() - engine::Vector2(0, GLIDE_RISE));
    return true;
}

}  // namespace game
