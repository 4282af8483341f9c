/*
 * Looks up classes by name and their methods, settings and signals along the parent chain. Each
 * ClassInfo fills its tables through its binder on first need, so lookups call ensure_bound() on
 * every class they visit. create() builds an object with the registered factory and then applies
 * the setting defaults.
 */
#include <algorithm>
#include <map>

#include "engine/core/object.h"

namespace engine {

void ClassInfo::ensure_bound() {
    if (bound) return;
    // Set before the binder runs, so a lookup made from inside it does not start the binding
    // again.
    bound = true;
    if (binder) binder(*this);
}

const MethodInfo* ClassInfo::find_method(const std::string& m) {
    // Starts at the class itself, so its own entry hides a parent's of the same name.
    for (ClassInfo* c = this; c; c = c->parent) {
        c->ensure_bound();
        const auto it = c->methods.find(m);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

const SettingInfo* ClassInfo::find_setting(const std::string& s) {
    for (ClassInfo* c = this; c; c = c->parent) {
        c->ensure_bound();
        const auto it = c->settings.find(s);
        if (it != c->settings.end()) return &it->second;
    }
    return nullptr;
}

bool ClassInfo::has_signal(const std::string& s) {
    for (ClassInfo* c = this; c; c = c->parent) {
        c->ensure_bound();
        if (std::find(c->signals.begin(), c->signals.end(), s) != c->signals.end()) return true;
    }
    return false;
}

bool ClassInfo::inherits(const std::string& class_name) {
    for (ClassInfo* c = this; c; c = c->parent)
        if (c->cpp_name == class_name || c->name == class_name) return true;
    return false;
}

namespace detail {
void report_kind(const std::string& where, const char* expected, const Variant& got) {
    // A number refused where an int is expected had the right kind but not a usable value, so the
    // message says so.
    const bool out_of_range = got.is_num() && std::string(expected) == "int";
    console::error(where + " expects " + expected + ", got " + Variant::type_name(got.get_type()) + " (" +
                   got.to_string() + ")" + (out_of_range ? ", out of its range" : ""));
}

void report_enum(const std::string& where, int count, const Variant& got) {
    console::error(where + " expects one of 0 to " + std::to_string(count - 1) + ", got " +
                   Variant::type_name(got.get_type()) + " (" + got.to_string() + ")");
}
}  // namespace detail

namespace ClassDB {

namespace {
std::map<std::string, ClassInfo*>& registry() {
    // Built on the first call, so classes may register during static initialisation in whatever
    // order their files run.
    static std::map<std::string, ClassInfo*> r;
    return r;
}
}  // namespace

// A second registration under the same name replaces the first.
void add(const std::string& name, ClassInfo* info) { registry()[name] = info; }

ClassInfo* get_info(const std::string& name) {
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

bool exists(const std::string& name) { return get_info(name) != nullptr; }

void apply_defaults(Object* obj) {
    std::vector<ClassInfo*> chain;
    for (ClassInfo* c = &obj->get_class_info(); c; c = c->parent) chain.push_back(c);
    // Goes from the root class down, so a subclass default for a shared setting is written last
    // and wins.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->ensure_bound();
        for (const std::string& s : (*it)->setting_order) {
            const SettingInfo& info = (*it)->settings.at(s);
            // A nil default leaves the value from the constructor in place.
            if (!info.default_value.is_nil()) info.set(obj, info.default_value);
        }
    }
}

Object* create(const std::string& name) {
    ClassInfo* info = get_info(name);
    if (!info) {
        console::error("unknown class '" + name + "'");
        return nullptr;
    }
    if (!info->factory) {
        console::error("class '" + name + "' cannot be instanced");
        return nullptr;
    }
    Object* obj = info->factory();
    // Runs after construction, so registered defaults overwrite what the constructor set.
    apply_defaults(obj);
    return obj;
}

bool is_parent_class(const std::string& name, const std::string& parent) {
    ClassInfo* info = get_info(name);
    return info && info->inherits(parent);
}

std::vector<std::string> class_list() {
    std::vector<std::string> names;
    // The map is ordered, so names come out sorted.
    for (const auto& [n, info] : registry()) names.push_back(n);
    return names;
}

}  // namespace ClassDB

}  // namespace engine
