/*
 * Takes the calls a fighter would get for hits, damage, kicks and executions, and counts them
 * instead of losing health. Each recorded call updates its own tally and redraws the label, and
 * all but kicks also flash. Separately, each physics step sets context by whether the player
 * stands on the side the target faces. Layers are assigned from team once, in _ready.
 */
#include "game/elements/training_target.h"

#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/script/damageable.h"
#include "game/script/teams.h"

namespace game {

namespace {

/// Gives every hit-part area under `node` the layer of `team`.
void set_part_layers(engine::Node* node, const std::string& team) {
    // Walks the whole subtree, including below nodes that are not hit parts, because a part may
    // sit at any depth. Areas without parts keep their layers.
    for (engine::Node* child : node->get_children()) {
        auto* area = dynamic_cast<engine::CollisionObject2D*>(child);
        if (area && !parts_of(area).empty())
            teams::apply_team(*area, teams::Role::FIGHTER_PARTS, team);
        set_part_layers(child, team);
    }
}

std::string number(double value) {
    // Whole values print without decimals: 12.0 gives 12, while 12.5 gives 12.500000.
    const auto whole = static_cast<long long>(value);
    return double(whole) == value ? std::to_string(whole) : std::to_string(value);
}

}  // namespace

REGISTER_CLASS(TrainingTarget, "elements/training_target")

void TrainingTarget::bind(engine::Binder<TrainingTarget>& b) {
    BIND_SETTING(b, team, "foe");
    BIND_SETTING(b, watchful, true);
    BIND_SETTING(b, context, "peace");
    BIND_SETTING(b, hits, engine::Dictionary());
    BIND_SETTING(b, hit_count, 0);
    BIND_SETTING(b, damage_taken, 0.0);
    BIND_SETTING(b, artillery_taken, 0.0);
    BIND_SETTING(b, kicks, 0);
    BIND_SETTING(b, last_kick_direction, 0);
    BIND_SETTING(b, executions, 0);
    BIND_METHOD(b, hit_head);
    BIND_METHOD(b, hit_body);
    BIND_METHOD(b, hit_leg_left);
    BIND_METHOD(b, hit_leg_right);
    BIND_METHOD(b, hit_shin_left);
    BIND_METHOD(b, hit_shin_right);
    BIND_METHOD(b, damage);
    BIND_METHOD(b, damage_by_artillery, ARTILLERY_DEFAULT);
    BIND_METHOD(b, kicked);
    BIND_METHOD(b, change_state);
    BIND_METHOD(b, executable);
}

void TrainingTarget::_ready() {
    teams::apply_team(*this, teams::Role::PERSON_BODY, team);
    set_part_layers(this, team);
    show_counts();
}

void TrainingTarget::_physics_process(double) {
    const auto* player = dynamic_cast<const engine::Node2D*>(get_tree()->get_first_node_in_group("player"));
    // When not watchful, or without a player, context keeps its last value.
    if (!watchful || !player)
        return;
    const double ahead = player->get_global_position().x - get_global_position().x;
    // Equal x counts as ahead whichever way the target faces. Facing left with the player 50 to
    // the right, ahead is 50 and the result is peace.
    context = (faces_right() ? ahead >= 0.0 : ahead <= 0.0) ? "alert" : "peace";
}

bool TrainingTarget::faces_right() const {
    // The sign of the look node's x scale gives the facing; without that node the target faces
    // right.
    const auto* look = dynamic_cast<const engine::Node2D*>(get_node_or_null("look"));
    return !look || look->scale.x >= 0.0;
}

void TrainingTarget::hit(const std::string& part) {
    // A part not hit before starts from 0.
    hits.set(part, hits.get(part, engine::Variant(0)).as_int() + 1);
    ++hit_count;
    flash();
    show_counts();
}

void TrainingTarget::damage(double amount) {
    damage_taken += amount;
    flash();
    show_counts();
}

void TrainingTarget::damage_by_artillery(double amount) {
    artillery_taken += amount;
    flash();
    show_counts();
}

void TrainingTarget::kicked(int direction) {
    ++kicks;
    last_kick_direction = direction;
    show_counts();
}

void TrainingTarget::change_state(const std::string& name) {
    if (name != "execute")
        return;
    ++executions;
    flash();
    show_counts();
}

void TrainingTarget::executable() { show_marker(); }

void TrainingTarget::flash() { call_if_offered(get_node_or_null("look/c_hit"), "hit"); }

void TrainingTarget::show_counts() {
    auto* label = dynamic_cast<engine::Label*>(get_node_or_null("counts"));
    if (!label)
        return;
    // The two damage tallies are kept apart but shown as one sum.
    label->set_text("Hits " + std::to_string(hit_count) + "   Damage " + number(damage_taken + artillery_taken) + "\nKicks " +
                    std::to_string(kicks) + "   Executions " + std::to_string(executions));
}

// A coroutine, so the wait before hiding the marker does not hold up executable.
engine::Task TrainingTarget::show_marker() {
    auto* marker = dynamic_cast<engine::CanvasItem*>(get_node_or_null("marker"));
    if (!marker)
        co_return;
    marker->show();
    co_await engine::wait(this, MARKER_TIME);
    marker->hide();
}

}  // namespace game
