/*
 * Implements the engine's dynamic value, its list and map containers, and the functions that
 * order, blend and add values. Array and Dictionary keep their contents behind a shared pointer:
 * copies share one block, and changes to the elements go through own(), which clones the block
 * while others hold it. No block at all means empty. Variant's conversions switch on the kind held
 * and return a default when none applies. Equality and hash() work as a pair, because the
 * dictionary's index finds keys with both, so a change to one must be matched in the other.
 */
#include "engine/core/variant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.h"

namespace engine {

// ---- Array

namespace {
// Stands in for the contents of an array that has no block, so readers need no null case. It is
// static because callers keep references and iterators into it.
const Array::Vec& empty_vec() {
    static const Array::Vec e;
    return e;
}
const Variant& nil_variant() {
    static const Variant n;
    return n;
}
}  // namespace

Array::Array(std::initializer_list<Variant> values) : data(std::make_shared<Vec>(values)) {}
Array::Array(Vec values) : data(std::make_shared<Vec>(std::move(values))) {}

// Makes sure this array alone holds its block before a write. With two copies sharing, the count
// is 2, so the writer clones and the other keeps the old elements. A second call finds the count
// at 1 and returns the same vector, which is why own().erase(own().begin()) works on one block.
Array::Vec& Array::own() {
    if (!data)
        data = std::make_shared<Vec>();
    else if (data.use_count() > 1)
        data = std::make_shared<Vec>(*data);
    return *data;
}

const Array::Vec& Array::values() const { return data ? *data : empty_vec(); }
size_t Array::size() const { return data ? data->size() : 0; }
const Variant& Array::operator[](size_t i) const { return values()[i]; }
// Detaches even if the caller only reads, since the reference may be written through. The index is
// not checked.
Variant& Array::operator[](size_t i) { return own()[i]; }
Variant Array::get(size_t i) const { return i < size() ? values()[i] : Variant(); }
void Array::push_back(Variant v) { own().push_back(std::move(v)); }
void Array::append(Variant v) { push_back(std::move(v)); }
void Array::push_front(Variant v) { own().insert(own().begin(), std::move(v)); }
void Array::append_array(const Array& other) {
    // Copied first because `other` may be this very array, and inserting a vector's own range into
    // itself is undefined.
    const Vec copy = other.values();
    own().insert(own().end(), copy.begin(), copy.end());
}
Variant Array::pop_back() {
    if (empty()) return Variant();
    Variant v = own().back();
    own().pop_back();
    return v;
}
Variant Array::pop_front() {
    if (empty()) return Variant();
    Variant v = own().front();
    own().erase(own().begin());
    return v;
}
void Array::insert(size_t i, Variant v) {
    Vec& d = own();
    // A position past the end is pulled back to it: inserting at 10 into three elements appends.
    d.insert(d.begin() + static_cast<std::ptrdiff_t>(std::min(i, d.size())), std::move(v));
}
void Array::remove_at(size_t i) {
    if (i < size()) own().erase(own().begin() + static_cast<std::ptrdiff_t>(i));
}
void Array::erase(const Variant& v) {
    const int64_t i = find(v);
    if (i >= 0) remove_at(static_cast<size_t>(i));
}
// Lets go of this array's share only; copies holding the same block keep their elements.
void Array::clear() { data.reset(); }
// Growing fills the new places with nil; shrinking cuts from the end.
void Array::resize(size_t n) { own().resize(n); }
bool Array::has(const Variant& v) const { return find(v) >= 0; }
int64_t Array::find(const Variant& v) const {
    const Vec& d = values();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i] == v) return static_cast<int64_t>(i);
    return -1;
}
size_t Array::count(const Variant& v) const {
    const Vec& d = values();
    return static_cast<size_t>(std::count(d.begin(), d.end(), v));
}
const Variant& Array::front() const { return empty() ? nil_variant() : values().front(); }
const Variant& Array::back() const { return empty() ? nil_variant() : values().back(); }
Array Array::slice(size_t b, size_t e) const {
    const Vec& d = values();
    // The end is exclusive and clamped: slice(1, 100) of three elements gives elements 1 and 2. A
    // start at or past the end gives an empty array.
    e = std::min(e, d.size());
    if (b >= e) return Array();
    return Array(Vec(d.begin() + static_cast<std::ptrdiff_t>(b), d.begin() + static_cast<std::ptrdiff_t>(e)));
}
void Array::reverse() {
    // With fewer than two elements the order can't change, so a shared block is not cloned for
    // nothing.
    if (size() > 1) std::reverse(own().begin(), own().end());
}
void Array::sort() {
    // Stable, because variant_less finds no order between, say, two arrays; such elements keep
    // their relative places.
    if (size() > 1) std::stable_sort(own().begin(), own().end(), variant_less);
}
Array::Vec::const_iterator Array::begin() const { return values().begin(); }
Array::Vec::const_iterator Array::end() const { return values().end(); }
// A range-for over a non-const array comes here and clones a shared block even if the loop only
// reads. end() then finds the block already unique, so both iterators belong to one vector.
Array::Vec::iterator Array::begin() { return own().begin(); }
Array::Vec::iterator Array::end() { return own().end(); }
bool Array::operator==(const Array& o) const { return values() == o.values(); }

