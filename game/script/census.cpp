/*
 * Keeps one dictionary per kind of object and stores in each a small record under the object's id.
 * The record methods write a whole record, the get methods read it back, and the remove methods
 * drop crops, soldiers and infected. Objects without an id get one from new_id, which remembers
 * what it has handed out, so an id is reserved even before its first record is written. Ids are
 * compared as plain text, so an object must keep its id for as long as its record matters.
 */
#include "game/script/census.h"

#include <chrono>

#include "engine/core/rng.h"
#include "game/script/service.h"

namespace game {

using engine::Dictionary;
using engine::Vector2;

REGISTER_CLASS(Census, "script/census")

namespace {

// Bounds the loop in new_id: in a second where nearly all random numbers are used up, drawing on
// could take very long.
constexpr int MAX_DRAWS = 64;  // draws of a random part before the id takes a run-wide suffix

// The seven getters share this lookup, so they treat an unknown id alike.
Dictionary record_of(const Dictionary& records, const std::string& id) { return records.get(id).as_dictionary(); }

// Whole seconds of the wall clock. If the clock is set back, a stamp can come round again; new_id
// then relies on id_taken to keep its ids apart.
int64_t unix_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Census::bind(engine::Binder<Census>& b) {
    BIND_SETTING(b, bank, Dictionary());
    BIND_SETTING(b, pantry, Dictionary());
    BIND_SETTING(b, wall, Dictionary());
    BIND_SETTING(b, tower, Dictionary());
    BIND_SETTING(b, crop, Dictionary());
    BIND_SETTING(b, soldier, Dictionary());
    BIND_SETTING(b, infected, Dictionary());
    BIND_METHOD(b, record_bank);
    BIND_METHOD(b, record_pantry);
    BIND_METHOD(b, record_wall);
    BIND_METHOD(b, record_tower);
    BIND_METHOD(b, record_crop);
    BIND_METHOD(b, record_soldier);
    BIND_METHOD(b, record_infected);
    BIND_METHOD(b, get_bank);
    BIND_METHOD(b, get_pantry);
    BIND_METHOD(b, get_wall);
    BIND_METHOD(b, get_tower);
    BIND_METHOD(b, get_crop);
    BIND_METHOD(b, get_soldier);
    BIND_METHOD(b, get_infected);
    BIND_METHOD(b, remove_crop);
    BIND_METHOD(b, remove_soldier);
    BIND_METHOD(b, remove_infected);
    BIND_METHOD(b, new_id);
}

Census* Census::of(const engine::Node* from) { return find_service<Census>(from, "census"); }

void Census::record_bank(const std::string& id, int content, int level) {
    // A new record is built on each call instead of changing fields of the old one, so a caller
    // must pass all values, including those that did not change. The id is kept inside the record
    // too, so a record can be used apart from its key.
    bank.set(id, Dictionary{{"id", id}, {"content", content}, {"level", level}});
}

void Census::record_pantry(const std::string& id, int content, int level) {
    pantry.set(id, Dictionary{{"id", id}, {"content", content}, {"level", level}});
}

void Census::record_wall(const std::string& id, int health, int level) {
    wall.set(id, Dictionary{{"id", id}, {"health", health}, {"level", level}});
}

void Census::record_tower(const std::string& id, int level) {
    tower.set(id, Dictionary{{"id", id}, {"level", level}});
}

void Census::record_crop(const std::string& id, const std::string& scene, const std::string& type, int maturity,
                         bool with_fruit, Vector2 position) {
    crop.set(id, Dictionary{{"id", id},
                            {"scene", scene},
                            {"type", type},
                            {"maturity", maturity},
                            {"with_fruit", with_fruit},
                            {"position", position}});
}

void Census::record_soldier(const std::string& id, const std::string& scene, double health,
                            const std::string& primary, Vector2 position) {
    soldier.set(id, Dictionary{
                        {"id", id}, {"scene", scene}, {"health", health}, {"primary", primary}, {"position", position}});
}

void Census::record_infected(const std::string& id, const std::string& scene, double health, Vector2 position) {
    infected.set(id, Dictionary{{"id", id}, {"scene", scene}, {"health", health}, {"position", position}});
}

Dictionary Census::get_bank(const std::string& id) const { return record_of(bank, id); }
Dictionary Census::get_pantry(const std::string& id) const { return record_of(pantry, id); }
Dictionary Census::get_wall(const std::string& id) const { return record_of(wall, id); }
Dictionary Census::get_tower(const std::string& id) const { return record_of(tower, id); }
Dictionary Census::get_crop(const std::string& id) const { return record_of(crop, id); }
Dictionary Census::get_soldier(const std::string& id) const { return record_of(soldier, id); }
Dictionary Census::get_infected(const std::string& id) const { return record_of(infected, id); }

// Removing a record does not free its id: issued_ids still holds an id that came from new_id, so
// no later unit inherits it.
void Census::remove_crop(const std::string& id) { crop.erase(id); }
void Census::remove_soldier(const std::string& id) { soldier.erase(id); }
void Census::remove_infected(const std::string& id) { infected.erase(id); }

// Time and a random part alone collide often when many units start in the same second, and a
// collision would let one unit's record overwrite another's.
std::string Census::new_id() {
    // Read once, so all draws of this call share the same stamp.
    const std::string stamp = std::to_string(unix_seconds());
    std::string id;
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        // The two parts are joined without a separator: stamp 1000 and draw 42 give "100042".
        id = stamp + std::to_string(engine::rng().randi_range(1, 9999));
        if (!id_taken(id)) break;
    }
    // If all draws were taken, the last one gets a suffix: "100042" becomes "100042_1", or
    // "100042_2" when that is taken too. The counter is not reset, so later overflows go on from
    // its last value.
    const std::string drawn = id;
    while (id_taken(id)) id = drawn + "_" + std::to_string(++overflow_count);
    // Must happen before returning, or a second unit asking before the first is recorded could be
    // given the same id.
    issued_ids.insert(id);
    return id;
}

bool Census::id_taken(const std::string& id) const {
    // issued_ids covers ids handed out but not yet recorded, and those whose record is gone. The
    // three dictionaries cover ids that were recorded without coming from new_id.
    return issued_ids.count(id) || crop.has(id) || soldier.has(id) || infected.has(id);
}

}  // namespace game
