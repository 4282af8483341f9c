#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/callable.h"
#include "engine/core/handle.h"
#include "engine/core/object_id.h"
#include "engine/core/variant.h"

namespace engine {

struct ClassInfo;
template <class T>
class Binder;

/// Connection flags.
enum ConnectFlags : uint32_t {
    CONNECT_DEFERRED = 1,  // the handler runs with the deferred calls
    CONNECT_ONE_SHOT = 4,  // disconnected before its first call
};

/// The frame handlers of a node kind (`_process`, `_physics_process`, scene/node.h) that a class
/// overrides: the tree's walks visit only the nodes whose class overrides the handler.
enum FrameHandler : uint32_t { PROCESS_HANDLER = 1, PHYSICS_PROCESS_HANDLER = 2 };

template <class C>
constexpr bool has_process_handler = requires { &C::_process; };
template <class C>
constexpr bool has_physics_process_handler = requires { &C::_physics_process; };

/// The frame handlers class T overrides over those its registered parent P already had.
/// Evaluated in T's own scope (so a handler T declares private counts); generic, so that a class
/// without handlers never names them. A member pointer's type names the class that declares the
/// handler: T's own, or a class between T and P, differs from P's.
#define ENGINE_DECLARED_HANDLERS(T, P)                                                                 \
    [](auto* self) {                                                                                  \
        using C = std::remove_pointer_t<decltype(self)>;                                              \
        using B = std::conditional_t<sizeof(C*) != 0, P, C>; /* P, dependent: named only if used */  \
        uint32_t bits = 0;                                                                            \
        if constexpr (::engine::has_process_handler<P>)                                               \
            if constexpr (!std::is_same_v<decltype(&C::_process), decltype(&B::_process)>)            \
                bits |= ::engine::PROCESS_HANDLER;                                                    \
        if constexpr (::engine::has_physics_process_handler<P>)                                       \
            if constexpr (!std::is_same_v<decltype(&C::_physics_process), decltype(&B::_physics_process)>) \
                bits |= ::engine::PHYSICS_PROCESS_HANDLER;                                            \
        return bits;                                                                                  \
    }(static_cast<T*>(nullptr))

/// Inside a class body: names the class and its parent for the class registry.
#define GCLASS(T, P)                                                                                  \
public:                                                                                               \
    using Super = P;                                                                                  \
    static ::engine::ClassInfo& class_info_static() {                                                 \
        static ::engine::ClassInfo info(#T, &P::class_info_static(), &::engine::bind_class_members<T>, \
                                        ENGINE_DECLARED_HANDLERS(T, P), &typeid(T));                  \
        return info;                                                                                  \
    }                                                                                                 \
    ::engine::ClassInfo& get_class_info() const override { return class_info_static(); }             \
                                                                                                      \
public:

/// The root of every engine and game class: an id, methods, settings and signals by name.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static ClassInfo& class_info_static();
    virtual ClassInfo& get_class_info() const { return class_info_static(); }
    static void bind(Binder<Object>& b);

    ObjectID get_instance_id() const { return id; }
    /// The registered name ("elements/item"), else the C++ class name.
    std::string get_class() const;
    /// True for this class and its parents, by registered or C++ name.
    bool is_class(const std::string& name) const;

    /// Calls a bound method by name; unknown name or wrong argument count: one line, nil.
    template <class... A>
    Variant call(const std::string& method, A&&... args) {
        return callv(method, Array{Variant(std::forward<A>(args))...});
    }
    Variant callv(const std::string& method, const Array& args);
    bool has_method(const std::string& method) const;
    /// Schedules the call for the end of the frame (dropped if this object is gone by then).
    template <class... A>
    void call_deferred(const std::string& method, A&&... args) {
        call_deferredv(method, Array{Variant(std::forward<A>(args))...});
    }
    void call_deferredv(const std::string& method, const Array& args);

    /// A setting by name; "member:x" reaches a component of a vector or colour.
    Variant get(const std::string& member) const;
    /// Sets a setting by name with kind conversion (int and float mix); a wrong kind prints a
    /// line and keeps the value. Returns whether it was set.
    bool set(const std::string& member, const Variant& value);
    bool has_member(const std::string& member) const;
    /// Names of every setting, parents' first, in binding order.
    std::vector<std::string> get_member_list() const;

    bool has_signal(const std::string& signal) const;
    void add_user_signal(const std::string& signal);
    /// Connects a declared signal; connecting the same callable twice is refused with a line.
    bool connect(const std::string& signal, const Callable& callable, uint32_t flags = 0);
    void disconnect(const std::string& signal, const Callable& callable);
    bool is_connected(const std::string& signal, const Callable& callable) const;
    /// Callables connected to the signal whose receivers are still alive.
    std::vector<Callable> get_connections(const std::string& signal) const;
    /// Calls the handlers in connection order (deferred ones are queued); an undeclared name
    /// does nothing.
    template <class... A>
    void emit_signal(std::string_view signal, A&&... args) {
        // Most objects have nothing connected: spare them building the name and the arguments.
        if (signals.empty()) return;
        emit_signalv(std::string(signal), Array{Variant(std::forward<A>(args))...});
    }
    void emit_signalv(const std::string& signal, const Array& args);

    void set_meta(const std::string& name, const Variant& value) { meta.set(name, value); }
    Variant get_meta(const std::string& name, const Variant& def = Variant()) const {
        const Variant* v = meta.find(name);
        return v ? *v : def;
    }
    bool has_meta(const std::string& name) const { return meta.has(name); }
    void remove_meta(const std::string& name) { meta.erase(name); }

private:
    struct Connection {
        Callable callable;
        uint32_t flags = 0;
        bool live = true;
    };
    struct SignalConnections {
        std::string signal;
        std::vector<std::shared_ptr<Connection>> connections;
    };
    SignalConnections* find_connections(const std::string& signal) const;

    ObjectID id;
    std::vector<SignalConnections> signals;
    std::vector<std::string> user_signals;
    Dictionary meta;
};

}  // namespace engine

#include "engine/core/class_db.h"
