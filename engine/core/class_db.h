#pragma once

// The class registry: every class's registered name, parent, factory, and the methods, settings
// and signals reachable by name. Included by object.h.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/handle.h"
#include "engine/core/variant.h"

namespace engine {

class Object;

/// A method callable by name: the invoker receives exactly the arguments the caller gave.
struct MethodInfo {
    std::function<Variant(Object*, const Array&)> invoke;
    size_t required = 0;  // arguments without a default
    size_t total = 0;
};

/// A member exposed by name, with its default.
struct SettingInfo {
    std::function<Variant(const Object*)> get;
    std::function<bool(Object*, const Variant&)> set;  // false: wrong kind (already reported)
    Variant default_value;
    Variant::Type type = Variant::NIL;  // NIL: any kind (a Variant member)
};

/// What the registry knows of one class.
struct ClassInfo {
    ClassInfo(const char* cpp_name, ClassInfo* parent, void (*binder)(ClassInfo&), uint32_t declared_handlers = 0,
              const std::type_info* type = nullptr)
        : cpp_name(cpp_name), parent(parent), handlers(declared_handlers | (parent ? parent->handlers : 0)), type(type),
          binder(binder) {}

    std::string name;  // registered name ("elements/item"); empty when not registered
    std::string cpp_name;
    ClassInfo* parent;
    std::function<Object*()> factory;  // empty for abstract classes
    std::unordered_map<std::string, MethodInfo> methods;
    std::unordered_map<std::string, SettingInfo> settings;
    std::vector<std::string> setting_order;
    std::vector<std::string> signals;
    uint32_t handlers = 0;  // the FrameHandler bits this class or a parent overrides
    /// The C++ class the info was made for: an object of another type is of a class written
    /// without GCLASS, which shares its parent's info (and may override what the info does not say).
    const std::type_info* type = nullptr;