// ---- Dictionary

namespace {
constexpr size_t INDEX_FROM = 16;  // entries; smaller dictionaries are searched in order
const std::vector<Dictionary::Entry>& empty_entries() {
    static const std::vector<Dictionary::Entry> e;
    return e;
}
}  // namespace

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    // Through set(), a repeated key keeps its first place and takes the last value: a:1, b:2, a:3
    // becomes a:3, b:2.
    for (const Entry& e : entries) set(e.first, e.second);
}

// Works as Array::own() does. The clone carries the index along, which stays right because the
// copied entries keep their positions.
Dictionary::Data& Dictionary::own() {
    if (!data)
        data = std::make_shared<Data>();
    else if (data.use_count() > 1)
        data = std::make_shared<Data>(*data);
    return *data;
}

// Gives the key's position in the entries, or -1. Up to 15 entries are compared in turn; from 16
// on, the first lookup builds the hash index and later ones reuse it. The index is written into
// the shared block even though the method is const, so copies sharing the block gain it too.
int64_t Dictionary::index_of(const Variant& key) const {
    if (!data) return -1;
    const auto& entries = data->entries;
    if (entries.size() < INDEX_FROM) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key) return static_cast<int64_t>(i);
        return -1;
    }
    if (!data->indexed) {
        data->index.clear();
        for (size_t i = 0; i < entries.size(); ++i) data->index.emplace(entries[i].first, i);
        data->indexed = true;
    }
    const auto it = data->index.find(key);
    return it == data->index.end() ? -1 : static_cast<int64_t>(it->second);
}

size_t Dictionary::size() const { return data ? data->entries.size() : 0; }
bool Dictionary::has(const Variant& key) const { return index_of(key) >= 0; }
const Variant* Dictionary::find(const Variant& key) const {
    const int64_t i = index_of(key);
    // The pointer leads into the block and holds only until the entries change.
    return i < 0 ? nullptr : &data->entries[static_cast<size_t>(i)].second;
}
Variant Dictionary::get(const Variant& key) const {
    const Variant* v = find(key);
    return v ? *v : Variant();
}
Variant& Dictionary::operator[](const Variant& key) {
    // Detaching comes first so that the reference returned below points into a block no copy
    // shares.
    Data& d = own();
    const int64_t i = index_of(key);
    if (i >= 0) return d.entries[static_cast<size_t>(i)].second;
    // New keys go at the end, which keeps insertion order. A later insertion may move the entries
    // and end references returned earlier.
    d.entries.emplace_back(key, Variant());
    // A built index must be extended here, or the next lookup would miss the new key. If none is
    // built, index_of() will take the key from the entries.
    if (d.indexed) d.index.emplace(key, d.entries.size() - 1);
    return d.entries.back().second;
}
void Dictionary::set(const Variant& key, Variant value) { (*this)[key] = std::move(value); }
bool Dictionary::erase(const Variant& key) {
    // A missing key returns before own(), so a failed erase never clones a shared block.
    if (index_of(key) < 0) return false;
    Data& d = own();
    const int64_t i = index_of(key);
    d.entries.erase(d.entries.begin() + i);
    // Entries behind the removed one move down a place, so stored positions go stale: after
    // removing entry 2, entry 5 is entry 4. The next lookup rebuilds the index if the dictionary
    // is still large enough.
    d.indexed = false;
    d.index.clear();
    return true;
}
void Dictionary::clear() { data.reset(); }
Array Dictionary::keys() const {
    Array out;
    for (const Entry& e : *this) out.push_back(e.first);
    return out;
}
Array Dictionary::values() const {
    Array out;
    for (const Entry& e : *this) out.push_back(e.second);
    return out;
}
void Dictionary::merge(const Dictionary& other, bool overwrite) {
    // Holding a copy keeps the block being looped over alive and shared. When a dictionary is
    // merged into itself, set() therefore writes to a clone and the loop's iterators stay valid.
    const Dictionary copy = other;
    for (const Entry& e : copy)
        if (overwrite || !has(e.first)) set(e.first, e.second);
}
std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const {
    // Without a block, begin() and end() must come from the same static list, so that they compare
    // equal and a loop ends at once.
    return data ? data->entries.cbegin() : empty_entries().cbegin();
}
std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const {
    return data ? data->entries.cend() : empty_entries().cend();
}
bool Dictionary::operator==(const Dictionary& o) const {
    if (size() != o.size()) return false;
    // Sizes match and keys are unique, so finding this side's entries in the other is enough; no
    // second pass is needed.
    for (const Entry& e : *this) {
        const Variant* v = o.find(e.first);
        if (!v || *v != e.second) return false;
    }
    return true;
}

