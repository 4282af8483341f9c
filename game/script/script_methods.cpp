#include "game/script/script_methods.h"

namespace game {

namespace {

bool is_script_class(const engine::ClassInfo& info) { return info.name.find('/') != std::string::npos; }

bool registers(engine::ClassInfo& info, const std::string& method) {
    info.ensure_bound();
    return info.methods.count(method) > 0;
}

}  // namespace

bool is_script_method(const std::string& method) {
    for (const std::string& name : engine::ClassDB::class_list()) {
        engine::ClassInfo* info = engine::ClassDB::get_info(name);
        if (info && is_script_class(*info) && registers(*info, method))
            return true;
    }
    return false;
}

bool offers_script_method(const engine::Object& receiver, const std::string& method) {
    // The nearest class that registers the name decides: a script's own registration wins over
    // the engine's beneath it.
    for (engine::ClassInfo* info = &receiver.get_class_info(); info; info = info->parent)
        if (registers(*info, method))
            return is_script_class(*info);
    return false;
}

}  // namespace game
