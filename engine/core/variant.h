#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node_path.h"
#include "engine/core/object_id.h"

namespace engine {

class Variant;
class Object;

/// Id of an object (defined with Object, so a Variant can hold any object).
ObjectID object_id_of(const Object* obj);

/// A list of values with value semantics (copies are cheap and independent: copy on write).
class Array {
public:
    using Vec = std::vector<Variant>;
    Array() = default;
    Array(std::initializer_list<Variant> values);
    explicit Array(Vec values);

    size_t size() const;
    bool empty() const { return size() == 0; }
    bool is_empty() const { return empty(); }
    const Variant& operator[](size_t i) const;
    Variant& operator[](size_t i);
    /// Element i, or nil (with no complaint) when out of range.
    Variant get(size_t i) const;
    void push_back(Variant v);
    void append(Variant v);
    void push_front(Variant v);
    void append_array(const Array& other);
    Variant pop_back();
    Variant pop_front();
    void insert(size_t i, Variant v);
    void remove_at(size_t i);
    /// Removes the first element equal to `v`.
    void erase(const Variant& v);
    void clear();
    void resize(size_t n);
    bool has(const Variant& v) const;
    /// Index of the first element equal to `v`, or -1.
    int64_t find(const Variant& v) const;
    size_t count(const Variant& v) const;
    const Variant& front() const;
    const Variant& back() const;
    Array slice(size_t begin, size_t end) const;
    Array duplicate() const { return *this; }
    void reverse();
    /// Ascending: numbers by value, then strings, then the rest by kind.
    void sort();

    Vec::const_iterator begin() const;
    Vec::const_iterator end() const;
    Vec::iterator begin();
    Vec::iterator end();
    const Vec& values() const;

    bool operator==(const Array& o) const;
    bool operator!=(const Array& o) const { return !(*this == o); }

private:
    Vec& own();
    std::shared_ptr<Vec> data;
};

/// A map from values to values that keeps insertion order (copy on write, like Array).
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;
    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    size_t size() const;
    bool empty() const { return size() == 0; }
    bool is_empty() const { return empty(); }
    bool has(const Variant& key) const;
    /// The value of `key`, or nil.
    Variant get(const Variant& key) const;
    /// The value of `key`, or `def`; typed by the default (`d.get("speed", 1.0)` is a double).
    template <class T>
    auto get(const Variant& key, const T& def) const;
    /// Looks up or inserts (nil) `key`.
    Variant& operator[](const Variant& key);
    void set(const Variant& key, Variant value);
    /// True when the key was there.
    bool erase(const Variant& key);
    void clear();
    Array keys() const;
    Array values() const;
    /// Adds the other's entries; existing keys change only with `overwrite`.
    void merge(const Dictionary& other, bool overwrite = false);
    Dictionary duplicate() const { return *this; }
    /// Pointer to the value of `key`, or nullptr.
    const Variant* find(const Variant& key) const;

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    /// Same entries, order ignored.
    bool operator==(const Dictionary& o) const;
    bool operator!=(const Dictionary& o) const { return !(*this == o); }

private:
    struct Data;
    Data& own();
    int64_t index_of(const Variant& key) const;
    std::shared_ptr<Data> data;
};

/// A value of one of the engine's kinds: what methods, settings and signals pass by name.
class Variant {
public:
    enum Type { NIL, BOOL, INT, FLOAT, STRING, VECTOR2, RECT2, COLOR, NODE_PATH, ARRAY, DICTIONARY, OBJECT };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : v(b) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Variant(T i) : v(static_cast<int64_t>(i)) {}
    template <class T>
        requires std::is_enum_v<T>
    Variant(T e) : v(static_cast<int64_t>(e)) {}
    Variant(float f) : v(static_cast<double>(f)) {}
    Variant(double d) : v(d) {}
    Variant(const char* s) : v(std::string(s)) {}
    Variant(std::string s) : v(std::move(s)) {}
    Variant(std::string_view s) : v(std::string(s)) {}
    Variant(Vector2 p) : v(p) {}
    Variant(Rect2 r) : v(r) {}
    Variant(Color c) : v(c) {}
    Variant(NodePath p) : v(std::move(p)) {}
    Variant(Array a) : v(std::move(a)) {}
    Variant(Dictionary d) : v(std::move(d)) {}
    Variant(ObjectID id) : v(id) {}
    /// An object is held by id: the variant reads as a freed object once it is gone.
    template <class T>
        requires std::is_base_of_v<Object, T>
    Variant(T* obj) : v(object_id_of(obj)) {}

