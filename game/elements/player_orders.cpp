// The player's squad and artillery orders. An order picks its receivers among the live soldiers
// and the cannons of group `artillery` by side, distance and guard, then tells each one by name,
// and only what it offers, so every kind of soldier and cannon answers in its own way or not at all.

#include <cmath>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/player.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/units.h"

namespace game {

namespace {

using engine::Array;
using engine::Handle;
using engine::Node;
using engine::Node2D;
using engine::Variant;
using engine::Vector2;

// Default reach of each order, in world units.
constexpr double FUEGO_RANGE = 2000.0;  // from the pointer
constexpr double AIM_RANGE = 1000.0;    // from the target
constexpr double POST_RANGE = 1700.0;
constexpr double RALLY_RANGE = 2000.0;
constexpr double RUN_RANGE = 2000.0;
constexpr double CHARGE_RANGE = 1000.0;
constexpr double CHARGE_DISTANCE = 5000.0;  // how far the charge carries
constexpr double HOLD_RANGE = 900.0;
constexpr double ARTILLERY_RANGE = 10000.0;
constexpr double WEDGE_RANGE = 1000.0;  // from the wedge's position
constexpr double POINT_RANGE = 10000.0;

constexpr double RALLY_SPREAD = 400.0;  // each soldier gathers this far at most to either side
constexpr double RALLY_SNAP = 0.001;

/// Which soldiers an order speaks to.
enum class Side {
    ALLY,     // `team` "ally"; a soldier without a team is left out
    PLAYERS,  // the player's team; a soldier without a team counts as the player's
    EVERY,
};

struct Reach {
    Side side;
    Vector2 from;
    double range;
    bool spares_permanent;  // soldiers on a permanent guard are not moved
};

bool has_team(const Node& node, const std::string& team) {
    return node.has_member("team") && node.get("team").as_string() == team;
}

bool on_side(const Node& soldier, Side side, const std::string& player_team) {
    switch (side) {
        case Side::ALLY: return has_team(soldier, "ally");
        case Side::PLAYERS: return !soldier.has_member("team") || has_team(soldier, player_team);
        case Side::EVERY: return true;
    }
    return false;
}

bool within(const Node& node, Vector2 from, double range) {
    const auto* placed = dynamic_cast<const Node2D*>(&node);
    return placed && placed->get_global_position().distance_to(from) <= range;
}

bool on_permanent_guard(const Node& soldier) {
    return soldier.has_member("guard_type") && soldier.get("guard_type").as_string() == "permanent";
}

/// Held weakly: one receiver's answer may free another.
std::vector<Handle<Node>> held(const std::vector<Node*>& nodes) { return {nodes.begin(), nodes.end()}; }

/// Tells every live soldier in reach, in the order they joined the registry.
template <class Tell>
void order_soldiers(const Player& player, const Reach& reach, Tell&& tell) {
    const Units* units = Units::of(&player);
    if (!units)
        return;
    for (const Handle<Node>& handle : held(Units::existing(units->soldiers))) {
        Node* soldier = handle.get();
        if (!soldier || !on_side(*soldier, reach.side, player.team) || !within(*soldier, reach.from, reach.range))
            continue;
        if (reach.spares_permanent && on_permanent_guard(*soldier))
            continue;
        tell(*soldier);
    }
}

/// Calls `method` on every cannon of `team` in reach that offers it.
void order_artillery(Player& player, const char* method, const std::string& team, Vector2 from, double range,
                     const Array& args = {}) {
    engine::SceneTree* tree = player.get_tree();
    if (!tree)
        return;
    for (const Handle<Node>& handle : held(tree->get_nodes_in_group("artillery"))) {
        Node* cannon = handle.get();
        if (cannon && cannon->has_method(method) && has_team(*cannon, team) && within(*cannon, from, range))
            cannon->callv(method, args);
    }
}

bool permitted(const Player& player, bool G::*permission) {
    const G* g = G::of(&player);
    return g && g->*permission;
}

/// A soldier ordered to move turns alert (where it keeps a context) and gives up its guard.
void stir(Node& soldier) {
    if (soldier.has_member("context"))
        soldier.set("context", "alert");
    call_if_offered(&soldier, "change_guard_type", {"turning"});
}

/// The registered post nearest to the player; the first of equally near posts; none.
Node* nearest_post(const Player& player) {
    const Units* units = Units::of(&player);
    if (!units)
        return nullptr;
    Node* nearest = nullptr;
    double best = 0.0;
    for (Node* post : Units::existing(units->posts)) {
        const auto* placed = dynamic_cast<const Node2D*>(post);
        if (!placed)
            continue;
        const double d = placed->get_global_position().distance_squared_to(player.get_global_position());
        if (!nearest || d < best) {
            nearest = post;
            best = d;
        }
    }
    return nearest;
}

/// `pos` when it is a point, else the pointer's place in the world.
Vector2 given_or_pointer(const Player& player, const Variant& pos) {
    const Vector2* given = pos.get_if<Vector2>();
    return given ? *given : player.aim_point();
}

}  // namespace

void Player::bind_orders(engine::Binder<Player>& b) {
    BIND_METHOD(b, command_fuego, FUEGO_RANGE);
    BIND_METHOD(b, command_aim, Vector2(), AIM_RANGE);
    BIND_METHOD(b, command_post, nullptr, POST_RANGE);
    BIND_METHOD(b, command_rally, RALLY_RANGE);
    BIND_METHOD(b, command_run, RUN_RANGE);
    BIND_METHOD(b, command_charge, "", CHARGE_DISTANCE, CHARGE_RANGE);
    BIND_METHOD(b, command_hold, HOLD_RANGE);
    BIND_METHOD(b, command_artillery, ARTILLERY_RANGE);
    BIND_METHOD(b, command_wedge, Variant(), WEDGE_RANGE);
    BIND_METHOD(b, command_point, Variant(), POINT_RANGE);
}

// ---------------------------------------------------------------- squad

void Player::command_fuego(double command_range) {
    if (!permitted(*this, &G::canFuego))
        return;
    order_soldiers(*this, {Side::ALLY, aim_point(), command_range, false},
                   [](Node& soldier) { call_if_offered(&soldier, "fuego"); });
}

void Player::command_aim(Vector2 target_pos, double command_range) {
    if (!permitted(*this, &G::canAim))
        return;
    const Vector2 target = target_pos == Vector2() ? aim_point() : target_pos;
    order_soldiers(*this, {Side::ALLY, target, command_range, false},
                   [target](Node& soldier) { call_if_offered(&soldier, "aim", {target}); });
}

void Player::command_post(Node* target, double command_range) {
    if (!permitted(*this, &G::canPost))
        return;
    const Variant post = target ? target : nearest_post(*this);
    if (!post.as_object())
        return;
    order_soldiers(*this, {Side::ALLY, get_global_position(), command_range, true}, [&post](Node& soldier) {
        call_if_offered(&soldier, "change_context", {"alert"});
        call_if_offered(&soldier, "change_guard_type", {"turning"});
        call_if_offered(&soldier, "post", {post});
    });
}

void Player::command_rally(double command_range) {
    if (!permitted(*this, &G::canRally))
        return;
    const double x = get_global_position().x;
    order_soldiers(*this, {Side::PLAYERS, get_global_position(), command_range, true}, [x](Node& soldier) {
        const double spot = x + engine::rng().randf_range(-RALLY_SPREAD, RALLY_SPREAD);
        stir(soldier);
        call_if_offered(&soldier, "run", {std::round(spot / RALLY_SNAP) * RALLY_SNAP});
    });
}

void Player::command_run(double target_run, double command_range) {
    order_soldiers(*this, {Side::PLAYERS, get_global_position(), command_range, false}, [target_run](Node& soldier) {
        stir(soldier);
        call_if_offered(&soldier, "run", {target_run});
    });
}

void Player::command_charge(const std::string& direction, double distance, double command_range) {
    if (!permitted(*this, &G::canCharge))
        return;
    const std::string way = !direction.empty() ? direction : facingRight ? "right" : "left";
    order_soldiers(*this, {Side::ALLY, get_global_position(), command_range, true}, [&way, distance](Node& soldier) {
        call_if_offered(&soldier, "change_guard_type", {"turning"});
        call_if_offered(&soldier, "change_context", {"alert"});
        call_if_offered(&soldier, "advance", {way, distance});
    });
}

void Player::command_hold(double command_range) {
    if (!permitted(*this, &G::canHold))
        return;
    // Every kind of soldier offers change_state and ignores a state it does not have.
    order_soldiers(*this, {Side::EVERY, get_global_position(), command_range, false}, [](Node& soldier) {
        soldier.call("change_state", "watch");
        soldier.call("change_state", "stand");
    });
}

// ---------------------------------------------------------------- artillery

void Player::command_artillery(double max_distance) {
    if (permitted(*this, &G::canArtillery))
        order_artillery(*this, "fuego", team, get_global_position(), max_distance);
}

void Player::command_wedge(const Variant& pos, double command_range) {
    if (!permitted(*this, &G::canWedge))
        return;
    const Vector2 at = given_or_pointer(*this, pos);
    order_artillery(*this, "wedge", "ally", at, command_range, {at});
}

void Player::command_point(const Variant& pos, double max_distance) {
    if (!permitted(*this, &G::canArtillery))
        return;
    order_artillery(*this, "point", team, get_global_position(), max_distance, {given_or_pointer(*this, pos)});
}

}  // namespace game