    /// The registered name, else the C++ name.
    const std::string& display_name() const { return name.empty() ? cpp_name : name; }
    /// Lookups walk the parents.
    const MethodInfo* find_method(const std::string& m);
    const SettingInfo* find_setting(const std::string& s);
    bool has_signal(const std::string& s);
    bool inherits(const std::string& class_name);
    /// Runs the class's bind() on first use, so a class need not be registered to be bound.
    void ensure_bound();

private:
    void (*binder)(ClassInfo&);
    bool bound = false;
};

/// Conversion of C++ values to and from variants, per bindable type.
template <class T, class Enable = void>
struct VariantCaster;

namespace detail {
/// A kind mismatch line: "<where> expects float, got String"; a number outside an int's range
/// is said to be so.
void report_kind(const std::string& where, const char* expected, const Variant& got);
/// "<where> expects one of 0 to <count - 1>, got ..."
void report_enum(const std::string& where, int count, const Variant& got);

/// Whether a number, cut toward zero, is a value of the whole-number type W (never for NaN).
template <class W>
bool fits_whole(const Variant& v) {
    if (const double* d = v.get_if<double>()) {
        const double whole = std::trunc(*d);
        return whole >= double(std::numeric_limits<W>::min()) && whole < double(std::numeric_limits<W>::max()) + 1.0;
    }
    if (const int64_t* i = v.get_if<int64_t>()) return std::in_range<W>(*i);
    return true;
}
}  // namespace detail

template <>
struct VariantCaster<Variant> {
    static bool from(const Variant& v, Variant& out) { out = v; return true; }
    static Variant to(const Variant& v) { return v; }
    static constexpr Variant::Type type = Variant::NIL;
    static constexpr const char* name = "any";
};
template <>
struct VariantCaster<bool> {
    static bool from(const Variant& v, bool& out) {
        if (v.get_type() != Variant::BOOL && !v.is_num()) return false;
        out = v.booleanize();
        return true;
    }
    static Variant to(bool b) { return b; }
    static constexpr Variant::Type type = Variant::BOOL;
    static constexpr const char* name = "bool";
};
template <class T>
struct VariantCaster<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    using Whole = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    static bool from(const Variant& v, T& out) {
        if (!v.is_num() && v.get_type() != Variant::BOOL) return false;
        if (!detail::fits_whole<Whole>(v)) return false;
        out = static_cast<T>(v.as_int());
        return true;
    }
    static Variant to(T i) { return static_cast<int64_t>(i); }
    static constexpr Variant::Type type = Variant::INT;
    static constexpr const char* name = "int";
};
template <class T>
struct VariantCaster<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool from(const Variant& v, T& out) {
        if (!v.is_num()) return false;
        out = static_cast<T>(v.as_float());
        return true;
    }
    static Variant to(T d) { return static_cast<double>(d); }
    static constexpr Variant::Type type = Variant::FLOAT;
    static constexpr const char* name = "float";
};
template <>
struct VariantCaster<std::string> {
    static bool from(const Variant& v, std::string& out) {
        if (v.get_type() != Variant::STRING && v.get_type() != Variant::NODE_PATH) return false;
        out = v.to_string();
        return true;
    }
    static Variant to(const std::string& s) { return s; }
    static constexpr Variant::Type type = Variant::STRING;
    static constexpr const char* name = "String";
};
template <>
struct VariantCaster<NodePath> {
    static bool from(const Variant& v, NodePath& out) {
        if (v.get_type() != Variant::STRING && v.get_type() != Variant::NODE_PATH) return false;
        out = v.as_node_path();
        return true;
    }
    static Variant to(const NodePath& p) { return p; }
    static constexpr Variant::Type type = Variant::NODE_PATH;
    static constexpr const char* name = "NodePath";
};
template <>
struct VariantCaster<Color> {
    static bool from(const Variant& v, Color& out) {
        if (v.get_type() == Variant::STRING && Color::html_is_valid(v.to_string())) {
            out = v.as_color();
            return true;
        }
        if (v.get_type() != Variant::COLOR) return false;
        out = v.as_color();
        return true;
    }
    static Variant to(const Color& c) { return c; }
    static constexpr Variant::Type type = Variant::COLOR;
    static constexpr const char* name = "Color";
};
/// The kinds that convert only from themselves.
template <class T, Variant::Type K, const char* N>
struct ExactCaster {
    static bool from(const Variant& v, T& out) {
        const T* p = v.get_if<T>();
        if (!p) return false;
        out = *p;
        return true;
    }
    static Variant to(const T& x) { return x; }
    static constexpr Variant::Type type = K;
    static constexpr const char* name = N;
};
namespace detail {
inline constexpr char VECTOR2_NAME[] = "Vector2";
inline constexpr char RECT2_NAME[] = "Rect2";
inline constexpr char ARRAY_NAME[] = "Array";
inline constexpr char DICTIONARY_NAME[] = "Dictionary";
inline constexpr char OBJECT_NAME[] = "Object";
}  // namespace detail
template <>
struct VariantCaster<Vector2> : ExactCaster<Vector2, Variant::VECTOR2, detail::VECTOR2_NAME> {};
template <>
struct VariantCaster<Rect2> : ExactCaster<Rect2, Variant::RECT2, detail::RECT2_NAME> {};
template <>
struct VariantCaster<Array> : ExactCaster<Array, Variant::ARRAY, detail::ARRAY_NAME> {};
template <>
struct VariantCaster<Dictionary> : ExactCaster<Dictionary, Variant::DICTIONARY, detail::DICTIONARY_NAME> {};
/// Object pointers: from an object of the class (or nil, or a freed object: nullptr).
template <class T>
struct VariantCaster<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static bool from(const Variant& v, T*& out) {
        if (v.is_nil() || v.is_freed_object()) {
            out = nullptr;
            return true;
        }
        if (!v.is_object()) return false;
        out = dynamic_cast<T*>(v.as_object());
        return out != nullptr;
    }
    static Variant to(T* p) { return Variant(p); }
    static constexpr Variant::Type type = Variant::OBJECT;
    static constexpr const char* name = detail::OBJECT_NAME;
};
template <class T>
struct VariantCaster<Handle<T>> {
    static bool from(const Variant& v, Handle<T>& out) {
        T* p = nullptr;
        if (!VariantCaster<T*>::from(v, p)) return false;
        out = Handle<T>(p);
        return true;
    }
    static Variant to(const Handle<T>& h) { return Variant(h.get_id()); }
    static constexpr Variant::Type type = Variant::OBJECT;
    static constexpr const char* name = detail::OBJECT_NAME;
};
/// Lists come back as arrays.
template <class T>
struct VariantCaster<std::vector<T>> {
    static bool from(const Variant& v, std::vector<T>& out) {
        const Array* a = v.get_if<Array>();
        if (!a) return false;
        out.clear();
        for (const Variant& e : *a) {
            T x{};
            if (!VariantCaster<T>::from(e, x)) return false;
            out.push_back(std::move(x));
        }
        return true;
    }
    static Variant to(const std::vector<T>& xs) {
        Array a;
        for (const T& x : xs) a.push_back(VariantCaster<T>::to(x));
        return a;
    }
    static constexpr Variant::Type type = Variant::ARRAY;
    static constexpr const char* name = detail::ARRAY_NAME;
};

