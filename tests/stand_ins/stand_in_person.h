#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/physics/static_body_2d.h"

namespace game::testing {

/// A person still to come (soldier, infected, aswang) as weapons and hazards see one: a body in
/// groups `main_body` and `soldier` with a `team`, and six hit-part areas `area_<part>` (groups
/// `shootable` and `part_<part>`) that its team puts on its layers. It answers the damage
/// protocol only by recording each call and its arguments in `calls`, in order, as
/// [method, arguments...]. Scene `tests/stand_in_person`; linked into the tests and scene-run.
class StandInPerson : public engine::StaticBody2D {
    GCLASS(StandInPerson, engine::StaticBody2D)

public:
    static constexpr double ARTILLERY_DEFAULT = 200.0;  // as the dynamic soldier's

    std::string team = "foe";
    engine::Array calls;

    void _ready() override;

    void damage(double amount);
    void damage_by_artillery(double amount);
    void hit_head();
    void hit_body();
    void hit_leg_left();
    void hit_leg_right();
    void hit_shin_left();
    void hit_shin_right();

    /// How many calls of `method` were recorded.
    int count_calls(const std::string& method) const;
    /// The sum of the first arguments of the recorded calls of `method`.
    double total(const std::string& method) const;

    static void bind(engine::Binder<StandInPerson>& b);

private:
    void record(const std::string& method, const engine::Array& args = {});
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
