#include "game/elements/item.h"

#include "engine/physics/physics_server.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/scene_tree.h"

namespace game {

namespace {
constexpr const char* PICTURE_PREFIX = "sprites/item_art_";
}  // namespace

REGISTER_CLASS(Item, "elements/item")

void Item::bind(engine::Binder<Item>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, quantity, 1);
    BIND_METHOD(b, give_to);
    BIND_METHOD(b, _on_obtain_body_entered);
    BIND_METHOD(b, _show_picture);
}

bool has_room_for(engine::Node* player, const std::string& kind) {
    if (!player || !player->has_member("inventory"))
        return false;
    if (player->get("inventory").as_dictionary().has(kind))
        return true;
    return player->has_method("get_inventory_vacant") && player->call("get_inventory_vacant").as_int() > 0;
}

void Item::_ready() { call_deferred("_show_picture"); }

void Item::_physics_process(double delta) {
    // Lying on the floor it stays dead still; in the air it falls.
    if (is_on_floor())
        velocity = engine::Vector2();
    else
        velocity.y += engine::PhysicsServer::of(get_tree()).world().get_gravity().y * delta;
    move_and_slide();
}

bool Item::give_to(engine::Node* body) {
    if (taken || !body || !body->is_in_group("player") || !body->has_method("obtain_item") ||
        !has_room_for(body, item_name))
        return false;
    taken = true;
    body->call("obtain_item", item_name, quantity);
    queue_free();
    if (body->has_method("update_inventory"))
        body->call("update_inventory");
    return true;
}

void Item::_on_obtain_body_entered(engine::Node* body) { give_to(body); }

void Item::_show_picture() {
    const std::string picture = PICTURE_PREFIX + item_name;
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"); sprite && engine::pictures::exists(picture))
        sprite->set_texture(picture);
}

}  // namespace game
