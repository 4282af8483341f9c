#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Object;

/// Names one object for its lifetime: a slot index and the slot's generation. Once the object is
/// freed the id resolves to nothing, even after the slot is reused.
struct ObjectID {
    uint64_t value = 0;  // 0: no object

    constexpr ObjectID() = default;
    constexpr explicit ObjectID(uint64_t v) : value(v) {}
    constexpr bool is_null() const { return value == 0; }
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const ObjectID& o) const { return value == o.value; }
    constexpr bool operator!=(const ObjectID& o) const { return value != o.value; }
    constexpr bool operator<(const ObjectID& o) const { return value < o.value; }
};

/// The table of live objects behind every ObjectID.
namespace ObjectDB {
/// The live object of `id`, or nullptr once it is freed.
Object* get(ObjectID id);
ObjectID add(Object* obj);
void remove(ObjectID id);
/// Objects alive right now (tests look for leaks with it).
size_t count();
}  // namespace ObjectDB

}  // namespace engine

template <>
struct std::hash<engine::ObjectID> {
    size_t operator()(const engine::ObjectID& id) const noexcept { return std::hash<uint64_t>()(id.value); }
};
