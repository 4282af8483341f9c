// The player's reach: the pickable bodies near it, in order of arrival, the first one outlined,
// and the pick-up key that takes it.

#include <algorithm>

#include "game/elements/player.h"
#include "game/script/damageable.h"

namespace game {

namespace {

// A body without a `held` member is refused, as is one that is already in a hand.
bool reachable(const engine::Node* body) {
    return body && (body->is_in_group("pickable") || body->is_in_group("weapon")) && body->has_member("held") &&
           !body->get("held").booleanize();
}

}  // namespace

void Player::bind_pickup(engine::Binder<Player>& b) {
    BIND_METHOD(b, pickup);
    BIND_METHOD(b, update_highlight);
    BIND_METHOD(b, _on_reach_body_shape_entered);
    BIND_METHOD(b, _on_reach_body_shape_exited);
}

void Player::_on_reach_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // The signal comes once for each shape, so a body with several shapes would otherwise be
    // listed more than once.
    if (!reachable(body) || pickable_nodes.has(engine::Variant(body)))
        return;
    pickable_nodes.push_back(engine::Variant(body));
    update_highlight();
}

void Player::_on_reach_body_shape_exited(int64_t, engine::Node* body, int, int) {
    if (!body || !pickable_nodes.has(engine::Variant(body)))
        return;
    // The outline is hidden here because update_highlight visits only bodies still in the list.
    call_if_offered(body, "outline_hide");
    pickable_nodes.erase(engine::Variant(body));
    update_highlight();
}

// Hiding all outlines before showing the first moves the highlight on whenever the front entry
// changes.
void Player::update_highlight() {
    forget_gone_pickables();
    for (const engine::Variant& entry : pickable_nodes)
        call_if_offered(entry.as<engine::Node>(), "outline_hide");
    if (!pickable_nodes.empty())
        call_if_offered(pickable_nodes[0].as<engine::Node>(), "outline_show");
}

// Takes the longest-waiting body. A weapon goes to pickup_weapon; another item is replaced by a
// held copy spawned from its name, and the original is queued for deletion.
void Player::pickup() {
    forget_gone_pickables();
    if (pickable_nodes.empty())
        return;
    engine::Node* first = pickable_nodes[0].as<engine::Node>();
    item_held = first->get("item_name").to_string();
    if (item_held == "weapon") {
        if (!pickup_weapon(first))
            return;  // every slot is full: it stays where it lies
    } else if (has_method("spawn_item")) {
        call("spawn_item", item_held, true);
        first->queue_free();
        holding_item = true;
        // Must be set after the pick-up, as spawn_item leaves it alone; dropItem also reads it to
        // avoid subtracting an item that was never counted.
        hand_from_ground = true;  // not the inventory's: putting it away stores it
    } else {
        return;
    }
    // `first` is still valid here, since queue_free defers the deletion.
    pickable_nodes.erase(engine::Variant(first));
    update_highlight();
}

// Builds a new array so nothing is removed while iterating, and keeps arrival order: if A is gone
// from A, B, C, then B becomes first. Run it before using entry 0, which could otherwise be a
// freed node.
void Player::forget_gone_pickables() {
    engine::Array kept;
    for (const engine::Variant& entry : pickable_nodes)
        if (const engine::Node* node = entry.as<engine::Node>(); node && !node->is_queued_for_deletion())
            kept.push_back(entry);
    pickable_nodes = kept;
}

}  // namespace game