template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

/// The registry of classes by registered name.
namespace ClassDB {
void add(const std::string& name, ClassInfo* info);
/// A new instance with the settings' defaults applied; nullptr (and a line) for an unknown or
/// abstract class.
Object* create(const std::string& name);
bool exists(const std::string& name);
ClassInfo* get_info(const std::string& name);
/// Whether `name` is `parent` or inherits from it.
bool is_parent_class(const std::string& name, const std::string& parent);
std::vector<std::string> class_list();
/// Sets every setting of `obj` to its default, parents' first.
void apply_defaults(Object* obj);

template <class T>
bool register_class(const char* name) {
    ClassInfo& info = T::class_info_static();
    info.name = name;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory = [] { return static_cast<Object*>(new T()); };
    add(name, &info);
    return true;
}
}  // namespace ClassDB

/// Fills a class's entry: one line per method, setting and signal (see BIND_METHOD and friends).
template <class T>
class Binder {
public:
    using Class = T;
    explicit Binder(ClassInfo& info) : info(info) {}

    /// A method; trailing values are the defaults of the last parameters.
    template <class C, class R, class... P, class... D>
        requires std::is_base_of_v<C, T>
    void method(const std::string& name, R (C::*fn)(P...), D&&... defaults) {
        add_method<R, P...>(name, [fn](T* self, auto&&... a) { return (self->*fn)(a...); },
                            std::forward<D>(defaults)...);
    }
    template <class C, class R, class... P, class... D>
        requires std::is_base_of_v<C, T>
    void method(const std::string& name, R (C::*fn)(P...) const, D&&... defaults) {
        add_method<R, P...>(name, [fn](T* self, auto&&... a) { return (self->*fn)(a...); },
                            std::forward<D>(defaults)...);
    }

    /// A member exposed by name with its default (applied by ClassDB::create).
    template <class C, class M, class D>
        requires std::is_base_of_v<C, T>
    void setting(const std::string& name, M C::*member, D&& def) {
        SettingInfo s;
        s.get = [member](const Object* o) { return VariantCaster<M>::to(static_cast<const T*>(o)->*member); };
        s.set = [member, name](Object* o, const Variant& v) {
            return VariantCaster<M>::from(v, static_cast<T*>(o)->*member) || reject<M>(name, v);
        };
        s.default_value = default_of<M>(std::forward<D>(def));
        s.type = VariantCaster<M>::type;
        add_setting(name, std::move(s));
    }

    /// A setting reached through a getter and a setter.
    template <class G, class S, class D>
    void property(const std::string& name, G getter, S setter, D&& def) {
        using M = Plain<std::invoke_result_t<G, const T*>>;
        SettingInfo s;
        s.get = [getter](const Object* o) { return VariantCaster<M>::to(std::invoke(getter, static_cast<const T*>(o))); };
        s.set = [setter, name](Object* o, const Variant& v) {
            M x{};
            if (!VariantCaster<M>::from(v, x)) return reject<M>(name, v);
            std::invoke(setter, static_cast<T*>(o), x);
            return true;
        };
        s.default_value = default_of<M>(std::forward<D>(def));
        s.type = VariantCaster<M>::type;
        add_setting(name, std::move(s));
    }

    /// An int member holding one of an enum's `count` values (0 to count - 1): no other number
    /// is taken.
    template <class C, class D>
        requires std::is_base_of_v<C, T>
    void enum_setting(const std::string& name, int C::*member, D&& def, int count) {
        setting(name, member, std::forward<D>(def));
        take_only_enum_values(name, count);
    }
    /// The same for a setting reached through a getter and a setter.
    template <class G, class S, class D>
    void enum_property(const std::string& name, G getter, S setter, D&& def, int count) {
        property(name, getter, setter, std::forward<D>(def));
        take_only_enum_values(name, count);
    }

