#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/static_body_2d.h"

namespace game::testing {

/// A person still to come (soldier, infected, aswang) as weapons and hazards see one: a body in
/// groups `main_body` and `soldier` with a `team`, and six hit-part areas `area_<part>` (groups
/// `shootable` and `part_<part>`) that its team puts on its layers. It answers the damage
/// protocol and `change_state` only by recording each call and its arguments in `calls`, in
/// order, as [method, arguments...]; it carries `total_bleed` and `bleed_amount` as people do.
/// This is the classic soldier, who cannot drop through the ground: scene
/// `tests/stand_in_person_classic`. Linked into the tests and scene-run.
class ClassicStandIn : public engine::StaticBody2D {
    GCLASS(ClassicStandIn, engine::StaticBody2D)

public:
    static constexpr double ARTILLERY_DEFAULT = 200.0;  // as the dynamic soldier's

    std::string team = "foe";
    engine::Array calls;
    double total_bleed = 0.0, bleed_amount = 0.0;

    void _ready() override;

    void damage(double amount);
    void damage_by_artillery(double amount);
    void hit_head();
    void hit_body();
    void hit_leg_left();
    void hit_leg_right();
    void hit_shin_left();
    void hit_shin_right();
    void change_state(const std::string& state);

    /// How many calls of `method` were recorded.
    int count_calls(const std::string& method) const;
    /// The sum of the first arguments of the recorded calls of `method`.
    double total(const std::string& method) const;

    static void bind(engine::Binder<ClassicStandIn>& b);

protected:
    void record(const std::string& method, const engine::Array& args = {});
};

/// The dynamic soldier's stand-in (`tests/stand_in_person`): the classic one that can also drop
/// through the ground (`terrain_negate`: recorded, and it stops meeting layer 1).
class StandInPerson : public ClassicStandIn {
    GCLASS(StandInPerson, ClassicStandIn)

public:
    void terrain_negate();

    static void bind(engine::Binder<StandInPerson>& b);
};

/// The same person whose `damage_by_artillery` has no default amount, as the infected's and the
/// aswang's: a call without an amount fails and records nothing. Scene
/// `tests/stand_in_person_no_default`.
class StandInPersonNoDefault : public StandInPerson {
    GCLASS(StandInPersonNoDefault, StandInPerson)

public:
    static void bind(engine::Binder<StandInPersonNoDefault>& b);
};

}  // namespace game::testing