// ---- Variant

const char* Variant::type_name(Type t) {
    // Indexed by Type, so the names must follow the enum's order. That order must also match the
    // alternatives of `v`, because get_type() casts the variant's index. A new kind has to go in
    // the same place in all three.
    static const char* names[] = {"nil",  "bool",  "int",       "float", "String",     "Vector2",
                                  "Rect2", "Color", "NodePath", "Array", "Dictionary", "Object"};
    return names[t];
}

bool Variant::is_freed_object() const { return is_object() && !ObjectDB::get(std::get<ObjectID>(v)); }

bool Variant::booleanize() const {
    switch (get_type()) {
        case NIL: return false;
        case BOOL: return std::get<bool>(v);
        case INT: return std::get<int64_t>(v) != 0;
        case FLOAT: return std::get<double>(v) != 0.0;
        case STRING: return !std::get<std::string>(v).empty();
        case VECTOR2: return std::get<Vector2>(v) != Vector2();
        case RECT2: return std::get<Rect2>(v) != Rect2();
        // A colour has no value that counts as empty, so even black is true.
        case COLOR: return true;
        case NODE_PATH: return !std::get<NodePath>(v).is_empty();
        case ARRAY: return !std::get<Array>(v).empty();
        case DICTIONARY: return !std::get<Dictionary>(v).empty();
        case OBJECT: return as_object() != nullptr;
    }
    return false;
}

int64_t Variant::as_int() const {
    switch (get_type()) {
        case BOOL: return std::get<bool>(v) ? 1 : 0;
        case INT: return std::get<int64_t>(v);
        case FLOAT: {
            // Held at the ends of the range: casting a double outside it is undefined.
            const double d = std::get<double>(v);
            // NaN would fail both range checks below and reach the cast, so it is caught first.
            if (std::isnan(d)) return 0;
            // 2^63 is one past the largest int64, hence >= here; -2^63 fits exactly, hence < for
            // the lower end.
            if (d >= 0x1p63) return INT64_MAX;
            if (d < -0x1p63) return INT64_MIN;
            return static_cast<int64_t>(d);
        }
        case STRING: {
            try {
                // Reads a leading number and ignores what follows: "12px" gives 12 and "3.9" gives
                // 3. Text with no number, or one out of range, throws and ends as 0.
                return std::stoll(std::get<std::string>(v));
            } catch (...) {
                return 0;
            }
        }
        default: return 0;
    }
}

double Variant::as_float() const {
    switch (get_type()) {
        case BOOL: return std::get<bool>(v) ? 1.0 : 0.0;
        case INT: return static_cast<double>(std::get<int64_t>(v));
        case FLOAT: return std::get<double>(v);
        case STRING: {
            try {
                return std::stod(std::get<std::string>(v));
            } catch (...) {
                return 0.0;
            }
        }
        default: return 0.0;
    }
}

Vector2 Variant::as_vector2() const {
    if (const Vector2* p = std::get_if<Vector2>(&v)) return *p;
    // An array of exactly two numbers also reads as a vector: [3, 4.5] gives (3, 4.5). Another
    // size or a non-number gives (0, 0).
    if (const Array* a = std::get_if<Array>(&v); a && a->size() == 2 && (*a)[0].is_num() && (*a)[1].is_num())
        return {(*a)[0].as_float(), (*a)[1].as_float()};
    return {};
}