    void signal(const std::string& name) { info.signals.push_back(name); }

private:
    template <class M>
    static bool reject(const std::string& name, const Variant& v) {
        detail::report_kind("setting '" + name + "'", VariantCaster<M>::name, v);
        return false;
    }

    template <class M, class D>
    static Variant default_of(D&& def) {
        if constexpr (std::is_same_v<Plain<D>, Variant>)
            return def;
        else if constexpr (std::is_constructible_v<M, D>)
            return VariantCaster<M>::to(M(std::forward<D>(def)));
        else
            return Variant(std::forward<D>(def));
    }

    void take_only_enum_values(const std::string& name, int count) {
        SettingInfo& s = info.settings[name];
        s.set = [set = std::move(s.set), name, count](Object* o, const Variant& v) {
            if (v.is_num() && (v.as_int() < 0 || v.as_int() >= count)) {
                detail::report_enum("setting '" + name + "'", count, v);
                return false;
            }
            return set(o, v);
        };
    }

    void add_setting(const std::string& name, SettingInfo s) {
        if (!info.settings.count(name)) info.setting_order.push_back(name);
        info.settings[name] = std::move(s);
    }

    template <class R, class... P, class F, class... D>
    void add_method(const std::string& name, F call, D&&... defaults) {
        static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
        MethodInfo m;
        m.total = sizeof...(P);
        m.required = sizeof...(P) - sizeof...(D);
        Array defs{Variant(std::forward<D>(defaults))...};
        m.invoke = [call, defs, name, required = m.required](Object* self, const Array& given) -> Variant {
            Array args = given;
            for (size_t i = args.size(); i < sizeof...(P); ++i) args.push_back(defs[i - required]);
            return invoke_with<R, P...>(static_cast<T*>(self), call, args, name,
                                        std::index_sequence_for<P...>{});
        };
        info.methods[name] = std::move(m);
    }

    template <class R, class... P, class F, size_t... I>
    static Variant invoke_with(T* self, const F& call, const Array& args, const std::string& name,
                               std::index_sequence<I...>) {
        std::tuple<Plain<P>...> values;
        bool ok = true;
        ((ok = ok && convert_arg(args[I], std::get<I>(values), name, I)), ...);
        if (!ok) return Variant();
        if constexpr (std::is_void_v<R>) {
            call(self, std::get<I>(values)...);
            return Variant();
        } else if constexpr (requires(R r) { VariantCaster<Plain<R>>::to(r); }) {
            return VariantCaster<Plain<R>>::to(call(self, std::get<I>(values)...));
        } else {
            call(self, std::get<I>(values)...);  // coroutines and other results with no value
            return Variant();
        }
    }

    template <class A>
    static bool convert_arg(const Variant& v, A& out, const std::string& name, size_t i) {
        if (VariantCaster<A>::from(v, out)) return true;
        detail::report_kind("method '" + name + "' argument " + std::to_string(i + 1), VariantCaster<A>::name, v);
        return false;
    }

    ClassInfo& info;
};

/// Runs T::bind when T declares its own (an inherited bind belongs to the parent).
template <class T>
void bind_class_members(ClassInfo& info) {
    if constexpr (requires { static_cast<void (*)(Binder<T>&)>(&T::bind); }) {
        Binder<T> b(info);
        T::bind(b);
    }
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

/// At namespace scope in the class's .cpp: registers T under NAME ("elements/item", "Node2D").
#define REGISTER_CLASS(T, NAME) \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = \
        ::engine::ClassDB::register_class<T>(NAME);

/// Binds a method by its identifier; trailing values are defaults of the last parameters.
#define BIND_METHOD(b, m, ...) \
    (b).method(#m, &std::remove_reference_t<decltype(b)>::Class::m __VA_OPT__(, ) __VA_ARGS__)
/// Binds a member as a setting with its default.
#define BIND_SETTING(b, m, def) (b).setting(#m, &std::remove_reference_t<decltype(b)>::Class::m, def)
/// Declares a signal.
#define BIND_SIGNAL(b, s) (b).signal(#s)
