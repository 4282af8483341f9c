#pragma once

#include <type_traits>

#include "engine/core/object_id.h"
#include "engine/core/variant.h"

namespace engine {

/// A weak reference to an object: get() is nullptr once the object is freed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* obj) : id(object_id_of(obj)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& o) : id(o.get_id()) {}
    /// From an object variant; nil, a freed object or another class gives an empty handle.
    static Handle from_variant(const Variant& v) { return Handle(dynamic_cast<T*>(v.as_object())); }

    T* get() const {
        Object* o = ObjectDB::get(id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_valid() const { return get() != nullptr; }
    ObjectID get_id() const { return id; }
    void reset() { id = ObjectID(); }
    bool operator==(const Handle& o) const { return id == o.id; }
    bool operator!=(const Handle& o) const { return id != o.id; }
    bool operator==(const T* o) const { return get() == o; }
    operator Variant() const { return Variant(id); }

private:
    ObjectID id;
};

/// Whether the object behind the id, variant or handle is still alive.
inline bool is_instance_valid(ObjectID id) { return ObjectDB::get(id) != nullptr; }
inline bool is_instance_valid(const Variant& v) { return v.as_object() != nullptr; }
template <class T>
bool is_instance_valid(const Handle<T>& h) {
    return h.is_valid();
}

}  // namespace engine