    Type get_type() const { return static_cast<Type>(v.index()); }
    static const char* type_name(Type t);
    bool is_nil() const { return get_type() == NIL; }
    bool is_num() const { return get_type() == INT || get_type() == FLOAT; }
    bool is_string() const { return get_type() == STRING; }
    bool is_object() const { return get_type() == OBJECT; }
    /// Holds an object id whose object is gone.
    bool is_freed_object() const;

    /// Truth as a condition: false for nil, false, 0, "", empty containers and freed objects.
    bool booleanize() const;
    bool as_bool() const { return booleanize(); }
    int64_t as_int() const;
    double as_float() const;
    std::string as_string() const { return to_string(); }
    Vector2 as_vector2() const;
    Rect2 as_rect2() const;
    Color as_color() const;
    NodePath as_node_path() const;
    Array as_array() const;
    Dictionary as_dictionary() const;
    ObjectID as_object_id() const;
    /// The live object, or nullptr (also when freed or not an object).
    Object* as_object() const;
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(as_object());
    }

    explicit operator bool() const { return booleanize(); }
    operator double() const { return as_float(); }
    operator std::string() const { return to_string(); }
    operator Vector2() const { return as_vector2(); }
    operator Rect2() const { return as_rect2(); }
    operator Color() const { return as_color(); }
    operator NodePath() const { return as_node_path(); }
    operator Array() const { return as_array(); }
    operator Dictionary() const { return as_dictionary(); }

    /// Direct access when the kind is known (nullptr otherwise).
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&v);
    }

    /// Text for printing: "(1, 2)" for vectors, "[1, "a"]" for arrays, "{ "a": 1 }" for
    /// dictionaries; a string prints bare at the top and quoted inside containers.
    std::string to_string() const;
    /// Same kind and value; ints and floats compare by value.
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Variant>)
    bool operator==(const T& o) const {
        return *this == Variant(o);
    }
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Variant>)
    bool operator!=(const T& o) const {
        return !(*this == Variant(o));
    }
    size_t hash() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Rect2, Color, NodePath, Array,
                 Dictionary, ObjectID>
        v;
};

/// Orders variants for sorting (numbers, then strings, then other kinds by kind).
bool variant_less(const Variant& a, const Variant& b);

/// Linear interpolation of numbers, vectors, colours and rectangles; other kinds jump at t >= 1.
Variant interpolate_variant(const Variant& a, const Variant& b, double t);
/// a + b for the kinds that add (numbers, vectors, colours, strings); else b.
Variant add_variants(const Variant& a, const Variant& b);

struct VariantHash {
    size_t operator()(const Variant& v) const { return v.hash(); }
};

struct Dictionary::Data {
    std::vector<Entry> entries;
    // built on demand for large dictionaries; dropped on erase
    std::unordered_map<Variant, size_t, VariantHash> index;
    bool indexed = false;
};

namespace detail {
template <class T>
struct DefaultOf {
    using type = T;
};
template <size_t N>
struct DefaultOf<char[N]> {
    using type = std::string;
};
template <>
struct DefaultOf<const char*> {
    using type = std::string;
};
template <>
struct DefaultOf<int> {
    using type = int;
};
template <class T>
T variant_to_plain(const Variant& v) {
    if constexpr (std::is_same_v<T, Variant>)
        return v;
    else if constexpr (std::is_same_v<T, bool>)
        return v.booleanize();
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(v.as_int());
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(v.as_float());
    else
        return static_cast<T>(v);
}
}  // namespace detail

template <class T>
auto Dictionary::get(const Variant& key, const T& def) const {
    using R = typename detail::DefaultOf<T>::type;
    const Variant* found = find(key);
    if (!found) return R(def);
    return detail::variant_to_plain<R>(*found);
}

}  // namespace engine

template <>
struct std::hash<engine::Variant> {
    size_t operator()(const engine::Variant& v) const noexcept { return v.hash(); }
};
