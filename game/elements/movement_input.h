#pragma once

#include "game/elements/movement.h"

namespace game {

/// The movement node whose walk key acts while held: every input event with it down flips the
/// walk mode again (or keeps it on under `walkLocked`).
class MovementInput : public Movement {
    GCLASS(MovementInput, Movement)

public:
    static void bind(engine::Binder<MovementInput>& b);

protected:
    bool walk_key(const engine::InputEvent& event) const override;
};

}  // namespace game
