/*
 * Frees a number of listed nodes, drawn by weight, and picks none of them twice. `_ready` warns of
 * weights that are not numbers and defers `roll_and_remove`, which draws from a pool that loses
 * each picked key. `pick_key` makes the draw for both the removal and `weighted_pick`, and
 * `candidate` turns a key into a node that can still be removed.
 */
#include "game/tools/remove_random_nodes.h"

#include "engine/core/console.h"
#include "engine/core/rng.h"

namespace game {

namespace {

// Serves both the total and the running sum in `pick_key`; the two must treat a weight alike, or
// the roll would not fit the shares.
double weight_of(const engine::Variant& weight) { return weight.is_num() ? weight.as_float() : 0.0; }

}  // namespace

REGISTER_CLASS(RemoveRandomNodes, "tools/remove_random_nodes")

void RemoveRandomNodes::bind(engine::Binder<RemoveRandomNodes>& b) {
    BIND_SETTING(b, nodes, engine::Dictionary());
    BIND_SETTING(b, selection_type, "manual");
    BIND_SETTING(b, nodes_to_remove, 1);
    BIND_SETTING(b, min_removed, 1);
    BIND_SETTING(b, max_removed, 3);
    BIND_METHOD(b, roll_and_remove);
    BIND_METHOD(b, weighted_pick);
}

void RemoveRandomNodes::_ready() {
    for (const auto& [key, weight] : nodes)
        if (!weight.is_num())
            engine::console::warn("remove_random_nodes " + get_path().to_string() + ": the weight of " +
                                  key.to_string() + " is not a number; it counts as 0");
    call_deferred("roll_and_remove");
}

void RemoveRandomNodes::roll_and_remove() {
    // Any type other than "random" takes the fixed count. A count of 0 or less removes nothing.
    const int64_t count =
        selection_type == "random" ? engine::rng().randi_range(min_removed, max_removed) : nodes_to_remove;
    engine::Dictionary pool = nodes;
    for (int64_t i = 0; i < count; ++i) {
        const engine::Variant* key = pick_key(pool);
        // Running out of candidates ends the removal early: a count of 3 with two nodes of
        // positive weight frees both and stops.
        if (!key)
            return;
        // Copied because `key` points into `pool`, where the erase below destroys the entry.
        // `candidate` cannot give null here, since `pick_key` returns only keys that passed it.
        const engine::Variant picked = *key;
        candidate(picked)->queue_free();
        pool.erase(picked);
    }
}

engine::Node* RemoveRandomNodes::weighted_pick(const engine::Dictionary& pool) const {
    const engine::Variant* key = pick_key(pool);
    return key ? candidate(*key) : nullptr;
}

const engine::Variant* RemoveRandomNodes::pick_key(const engine::Dictionary& pool) const {
    double total = 0.0;
    for (const auto& [key, weight] : pool)
        if (candidate(key))
            total += weight_of(weight);
    if (total <= 0.0)
        return nullptr;
    // Each node owns a stretch of the total as long as its weight. With weights 1 and 3 the total
    // is 4; a `randf` of 0.5 gives a roll of 2, which is past the first sum of 1 but within the
    // second of 4, so the second node is taken.
    const double roll = engine::rng().randf() * total;
    double sum = 0.0;
    for (const auto& entry : pool) {
        if (!candidate(entry.first))
            continue;
        sum += weight_of(entry.second);
        if (roll <= sum)  // a roll on a boundary goes to the earlier node
            return &entry.first;
    }
    return nullptr;
}

// An object that is not a node, an empty path and a path that leads nowhere all give null, and
// such keys add nothing to the total.
engine::Node* RemoveRandomNodes::candidate(const engine::Variant& key) const {
    engine::Node* node = nullptr;
    if (key.is_object())
        node = dynamic_cast<engine::Node*>(key.as_object());  // listed by code
    else if (const engine::NodePath path = key.as_node_path(); !path.is_empty())
        node = get_node_or_null(path);  // named in scene data, from the remover
    // One already on its way out is gone for the draw too.
    return node && !node->is_queued_for_deletion() ? node : nullptr;
}

}  // namespace game
