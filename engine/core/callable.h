#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/object_id.h"
#include "engine/core/variant.h"

namespace engine {

/// Something to call later: a method named on an object (`Callable(obj, "method", bound...)`),
/// a function bound to an object's lifetime (`Callable(obj, [](const Array& args) { ... })`), or a
/// free function (`Callable([](const Array&) { ... })`). Bound values follow the call's own
/// arguments. A callable whose object is gone does nothing.
class Callable {
public:
    using Fn = std::function<Variant(const Array&)>;

    Callable() = default;
    template <class... A>
    Callable(const Object* obj, std::string method, A&&... bound)
        : target(object_id_of(obj)), method(std::move(method)), bound{Variant(std::forward<A>(bound))...},
          has_target(true) {}
    template <class F>
        requires std::is_invocable_v<F, const Array&>
    Callable(const Object* obj, F f) : target(object_id_of(obj)), fn(std::make_shared<Fn>(wrap(std::move(f)))),
                                       has_target(true) {}
    template <class F>
        requires std::is_invocable_v<F, const Array&>
    explicit Callable(F f) : fn(std::make_shared<Fn>(wrap(std::move(f)))) {}

    /// Callable and its object (if any) still alive.
    bool is_valid() const;
    bool is_null() const { return !fn && method.empty(); }
    Variant callv(const Array& args) const;
    template <class... A>
    Variant call(A&&... args) const {
        return callv(Array{Variant(std::forward<A>(args))...});
    }
    /// A copy with more bound values appended.
    template <class... A>
    Callable bind(A&&... more) const {
        Callable c = *this;
        (c.bound.push_back(Variant(std::forward<A>(more))), ...);
        return c;
    }
    ObjectID get_object_id() const { return target; }
    Object* get_object() const { return ObjectDB::get(target); }
    const std::string& get_method() const { return method; }
    const Array& get_bound() const { return bound; }
    /// Same object, same method (or the same function) and the same bound values.
    bool operator==(const Callable& o) const {
        return target == o.target && method == o.method && fn == o.fn && bound == o.bound;
    }
    bool operator!=(const Callable& o) const { return !(*this == o); }

private:
    template <class F>
    static Fn wrap(F f) {
        if constexpr (std::is_void_v<std::invoke_result_t<F, const Array&>>)
            return [f = std::move(f)](const Array& a) mutable {
                f(a);
                return Variant();
            };
        else
            return [f = std::move(f)](const Array& a) mutable { return Variant(f(a)); };
    }

    ObjectID target;
    std::string method;
    Array bound;
    std::shared_ptr<Fn> fn;
    bool has_target = false;
};

}  // namespace engine
