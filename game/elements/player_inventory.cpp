// The player's inventory, hand and held items: the record of item kinds and counts and the one
// item in the hand.

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "engine/scene/resources.h"
#include "game/elements/item.h"
#include "game/elements/player.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"

namespace game {

namespace {

using engine::Node;
using engine::Variant;

// Limits distinct kinds, not pieces: a kind already recorded can grow while the inventory is full.
constexpr int MAX_KINDS = 33;  // item kinds the inventory holds at most
constexpr const char* HAND = "sprite/hip/body/hand";
constexpr const char* HELD_ITEM_PREFIX = "elements/hold_";

// No item gives an empty kind, which dropItem takes as nothing to drop.
std::string kind_of(const Node* item) { return item ? item->get("item_name").as_string() : ""; }

}  // namespace

void Player::bind_inventory(engine::Binder<Player>& b) {
    BIND_METHOD(b, obtain_item, 0);
    BIND_METHOD(b, quantitize_item);
    BIND_METHOD(b, update_inventory, "");
    BIND_METHOD(b, check_item);
    BIND_METHOD(b, get_inventory_vacant);
    BIND_METHOD(b, use_item);
    BIND_METHOD(b, spawn_item);
    BIND_METHOD(b, get_item_scene);
    BIND_METHOD(b, clear_hand);
    BIND_METHOD(b, dropItem);
    BIND_METHOD(b, absorb);
}

// ---------------------------------------------------------------- the record

void Player::obtain_item(const std::string& item_name, int quantity) {
    // A new kind needs a vacancy: with 33 kinds recorded, a 34th is silently not stored. Callers
    // that must not lose the item ask for room first, as clear_hand does.
    if (inventory.has(item_name))
        inventory.set(item_name, inventory.get(item_name).as_int() + quantity);
    else if (get_inventory_vacant() > 0)
        inventory.set(item_name, quantity);
    update_inventory("");
}

// A missing kind starts from 0, and counts set here do not go below 0 when subtracting or setting:
// 3 minus 5 gives 0. Passing the name on to update_inventory then erases a kind that has run out,
// so an unknown operation on a missing kind leaves no entry behind.
void Player::quantitize_item(const std::string& item_name, const std::string& operation, int amount) {
    if (!inventory.has(item_name))
        inventory.set(item_name, 0);
    const int64_t count = inventory.get(item_name).as_int();
    if (operation == "add")
        inventory.set(item_name, count + amount);
    else if (operation == "subtract")
        inventory.set(item_name, std::max<int64_t>(0, count - amount));
    else if (operation == "set")
        inventory.set(item_name, std::max(0, amount));
    else
        engine::console::error("Unknown operation: " + operation);
    update_inventory(item_name);
}

// Calls check_item, which calls back here with an empty name after erasing. The empty name skips
// the check and so ends the recursion; the hud is told twice when a kind runs out.
void Player::update_inventory(const std::string& what) {
    if (!what.empty())
        check_item(what);
    call_if_offered(hud(), "update_inventory");
}

void Player::check_item(const std::string& name) {
    if (inventory.has(name) && inventory.get(name).as_int() <= 0) {
        inventory.erase(name);
        update_inventory("");
    }
}

int Player::get_inventory_vacant() const { return MAX_KINDS - int(inventory.size()); }

// ---------------------------------------------------------------- the hand

void Player::use_item() {
    Node* item = held_item();
    if (!item || !item->has_method("use"))
        return;  // an item without a use stays in the hand
    // Kind and origin are read before the call, because using the item may free it and empty_hand
    // resets hand_from_ground.
    const std::string kind = kind_of(item);
    const bool from_inventory = !hand_from_ground;
    item->call("use");
    if (from_inventory)
        quantitize_item(kind, "subtract", 1);
    empty_hand();
    call_if_offered(hud(), "clear_hotbar");
}

// Puts a new instance in the hand, or beside the player at the hand's position, so the hand must
// exist in both cases. Returns null when the hand, parent or scene is not available. It neither
// empties the hand nor sets the holding flags; pickup sets those itself.
Node* Player::spawn_item(const std::string& item_name, bool hold) {
    const std::string scene = get_item_scene(item_name);
    auto* at = dynamic_cast<engine::Node2D*>(hand());
    Node* parent = hold ? at : get_parent();
    if (scene.empty() || !at || !parent)
        return nullptr;
    auto* item = dynamic_cast<engine::Node2D*>(instantiate_if_present(scene));
    if (!item)
        return nullptr;
    if (hold) {
        // A rigid item hangs still in the hand from the end of the frame on.
        if (item->has_member("freeze"))
            engine::MessageQueue::get().push(engine::Callable(item, [item](const engine::Array&) {
                item->set("freeze", true);
                return Variant();
            }));
        at->add_child(item);
        item->position = engine::Vector2();
    } else {
        parent->add_child(item);
        item->set_global_position(at->get_global_position());
    }
    // A spawned item with `held` false passes the test in reachable and can be picked up again.
    item->set("held", hold);
    return item;
}

// "rope" would become "elements/hold_rope". An empty result means no usable scene, and spawn_item
// then stops.
std::string Player::get_item_scene(const std::string& item_name) const {
    const std::string scene = HELD_ITEM_PREFIX + item_name;
    return engine::resources::is_safe_name(scene) && engine::resources::exists(scene) ? scene : "";
}

// An item drawn from the inventory is still counted while in the hand, so for that one emptying
// the hand is enough.
void Player::clear_hand() {
    // What was taken from the ground is put away, never lost: into the inventory when the kind
    // fits, back onto the ground otherwise.
    Node* item = held_item();
    if (item && hand_from_ground) {
        const std::string kind = kind_of(item);
        if (has_room_for(this, kind))
            obtain_item(kind, 1);
        else
            spawn_item(kind, false);
    }
    empty_hand();
}

// The held node is discarded and a new one of its kind is spawned on the ground. Kind and origin
// are saved first because empty_hand clears them. Dropping one of 3 from the inventory leaves 2;
// dropping one taken from the ground changes no count.
void Player::dropItem() {
    Node* item = held_item();
    const std::string kind = kind_of(item);
    const bool from_inventory = item && !hand_from_ground;
    empty_hand();
    if (kind.empty())
        return;
    spawn_item(kind, false);
    if (from_inventory)
        quantitize_item(kind, "subtract", 1);  // the dropped one leaves the inventory
}

void Player::absorb() {
    if (Node* item = held_item()) {
        // Adding 0 keeps a recorded count as it is: 4 stays 4.
        obtain_item(kind_of(item), 0);
        empty_hand();
    }
}

// ---------------------------------------------------------------- private

Node* Player::hand() const { return get_node_or_null(HAND); }

Node* Player::held_item() const {
    if (Node* h = hand())
        for (Node* child : h->get_children())
            if (!child->is_queued_for_deletion())
                return child;
    return nullptr;
}

// Resets the hand's nodes, flags and slot together. Callers read the item's kind and
// hand_from_ground beforehand.
void Player::empty_hand() {
    if (Node* h = hand())
        for (Node* child : h->get_children())
            child->queue_free();
    holding_item = false;
    hand_from_ground = false;
    item_held_name.clear();
    call_if_offered(current_item_slot.get(), "highlight", {false});
    current_item_slot.reset();
}

}  // namespace game
