/*
 * Switches a wall's collision shape, sending the starting state and later changes through the same
 * deferred call.
 */
#include "game/elements/block.h"

#include "engine/physics/collision_shape_2d.h"

namespace game {

REGISTER_CLASS(Block, "elements/block")

void Block::bind(engine::Binder<Block>& b) {
    BIND_SETTING(b, default_disabled, true);
    BIND_METHOD(b, change_disabled);
}

void Block::_ready() { change_disabled(default_disabled); }

void Block::change_disabled(bool what) {
    // Without a `col` child the request is silently dropped.
    if (auto* col = get_node_as<engine::CollisionShape2D>("col"))
        col->call_deferred("set_disabled", what);
}

}  // namespace game
