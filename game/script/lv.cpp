/*
 * Keeps level-wide facts and turns the positions of the outermost camp walls into world x bands
 * for the soldiers. A wall update picks the pair, the perimeter update derives the bands from it,
 * and a deferred call then moves the soldiers that are free. Changing the part of the day is
 * separate: it stores the name and emits the matching signal.
 */
#include "game/script/lv.h"

#include <vector>

#include "game/script/service.h"
#include "game/script/state_machine.h"
#include "game/script/units.h"

namespace game {

using engine::Node;
using engine::Node2D;

REGISTER_CLASS(Lv, "script/lv")

void Lv::bind(engine::Binder<Lv>& b) {
    BIND_SETTING(b, lit, false);
    BIND_SETTING(b, left_wall, engine::Variant());
    BIND_SETTING(b, right_wall, engine::Variant());
    BIND_SETTING(b, center_left, 0.0);
    BIND_SETTING(b, center_right, 0.0);
    BIND_SETTING(b, wall_left_left, 0.0);
    BIND_SETTING(b, wall_left_right, 0.0);
    BIND_SETTING(b, wall_right_left, 0.0);
    BIND_SETTING(b, wall_right_right, 0.0);
    BIND_SETTING(b, outer_left_left, 0.0);
    BIND_SETTING(b, outer_left_right, 0.0);
    BIND_SETTING(b, outer_right_left, 0.0);
    BIND_SETTING(b, outer_right_right, 0.0);
    BIND_SETTING(b, level, "");
    BIND_SETTING(b, province, "");
    BIND_SETTING(b, terrain, "");
    BIND_SETTING(b, weather, "");
    BIND_SETTING(b, daypart, "");
    BIND_SETTING(b, year, 0);
    BIND_SETTING(b, month, 0);
    BIND_SETTING(b, day, 0);
    BIND_SIGNAL(b, daypart_dawn);
    BIND_SIGNAL(b, daypart_morning);
    BIND_SIGNAL(b, daypart_dusk);
    BIND_SIGNAL(b, daypart_night);
    BIND_METHOD(b, update_walls);
    BIND_METHOD(b, update_perimeter);
    BIND_METHOD(b, soldiers_perimeter);
    BIND_METHOD(b, daypart_change);
}

Lv* Lv::of(const Node* from) { return find_service<Lv>(from, "lv"); }

// With fewer than two walls standing the previous pair is kept, so a scene without walls keeps
// the bands of the last camp.
void Lv::update_walls() {
    // Entries that are not Node2D are dropped here, so they do not count towards the two walls
    // needed below.
    std::vector<Node2D*> standing;
    if (Units* units = Units::of(this))
        for (Node* wall : Units::existing(units->walls))
            if (auto* wall2d = dynamic_cast<Node2D*>(wall)) standing.push_back(wall2d);
    // Both searches start from the first wall, and one pass finds the smallest and the largest x
    // whatever order the walls registered in.
    if (standing.size() >= 2) {
        Node2D* leftmost = standing.front();
        Node2D* rightmost = standing.front();
        for (Node2D* wall : standing) {
            if (wall->get_global_position().x < leftmost->get_global_position().x) leftmost = wall;
            if (wall->get_global_position().x > rightmost->get_global_position().x) rightmost = wall;
        }
        left_wall = leftmost;
        right_wall = rightmost;
    }
    // This also runs when the earlier pair was kept, so the bands follow those walls' present
    // positions and the soldiers are sent again.
    if (left_wall && right_wall) update_perimeter();
}

// With walls at x -1000 and 1000, the left band runs from -920 to -420, the right band from 420 to
// 920 and the center from -420 to 420. The outer bands run from -2580 to -1080 and from 1080 to
// 2580. The center has width only while the walls are more than 1160 apart, twice WALL_WIDTH plus
// BAND_WIDTH.
void Lv::update_perimeter() {
    if (!left_wall || !right_wall) return;
    const double left = left_wall->get_global_position().x;
    const double right = right_wall->get_global_position().x;
    wall_left_left = left + WALL_WIDTH;
    wall_left_right = left + WALL_WIDTH + BAND_WIDTH;
    wall_right_left = right - WALL_WIDTH - BAND_WIDTH;
    wall_right_right = right - WALL_WIDTH;
    center_left = wall_left_right;
    center_right = wall_right_left;
    outer_left_left = left - WALL_WIDTH - OUTER_WIDTH;
    outer_left_right = left - WALL_WIDTH;
    outer_right_left = right + WALL_WIDTH;
    outer_right_right = right + WALL_WIDTH + OUTER_WIDTH;
    // Deferred by method name, so "soldiers_perimeter" must stay bound in `bind` under exactly
    // this name.
    call_deferred("soldiers_perimeter");
}

// Only the classic and the scripted soldier carry a station and a plain machine; one assigned to
// a watch tower, or already running somewhere, is left alone.
void Lv::soldiers_perimeter() {
    Units* units = Units::of(this);
    if (!units) return;
    for (Node* soldier : Units::existing(units->soldiers)) {
        // Members are tested by name before they are read, because the soldiers list can hold
        // kinds that lack them.
        if (!soldier->has_member("station") || !soldier->has_member("state")) continue;
        auto* machine = soldier->get("state").as<StateMachine>();
        if (!machine || soldier->get("station").booleanize()) continue;
        State* current = machine->current_state.get();
        // A machine with no current state counts as free and is sent as well.
        if (current && current->is_class("run")) continue;
        machine->change_state("wall_perimeter");
    }
}

// "dusk" becomes "daypart_dusk", which is a bound signal; "noon" has none, so the stored value
// stays as it was. `daypart` is written before the signal goes out, so handlers that read it see
// the new part. A new part of the day needs its own signal.
void Lv::daypart_change(const std::string& to) {
    const std::string signal = "daypart_" + to;
    if (!has_signal(signal)) return;
    daypart = to;
    emit_signal(signal);
}

}  // namespace game
