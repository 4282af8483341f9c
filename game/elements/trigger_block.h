#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/physics/area_2d.h"

namespace game {

/// A trigger block `elements/trigger_block`: the first time the player walks in, its
/// `partner_block` becomes solid, closing the way behind him. Nothing opens it again.
class TriggerBlock : public engine::Area2D {
    GCLASS(TriggerBlock, engine::Area2D)

public:
    engine::Handle<engine::Node> partner_block;

    void _on_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index, int local_shape_index);
    bool has_fired() const { return fired; }

    static void bind(engine::Binder<TriggerBlock>& b);

private:
    bool fired = false;  // several shape pairs of the player may enter in one step
};

}  // namespace game
