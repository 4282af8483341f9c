#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/physics/area_2d.h"

namespace game {

/// A thorn thicket `elements/thorn_patch`: every person whose body stands in it takes
/// `scratch_damage` (through `damage`) as it enters and again every `scratch_interval` seconds
/// while it stays.
class ThornPatch : public engine::Area2D {
    GCLASS(ThornPatch, engine::Area2D)

public:
    double scratch_damage = 25.0;
    double scratch_interval = 0.5;  // s

    void _physics_process(double delta) override;

    static void bind(engine::Binder<ThornPatch>& b);

private:
    std::unordered_map<uint64_t, double> next_scratch;  // by the person's object id: s to wait
};

}  // namespace game
