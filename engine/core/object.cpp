/*
 * Lets callers reach an object's methods, members and signals by name, through the ClassInfo that
 * the virtual get_class_info returns. A failed call, get or set prints an error and gives nil or
 * false. Signals work through Callables: connect stores them per signal, and emit_signalv calls
 * them at once or pushes them to the MessageQueue. Targets are looked up in ObjectDB again at each
 * use, so a freed receiver is noticed instead of called.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/message_queue.h"

namespace engine {

ObjectID object_id_of(const Object* obj) { return obj ? obj->get_instance_id() : ObjectID(); }

// ---- Callable

bool Callable::is_valid() const {
    // has_target tells a callable whose object was freed, which can never become valid again, from
    // one that needs no object.
    if (has_target && !ObjectDB::get(target)) return false;
    return fn || !method.empty();
}

Variant Callable::callv(const Array& args) const {
    if (!is_valid()) return Variant();
    Array all = args;
    // Bound arguments follow the caller's: args (1, 2) with bound (3) reach the target as (1, 2,
    // 3). For a method call, both together must fit its argument count.
    all.append_array(bound);
    if (fn) return (*fn)(all);
    return get_object()->callv(method, all);
}

// ---- Object

ClassInfo& Object::class_info_static() {
    // The null parent ends the class chain that get_member_list walks. The static is built at the
    // first call, so a derived class that asks for this info while building its own finds it
    // ready.
    static ClassInfo info("Object", nullptr, &bind_class_members<Object>, 0, &typeid(Object));
    return info;
}

void Object::bind(Binder<Object>&) {}

REGISTER_CLASS(Object, "Object")

Object::Object() : id(ObjectDB::add(this)) {}
// Runs after the destructors of derived classes, so the id still resolves during those and stops
// resolving here.
Object::~Object() { ObjectDB::remove(id); }

std::string Object::get_class() const { return get_class_info().display_name(); }

bool Object::is_class(const std::string& name) const { return get_class_info().inherits(name); }

Variant Object::callv(const std::string& method, const Array& args) {
    const MethodInfo* m = get_class_info().find_method(method);
    if (!m) {
        console::error(get_class() + " has no method '" + method + "'");
        return Variant();
    }
    // Any count from required to total is accepted. With required 1 and total 3, four arguments
    // print "takes 1 to 3 arguments, got 4" and the method does not run.
    if (args.size() < m->required || args.size() > m->total) {
        const std::string expected = m->required == m->total ? std::to_string(m->total)
                                                             : std::to_string(m->required) + " to " +
                                                                   std::to_string(m->total);
        console::error(get_class() + "." + method + " takes " + expected + " arguments, got " +
                       std::to_string(args.size()));
        return Variant();
    }
    return m->invoke(this, args);
}

bool Object::has_method(const std::string& method) const { return get_class_info().find_method(method) != nullptr; }

void Object::call_deferredv(const std::string& method, const Array& args) {
    // The queue gets a Callable rather than a bare pointer, so flush can test is_valid and drop
    // the call if this object was freed in between.
    MessageQueue::get().push(Callable(this, method), args);
}

namespace {

// "position:x" -> component x of the member "position".
bool split_member(const std::string& member, std::string& base, std::string& rest) {
    // Only the first ':' splits: "modulate:a" gives "modulate" and "a", while "modulate:a:b"
    // leaves "a:b", which matches no component.
    const size_t colon = member.find(':');
    if (colon == std::string::npos) return false;
    base = member.substr(0, colon);
    rest = member.substr(colon + 1);
    return true;
}

// Copies the value into the caller's vec or col and returns a pointer into that copy, so v itself
// stays unchanged. The pointer is good only as long as the caller's variable; null means another
// type or an unknown component.
double* component(Variant& v, const std::string& name, Vector2& vec, Color& col) {
    if (v.get_type() == Variant::VECTOR2) {
        vec = v.as_vector2();
        if (name == "x") return &vec.x;
        if (name == "y") return &vec.y;
    } else if (v.get_type() == Variant::COLOR) {
        col = v.as_color();
        if (name == "r") return &col.r;
        if (name == "g") return &col.g;
        if (name == "b") return &col.b;
        if (name == "a") return &col.a;
    }
    return nullptr;
}

}  // namespace

Variant Object::get(const std::string& member) const {
    std::string base, rest;
    if (split_member(member, base, rest)) {
        Variant whole = get(base);
        Vector2 vec;
        Color col;
        if (double* c = component(whole, rest, vec, col)) return *c;
        console::error(get_class() + " has no member '" + member + "'");
        return Variant();
    }
    const SettingInfo* s = get_class_info().find_setting(member);
    if (!s) {
        console::error(get_class() + " has no member '" + member + "'");
        return Variant();
    }
    return s->get(this);
}

bool Object::set(const std::string& member, const Variant& value) {
    std::string base, rest;
    if (split_member(member, base, rest)) {
        // The whole value is read, changed in a copy and set again through the base member, so the
        // base's own setter sees the change. With position (3, 4), setting "position:x" to 7 fills
        // vec with (3, 4), turns it into (7, 4) and sets "position" to that.
        Variant whole = get(base);
        Vector2 vec;
        Color col;
        double* c = component(whole, rest, vec, col);
        if (!c || !value.is_num()) {
            console::error(get_class() + " has no member '" + member + "'");
            return false;
        }
        *c = value.as_float();
        return set(base, whole.get_type() == Variant::VECTOR2 ? Variant(vec) : Variant(col));
    }
    const SettingInfo* s = get_class_info().find_setting(member);
    if (!s) {
        console::error(get_class() + " has no member '" + member + "'");
        return false;
    }
    return s->set(this, value);
}

bool Object::has_member(const std::string& member) const {
    // Only the part before the first ':' is looked up. Without a ':' the npos makes substr keep
    // the whole name.
    const size_t colon = member.find(':');
    return get_class_info().find_setting(member.substr(0, colon)) != nullptr;
}

std::vector<std::string> Object::get_member_list() const {
    std::vector<ClassInfo*> chain;
    // Collected from the object's class up to the root, then walked backwards to put parents
    // first. A name that a child binds again keeps its parent's place.
    for (ClassInfo* c = &get_class_info(); c; c = c->parent) chain.push_back(c);
    std::vector<std::string> names;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->ensure_bound();
        for (const std::string& s : (*it)->setting_order)
            if (std::find(names.begin(), names.end(), s) == names.end()) names.push_back(s);
    }
    return names;
}

bool Object::has_signal(const std::string& signal) const {
    return get_class_info().has_signal(signal) ||
           std::find(user_signals.begin(), user_signals.end(), signal) != user_signals.end();
}

void Object::add_user_signal(const std::string& signal) {
    // A name that the class declares or the object already has is skipped, so user_signals holds
    // no duplicates.
    if (!has_signal(signal)) user_signals.push_back(signal);
}

// The result points into the signals vector, which connect may grow and so move. Look it up again
// after running a handler instead of keeping it.
Object::SignalConnections* Object::find_connections(const std::string& signal) const {
    for (const SignalConnections& s : signals)
        if (s.signal == signal) return const_cast<SignalConnections*>(&s);
    return nullptr;
}

bool Object::connect(const std::string& signal, const Callable& callable, uint32_t flags) {
    if (!has_signal(signal)) {
        console::error(get_class() + " has no signal '" + signal + "' to connect");
        return false;
    }
    if (callable.is_null()) {
        console::error("cannot connect signal '" + signal + "' of " + get_class() + " to nothing");
        return false;
    }
    if (is_connected(signal, callable)) {
        console::error("signal '" + signal + "' of " + get_class() + " is already connected to '" +
                       callable.get_method() + "'");
        return false;
    }
    // The entry is made at the first connection, which is what lets emit_signal return early while
    // signals is empty. Disconnecting leaves the entry in place with a shorter list.
    SignalConnections* conns = find_connections(signal);
    if (!conns) {
        signals.push_back({signal, {}});
        conns = &signals.back();
    }
    // Shared ownership lets the snapshot of a running emit see the same live flag as this list,
    // and keeps the connection alive there after it is erased here.
    conns->connections.push_back(std::make_shared<Connection>(Connection{callable, flags}));
    return true;
}

void Object::disconnect(const std::string& signal, const Callable& callable) {
    SignalConnections* conns = find_connections(signal);
    if (!conns) return;
    auto& list = conns->connections;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Clearing live as well as erasing matters during an emit: its snapshot still holds the
        // connection and skips it by that flag.
        if ((*it)->live && (*it)->callable == callable) {
            (*it)->live = false;
            list.erase(it);
            return;
        }
    }
}

bool Object::is_connected(const std::string& signal, const Callable& callable) const {
    const SignalConnections* conns = find_connections(signal);
    if (!conns) return false;
    return std::any_of(conns->connections.begin(), conns->connections.end(), [&](const auto& c) {
        // A connection whose receiver is gone does not count, although it stays in the list until
        // the next emit removes it.
        return c->live && c->callable == callable && c->callable.is_valid();
    });
}

std::vector<Callable> Object::get_connections(const std::string& signal) const {
    std::vector<Callable> out;
    if (const SignalConnections* conns = find_connections(signal))
        for (const auto& c : conns->connections)
            if (c->live && c->callable.is_valid()) out.push_back(c->callable);
    return out;
}

// Drops dead receivers, copies the list, then goes through the copy in order. A handler connected
// during the emit is not in the copy and first runs at the next one; a handler disconnected before
// its turn is skipped.
void Object::emit_signalv(const std::string& signal, const Array& args) {
    SignalConnections* conns = find_connections(signal);
    if (!conns) return;
    auto& list = conns->connections;
    // receivers that are gone lose their connections here
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& c) {
                                  if (c->callable.is_valid()) return false;
                                  c->live = false;
                                  return true;
                              }),
               list.end());
    // handlers may connect, disconnect or free things: run from a copy, skipping the dropped
    const std::vector<std::shared_ptr<Connection>> snapshot = list;
    // Copied to the stack because a handler may free the emitter, after which its own id member
    // can't be read. The test after each handler must come before the next round, which may use
    // this object again.
    const ObjectID self = id;
    for (const auto& c : snapshot) {
        if (!c->live) continue;
        // Disconnecting first keeps a handler that emits the same signal again from running twice.
        // A deferred one-shot is likewise gone from the list before its queued call runs.
        if (c->flags & CONNECT_ONE_SHOT) disconnect(signal, c->callable);
        if (c->flags & CONNECT_DEFERRED)
            MessageQueue::get().push(c->callable, args);
        else
            c->callable.callv(args);
        if (!ObjectDB::get(self)) return;  // a handler freed the emitter
    }
}

}  // namespace engine
