#pragma once

#include <cstdint>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace game {

/// A piece of rail-side land `elements/train_chunk` (group `chunks`): the first time the player
/// reaches its `area` it fills the land ahead with scenes drawn from `generated_nodes` (rows of
/// "path", "weight" and "maximum"), may add a village at its far end, frees the chunk two places
/// behind it with all that chunk made, and tells the scene (`chunk_triggered`).
class TrainChunk : public engine::Node2D {
    GCLASS(TrainChunk, engine::Node2D)

public:
    static constexpr double DEFAULT_WEIGHT = 1.0;
    static constexpr int64_t DEFAULT_MAXIMUM = 999;

    int64_t id = 0;
    double start_spawn = 500.0;   // nearest x of a placed scene, in the chunk's frame
    double end_spawn = 10000.0;   // farthest one; the village's offset
    int64_t nodes_per_chunk = 30;
    bool with_village = false;
    engine::Array generated_nodes;  // the weighted spawn table: the scene holds the rows

    engine::Dictionary spawn_count;  // row path -> scenes placed
    int64_t placed = 0;

    void load_nodes();
    void add_village();
    void delete_behind();
    TrainChunk* get_chunk_by_id(int64_t chunk_id) const;
    /// One draw from the rows that have not reached their maximum, by whole weights; -1 for none.
    int64_t draw() const;
    /// Sets up an enemy spawner the chunk placed, so that it sends one or two foes after the player.
    static void set_up_enemy_spawner(engine::Node* spawner);

    void _on_area_body_shape_entered(int64_t body_rid, engine::Node* body, int body_shape_index,
                                     int local_shape_index);
    bool has_triggered() const { return triggered; }

    static void bind(engine::Binder<TrainChunk>& b);

private:
    bool triggered = false;  // several shape pairs of the player may enter in one step

    void triggered_step();
    int64_t count_of(const engine::Dictionary& row) const;
};

}  // namespace game
