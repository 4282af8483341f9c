#pragma once

// Recording stand-ins for what the player's orders reach: soldiers of three kinds, from one that
// offers little to one that offers every call of the orders, and cannons with and without the
// point operation. Each keeps the calls it was given, in order, as "name(args)".

#include <string>
#include <vector>

#include "engine/scene/node2d.h"

namespace game::testing {

/// Text of a call's arguments: numbers as given, points as (x, y), nodes by name.
inline std::string arg_text(const engine::Variant& v) {
    if (const engine::Vector2* p = v.get_if<engine::Vector2>())
        return "(" + engine::Variant(p->x).to_string() + ", " + engine::Variant(p->y).to_string() + ")";
    if (const auto* node = dynamic_cast<engine::Node*>(v.as_object()))
        return node->get_name();
    return v.to_string();
}

class Recorder : public engine::Node2D {
    GCLASS(Recorder, engine::Node2D)
public:
    std::vector<std::string> calls;

    void record(const std::string& name, std::initializer_list<engine::Variant> args = {}) {
        std::string text = name + "(";
        for (const engine::Variant& a : args)
            text += (text.back() == '(' ? "" : ", ") + arg_text(a);
        calls.push_back(text + ")");
    }
};

/// A soldier with no side of its own: it can run, change state and leave its guard.
class TeamlessSoldier : public Recorder {
    GCLASS(TeamlessSoldier, Recorder)
public:
    void run(double x) { record("run", {x}); }
    void change_state(const std::string& name) { record("change_state", {name}); }
    void change_guard_type(const std::string& type) { record("change_guard_type", {type}); }

    static void bind(engine::Binder<TeamlessSoldier>& b) {
        BIND_METHOD(b, run);
        BIND_METHOD(b, change_state);
        BIND_METHOD(b, change_guard_type);
    }
};

/// A classic soldier: a team, and it fires and aims on order; no guard type, no context, no post.
class ClassicSoldier : public TeamlessSoldier {
    GCLASS(ClassicSoldier, TeamlessSoldier)
public:
    std::string team = "ally";

    void fuego() { record("fuego"); }
    void aim(engine::Vector2 target) { record("aim", {target}); }

    static void bind(engine::Binder<ClassicSoldier>& b) {
        BIND_SETTING(b, team, "ally");
        BIND_METHOD(b, fuego);
        BIND_METHOD(b, aim);
    }
};

/// The dynamic soldier as the orders see it: a guard type, a context and every order's call.
class OrderedSoldier : public ClassicSoldier {
    GCLASS(OrderedSoldier, ClassicSoldier)
public:
    std::string guard_type = "steady";
    std::string context = "guard";

    void change_context(const std::string& c) { record("change_context", {c}); }
    void post(engine::Node* target) { record("post", {target}); }
    void advance(const std::string& direction, double distance) { record("advance", {direction, distance}); }

    static void bind(engine::Binder<OrderedSoldier>& b) {
        BIND_SETTING(b, guard_type, "steady");
        BIND_SETTING(b, context, "guard");
        BIND_METHOD(b, change_context);
        BIND_METHOD(b, post);
        BIND_METHOD(b, advance);
    }
};

/// A field cannon: a team; it fires and takes a wedge.
class CannonDouble : public Recorder {
    GCLASS(CannonDouble, Recorder)
public:
    std::string team = "ally";

    void fuego() { record("fuego"); }
    void wedge(engine::Vector2 at) { record("wedge", {at}); }

    static void bind(engine::Binder<CannonDouble>& b) {
        BIND_SETTING(b, team, "ally");
        BIND_METHOD(b, fuego);
        BIND_METHOD(b, wedge);
    }
};

/// A cannon that can also be pointed, which no cannon of the game can yet.
class PointingCannon : public CannonDouble {
    GCLASS(PointingCannon, CannonDouble)
public:
    void point(engine::Vector2 at) { record("point", {at}); }

    static void bind(engine::Binder<PointingCannon>& b) { BIND_METHOD(b, point); }
};

}  // namespace game::testing
