#pragma once

#include <string>
#include <unordered_set>

#include "engine/scene/node.h"

namespace game {

/// The run records `census`: one record per object id and kind, kept for the whole run (never
/// saved), so a scene entered again finds its buildings, crops, soldiers and infected as they were.
class Census : public engine::Node {
    GCLASS(Census, engine::Node)
public:
    engine::Dictionary bank;      // id -> bank_record
    engine::Dictionary pantry;    // id -> pantry_record
    engine::Dictionary wall;      // id -> wall_record
    engine::Dictionary tower;     // id -> tower_record
    engine::Dictionary crop;      // id -> crop_record
    engine::Dictionary soldier;   // id -> soldier_record
    engine::Dictionary infected;  // id -> infected_record

    static void bind(engine::Binder<Census>& b);
    /// The service under the root of the tree `from` lives in (or of the running tree).
    static Census* of(const engine::Node* from = nullptr);

    void record_bank(const std::string& id, int content, int level);
    void record_pantry(const std::string& id, int content, int level);
    void record_wall(const std::string& id, int health, int level);
    void record_tower(const std::string& id, int level);
    void record_crop(const std::string& id, const std::string& scene, const std::string& type, int maturity,
                     bool with_fruit, engine::Vector2 position);
    void record_soldier(const std::string& id, const std::string& scene, double health, const std::string& primary,
                        engine::Vector2 position);
    void record_infected(const std::string& id, const std::string& scene, double health, engine::Vector2 position);

    engine::Dictionary get_bank(const std::string& id) const;
    engine::Dictionary get_pantry(const std::string& id) const;
    engine::Dictionary get_wall(const std::string& id) const;
    engine::Dictionary get_tower(const std::string& id) const;
    engine::Dictionary get_crop(const std::string& id) const;
    engine::Dictionary get_soldier(const std::string& id) const;
    engine::Dictionary get_infected(const std::string& id) const;

    void remove_crop(const std::string& id);
    void remove_soldier(const std::string& id);
    void remove_infected(const std::string& id);

    /// A record id for a crop, soldier or infected that has none: the Unix time in seconds and a
    /// random number from 1 to 9999, as text, drawn again while the run has already used it.
    std::string new_id();

private:
    bool id_taken(const std::string& id) const;

    std::unordered_set<std::string> issued_ids;
    uint64_t overflow_count = 0;  // suffixes ids once a second's random numbers run short
};

}  // namespace game