Rect2 Variant::as_rect2() const {
    if (const Rect2* r = std::get_if<Rect2>(&v)) return *r;
    return {};
}

Color Variant::as_color() const {
    if (const Color* c = std::get_if<Color>(&v)) return *c;
    if (const std::string* s = std::get_if<std::string>(&v)) return Color::html(*s);
    return {};
}

NodePath Variant::as_node_path() const {
    if (const NodePath* p = std::get_if<NodePath>(&v)) return *p;
    if (const std::string* s = std::get_if<std::string>(&v)) return NodePath(*s);
    return {};
}

Array Variant::as_array() const {
    if (const Array* a = std::get_if<Array>(&v)) return *a;
    return {};
}

Dictionary Variant::as_dictionary() const {
    if (const Dictionary* d = std::get_if<Dictionary>(&v)) return *d;
    return {};
}

ObjectID Variant::as_object_id() const {
    if (const ObjectID* id = std::get_if<ObjectID>(&v)) return *id;
    return {};
}

// The id is looked up on each call, so the same variant can give an object now and nullptr after
// it is freed.
Object* Variant::as_object() const { return ObjectDB::get(as_object_id()); }

namespace {

std::string number_text(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    // Whole values below 1e15 print without a fraction or exponent, so 3.0 gives "3"; the bound
    // also keeps the cast within long long.
    if (d == std::floor(d) && std::abs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
        return buf;
    }
    char buf[40];
    // Fourteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return buf;
}

// Used for elements, keys and values inside containers. Nested containers recurse through
// to_string(), so strings at any depth get their quotes.
std::string quoted_text(const Variant& v) {
    return v.is_string() ? "\"" + *v.get_if<std::string>() + "\"" : v.to_string();
}

}  // namespace

std::string Variant::to_string() const {
    switch (get_type()) {
        case NIL: return "<null>";
        case BOOL: return std::get<bool>(v) ? "true" : "false";
        case INT: return std::to_string(std::get<int64_t>(v));
        case FLOAT: return number_text(std::get<double>(v));
        case STRING: return std::get<std::string>(v);
        case VECTOR2: {
            const Vector2& p = std::get<Vector2>(v);
            return "(" + number_text(p.x) + ", " + number_text(p.y) + ")";
        }
        case RECT2: {
            const Rect2& r = std::get<Rect2>(v);
            return "[P: " + Variant(r.position).to_string() + ", S: " + Variant(r.size).to_string() + "]";
        }
        case COLOR: {
            const Color& c = std::get<Color>(v);
            return "(" + number_text(c.r) + ", " + number_text(c.g) + ", " + number_text(c.b) + ", " +
                   number_text(c.a) + ")";
        }
        case NODE_PATH: return std::get<NodePath>(v).to_string();
        case ARRAY: {
            std::string s = "[";
            bool first = true;
            for (const Variant& e : std::get<Array>(v)) {
                s += (first ? "" : ", ") + quoted_text(e);
                first = false;
            }
            return s + "]";
        }
        case DICTIONARY: {
            const Dictionary& d = std::get<Dictionary>(v);
            if (d.empty()) return "{  }";
            std::string s = "{ ";
            bool first = true;
            for (const auto& [k, val] : d) {
                s += (first ? "" : ", ") + quoted_text(k) + ": " + quoted_text(val);
                first = false;
            }
            return s + " }";
        }
        case OBJECT: {
            const Object* o = as_object();
            // A null id prints just as nil does; an id whose object is gone prints as freed.
            if (!o) return std::get<ObjectID>(v).is_null() ? "<null>" : "<Freed Object>";
            return "<" + o->get_class() + "#" + std::to_string(o->get_instance_id().value) + ">";
        }
    }
    return "";
}

bool Variant::operator==(const Variant& o) const {
    // Two ints compare exactly, as doubles can't tell 2^53 from 2^53 + 1. Mixed numbers compare as
    // doubles, so 1 equals 1.0. A bool is not a number here, so true does not equal 1.
    if (is_num() && o.is_num()) {
        if (get_type() == INT && o.get_type() == INT) return std::get<int64_t>(v) == std::get<int64_t>(o.v);
        return as_float() == o.as_float();
    }
    // Nil equals an object variant whose object is gone, so comparing with nil tests whether the
    // object is still alive.
    if (get_type() == OBJECT && o.get_type() == NIL) return as_object() == nullptr;
    if (get_type() == NIL && o.get_type() == OBJECT) return o.as_object() == nullptr;
    return v == o.v;
}

