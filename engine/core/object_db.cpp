/*
 * Hands out ids for live objects and resolves them back. The low 32 bits of an id are a slot
 * index, the high 32 the slot's generation; add fills a slot, get compares generations, and remove
 * raises the generation so that old ids stop resolving.
 */
#include <vector>

#include "engine/core/object_id.h"

namespace engine::ObjectDB {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot()};  // slot 0 is never used, so no live id is 0
    std::vector<uint32_t> free_slots;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

uint32_t index_of(ObjectID id) { return static_cast<uint32_t>(id.value & 0xffffffffu); }
uint32_t generation_of(ObjectID id) { return static_cast<uint32_t>(id.value >> 32); }

}  // namespace

Object* get(ObjectID id) {
    Table& t = table();
    const uint32_t i = index_of(id);
    if (i == 0 || i >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[i];
    return s.generation == generation_of(id) ? s.object : nullptr;
}

ObjectID add(Object* obj) {
    Table& t = table();
    uint32_t i;
    if (!t.free_slots.empty()) {
        i = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        i = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[i].object = obj;
    ++t.live;
    // The first object gets slot 1, generation 1: (1 << 32) | 1 = 4294967297. Once freed and
    // reused, the slot gives 8589934593, and the old id no longer matches.
    return ObjectID((static_cast<uint64_t>(t.slots[i].generation) << 32) | i);
}

void remove(ObjectID id) {
    Table& t = table();
    const uint32_t i = index_of(id);
    // A stale id must stop here, or its slot would enter free_slots twice and be given to two
    // objects.
    if (i == 0 || i >= t.slots.size() || t.slots[i].generation != generation_of(id)) return;
    Slot& s = t.slots[i];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free_slots.push_back(i);
    --t.live;
}

size_t count() { return table().live; }

}  // namespace engine::ObjectDB
