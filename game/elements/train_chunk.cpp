/*
 * Fills a stretch of land with scenes drawn by weight when the player first reaches it, and frees
 * an older stretch in the same step. The area handler sets a flag, removes the area and defers
 * triggered_step, which does the loading, the freeing and the optional village. The counts in
 * spawn_count link placing and drawing: load_nodes raises the count for a path, and draw passes
 * over rows that have reached their maximum.
 */
#include "game/elements/train_chunk.h"

#include <algorithm>

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"

namespace game {

namespace {

constexpr const char* ENEMY_SPAWNER = "elements/enemy_spawner";
constexpr const char* VILLAGE = "elements/village";
constexpr double SPAWNER_START_MIN = 15.0, SPAWNER_START_MAX = 25.0;  // s

std::string path_of(const engine::Dictionary& row) { return row.get("path", std::string()); }

// The fraction is cut off and negatives become 0: a weight of 2.9 counts as 2, and one of 0.5 as
// 0, so that row is not drawn.
int64_t whole_weight(const engine::Dictionary& row) {
    return std::max<int64_t>(0, int64_t(row.get("weight", TrainChunk::DEFAULT_WEIGHT)));
}

}  // namespace

REGISTER_CLASS(TrainChunk, "elements/train_chunk")

void TrainChunk::bind(engine::Binder<TrainChunk>& b) {
    BIND_SETTING(b, id, int64_t(0));
    BIND_SETTING(b, start_spawn, 500.0);
    BIND_SETTING(b, end_spawn, 10000.0);
    BIND_SETTING(b, nodes_per_chunk, int64_t(30));
    BIND_SETTING(b, with_village, false);
    BIND_SETTING(b, generated_nodes, engine::Array());
    BIND_SETTING(b, spawn_count, engine::Dictionary());
    BIND_SETTING(b, placed, int64_t(0));
    BIND_METHOD(b, load_nodes);
    BIND_METHOD(b, add_village);
    BIND_METHOD(b, delete_behind);
    BIND_METHOD(b, triggered_step);
    BIND_METHOD(b, _on_area_body_shape_entered);
}

void TrainChunk::load_nodes() {
    if (placed >= nodes_per_chunk)
        return;
    for (int64_t i = 0; i < nodes_per_chunk; ++i) {
        const int64_t pick = draw();
        // Each row is at its maximum or has no weight, so further tries could not succeed either.
        if (pick < 0)
            return;
        const engine::Dictionary row = generated_nodes[size_t(pick)];
        const std::string path = path_of(row);
        auto* made = dynamic_cast<engine::Node2D*>(instantiate_if_present(path));
        if (!made)
            continue;  // a scene still to come costs its draw
        add_child(made);
        made->position = engine::Vector2(double(engine::rng().randi_range(int64_t(start_spawn), int64_t(end_spawn))), 0);
        if (path == ENEMY_SPAWNER)
            set_up_enemy_spawner(made);
        // Counted by path, so rows with the same path share one count, each checked against its
        // own maximum.
        spawn_count[path] = count_of(row) + 1;
        ++placed;
    }
}

int64_t TrainChunk::draw() const {
    // Both passes must skip the same rows, or the pick would not match the pool. With weights 3, 1
    // and 2 the pool is 6; a pick of 3 falls to 0 at the first row and to -1 at the second, which
    // is taken.
    int64_t pool = 0;
    for (const engine::Variant& row : generated_nodes)
        if (count_of(row) < engine::Dictionary(row).get("maximum", DEFAULT_MAXIMUM))
            pool += whole_weight(row);
    // Returns before the draw below, whose range would otherwise end at -1.
    if (pool == 0)
        return -1;
    int64_t pick = engine::rng().randi_range(0, pool - 1);
    for (size_t i = 0; i < generated_nodes.size(); ++i) {
        const engine::Dictionary row = generated_nodes[i];
        if (count_of(row) >= row.get("maximum", DEFAULT_MAXIMUM))
            continue;
        pick -= whole_weight(row);
        if (pick < 0)
            return int64_t(i);
    }
    return -1;
}

void TrainChunk::set_up_enemy_spawner(engine::Node* spawner) {
    spawner->set("start_type", "area");
    spawner->set("units_spawned", engine::rng().randi_range(1, 2));
    spawner->set("start_time", engine::rng().randf_range(SPAWNER_START_MIN, SPAWNER_START_MAX));
    spawner->set("interval", 0.1);
    spawner->set("spawn_cycles", 1);
    spawner->set("find_objective", "player");
}

void TrainChunk::add_village() {
    auto* village = dynamic_cast<engine::Node2D*>(instantiate_if_present(VILLAGE));
    if (!village)
        return;
    add_child(village);
    village->set_global_position(get_global_position() + engine::Vector2(end_spawn, 0));
}

// Chunk 5 frees chunk 3 and leaves chunk 4 standing; when no chunk has that id, nothing happens.
void TrainChunk::delete_behind() {
    if (TrainChunk* behind = get_chunk_by_id(id - 2))
        behind->queue_free();
}

TrainChunk* TrainChunk::get_chunk_by_id(int64_t chunk_id) const {
    if (!get_tree())
        return nullptr;
    for (engine::Node* member : get_tree()->get_nodes_in_group("chunks"))
        if (auto* chunk = dynamic_cast<TrainChunk*>(member); chunk && chunk->id == chunk_id)
            return chunk;
    return nullptr;
}

void TrainChunk::_on_area_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (triggered || !body || !body->is_in_group("player") || body->get_name() != "player")
        return;
    triggered = true;
    if (engine::Node* area = get_node_or_null("area"))
        area->queue_free();
    // Deferred, so nodes are added and freed after this callback has returned. The scene is
    // therefore told before the land is filled.
    call_deferred("triggered_step");
    if (get_tree())
        call_if_offered(get_tree()->get_current_scene(), "chunk_triggered");
}

void TrainChunk::triggered_step() {
    load_nodes();
    delete_behind();
    if (with_village)
        add_village();
}

int64_t TrainChunk::count_of(const engine::Dictionary& row) const { return spawn_count.get(path_of(row), int64_t(0)); }

}  // namespace game