size_t Variant::hash() const {
    switch (get_type()) {
        case NIL: return 0;
        case BOOL: return std::get<bool>(v) ? 1 : 2;
        case INT: return std::hash<int64_t>()(std::get<int64_t>(v));
        case FLOAT: {
            // 2.0 hashes as the int 2. The 9e18 limit keeps the cast inside int64, whose range
            // ends near 9.22e18.
            const double d = std::get<double>(v);
            // equal ints and floats must share a hash, since they compare equal
            if (d == std::floor(d) && std::abs(d) < 9e18) return std::hash<int64_t>()(static_cast<int64_t>(d));
            return std::hash<double>()(d);
        }
        case STRING: return std::hash<std::string>()(std::get<std::string>(v));
        case VECTOR2: {
            const Vector2& p = std::get<Vector2>(v);
            return std::hash<double>()(p.x) * 31 + std::hash<double>()(p.y);
        }
        case NODE_PATH: return std::hash<std::string>()(std::get<NodePath>(v).to_string());
        case OBJECT: return std::hash<uint64_t>()(std::get<ObjectID>(v).value);
        // Rectangles, colours, arrays and dictionaries get one hash per kind. Keys of one such
        // kind share a bucket and are told apart by ==.
        default: return static_cast<size_t>(get_type()) * 7919;
    }
}

bool variant_less(const Variant& a, const Variant& b) {
    if (a.is_num() && b.is_num()) return a.as_float() < b.as_float();
    if (a.is_string() && b.is_string()) return *a.get_if<std::string>() < *b.get_if<std::string>();
    // Ints and floats share rank 0 so they mix by value, and strings are 1. The rest follow the
    // enum: nil 2, bool 3, Vector2 7.
    const auto rank = [](const Variant& x) { return x.is_num() ? 0 : (x.is_string() ? 1 : 2 + x.get_type()); };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    // Ranks are equal by now, so `b` is of the same kind and its get_if can't be null.
    if (const Vector2* p = a.get_if<Vector2>()) return *p < *b.get_if<Vector2>();
    if (a.get_type() == Variant::BOOL) return !a.booleanize() && b.booleanize();
    return false;
}

Variant interpolate_variant(const Variant& a, const Variant& b, double t) {
    if (a.get_type() == Variant::FLOAT || b.get_type() == Variant::FLOAT) {
        if (a.is_num() && b.is_num()) return lerp(a.as_float(), b.as_float(), t);
    }
    // Two ints stay an int: the blend is done in doubles and rounded, so 1 to 4 at 0.5 is 2.5 and
    // gives 3.
    if (a.get_type() == Variant::INT && b.get_type() == Variant::INT)
        return static_cast<int64_t>(std::llround(lerp(a.as_float(), b.as_float(), t)));
    if (a.get_type() == b.get_type()) {
        if (const Vector2* p = a.get_if<Vector2>()) return p->lerp(*b.get_if<Vector2>(), t);
        if (const Color* c = a.get_if<Color>()) return c->lerp(*b.get_if<Color>(), t);
        if (const Rect2* r = a.get_if<Rect2>()) {
            const Rect2& q = *b.get_if<Rect2>();
            return Rect2(r->position.lerp(q.position, t), r->size.lerp(q.size, t));
        }
    }
    return t >= 1.0 ? b : a;
}

Variant add_variants(const Variant& a, const Variant& b) {
    // Tested before the general number case so that int sums stay ints; with a float on either
    // side the result is a float, as in 1 + 2.5 = 3.5.
    if (a.get_type() == Variant::INT && b.get_type() == Variant::INT) return a.as_int() + b.as_int();
    if (a.is_num() && b.is_num()) return a.as_float() + b.as_float();
    if (a.get_type() == b.get_type()) {
        if (const Vector2* p = a.get_if<Vector2>()) return *p + *b.get_if<Vector2>();
        if (const Color* c = a.get_if<Color>()) return *c + *b.get_if<Color>();
        if (const std::string* s = a.get_if<std::string>()) return *s + *b.get_if<std::string>();
    }
    return b;
}

}  // namespace engine
