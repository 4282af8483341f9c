#pragma once

#include "engine/core/variant.h"
#include "engine/physics/static_body_2d.h"

namespace game {

/// A stand-in for what stands on the rails `tests/crush_recorder`: a person's body that records
/// every artillery-sized blow it takes (`artillery_hits`).
class CrushRecorder : public engine::StaticBody2D {
    GCLASS(CrushRecorder, engine::StaticBody2D)

public:
    engine::Array artillery_hits;

    void damage_by_artillery(double amount);

    static void bind(engine::Binder<CrushRecorder>& b);
};

}  // namespace game
