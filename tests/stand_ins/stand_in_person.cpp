#include "tests/stand_ins/stand_in_person.h"

#include "engine/physics/area_2d.h"
#include "game/script/damageable.h"
#include "game/script/teams.h"

namespace game::testing {

REGISTER_CLASS(ClassicStandIn, "tests/stand_in_person_classic")

void ClassicStandIn::bind(engine::Binder<ClassicStandIn>& b) {
    BIND_SETTING(b, team, "foe");
    BIND_SETTING(b, calls, engine::Array());
    BIND_SETTING(b, total_bleed, 0.0);
    BIND_SETTING(b, bleed_amount, 0.0);
    BIND_METHOD(b, damage);
    // The default belongs to the binding: a call by name without an amount records 200.
    BIND_METHOD(b, damage_by_artillery, ARTILLERY_DEFAULT);
    BIND_METHOD(b, hit_head);
    BIND_METHOD(b, hit_body);
    BIND_METHOD(b, hit_leg_left);
    BIND_METHOD(b, hit_leg_right);
    BIND_METHOD(b, hit_shin_left);
    BIND_METHOD(b, hit_shin_right);
    BIND_METHOD(b, change_state);
    BIND_METHOD(b, count_calls);
    BIND_METHOD(b, total);
}

// Uses the `team` held at this moment; a later change to the field does not move the layers by
// itself. Parts that are not found, or are not areas, are skipped.
void ClassicStandIn::_ready() {
    teams::apply_team(*this, teams::Role::FIGHTER_BODY, team);
    for (const char* part : BODY_PARTS)
        if (auto* area = dynamic_cast<engine::Area2D*>(find_child(std::string("area_") + part)))
            teams::apply_team(*area, teams::Role::FIGHTER_PARTS, team);
}

void ClassicStandIn::damage(double amount) { record("damage", {amount}); }
void ClassicStandIn::damage_by_artillery(double amount) { record("damage_by_artillery", {amount}); }
void ClassicStandIn::hit_head() { record("hit_head"); }
void ClassicStandIn::hit_body() { record("hit_body"); }
void ClassicStandIn::hit_leg_left() { record("hit_leg_left"); }
void ClassicStandIn::hit_leg_right() { record("hit_leg_right"); }
void ClassicStandIn::hit_shin_left() { record("hit_shin_left"); }
void ClassicStandIn::hit_shin_right() { record("hit_shin_right"); }
void ClassicStandIn::change_state(const std::string& state) { record("change_state", {state}); }

int ClassicStandIn::count_calls(const std::string& method) const {
    int n = 0;
    // Each comparison adds 0 or 1. Every entry has its method name at index 0, which record()
    // guarantees.
    for (const engine::Variant& call : calls)
        n += engine::Array(call)[0].to_string() == method;
    return n;
}

double ClassicStandIn::total(const std::string& method) const {
    double sum = 0.0;
    // Entries without arguments are skipped before index 1 is read. Damage of 10 and then 15 gives
    // 25, and `hit_head` alone gives 0.
    for (const engine::Variant& c : calls)
        if (const engine::Array call = c; call[0].to_string() == method && call.size() > 1)
            sum += call[1].as_float();
    return sum;
}

void ClassicStandIn::record(const std::string& method, const engine::Array& args) {
    engine::Array call{method};
    for (const engine::Variant& a : args)
        call.push_back(a);
    calls.push_back(call);
}

REGISTER_CLASS(StandInPerson, "tests/stand_in_person")

void StandInPerson::bind(engine::Binder<StandInPerson>& b) { BIND_METHOD(b, terrain_negate); }

void StandInPerson::terrain_negate() {
    record("terrain_negate");
    // Clears only the terrain bit, so the body goes on meeting the other layers in its mask.
    set_collision_mask(get_collision_mask() & ~teams::bit(teams::LAYER_TERRAIN));
}

REGISTER_CLASS(StandInPersonNoDefault, "tests/stand_in_person_no_default")

void StandInPersonNoDefault::bind(engine::Binder<StandInPersonNoDefault>& b) {
    // Bound again without a default, so a call by name must give the amount.
    BIND_METHOD(b, damage_by_artillery);
}

}  // namespace game::testing
