/*
 * Translates recursively between nlohmann JSON values and Variants, one call per nesting level.
 * The round trip does not keep every type: vectors and rects come back as arrays, and colours and
 * node paths as strings. A caller that needs the original kind must convert it again.
 */
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

namespace engine {

Variant json_to_variant(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean: return j.get<bool>();
        case nlohmann::json::value_t::number_integer: return j.get<int64_t>();
        case nlohmann::json::value_t::number_unsigned: return static_cast<int64_t>(j.get<uint64_t>());
        case nlohmann::json::value_t::number_float: return j.get<double>();
        case nlohmann::json::value_t::string: return j.get<std::string>();
        case nlohmann::json::value_t::array: {
            Array a;
            for (const auto& e : j) a.push_back(json_to_variant(e));
            return a;
        }
        case nlohmann::json::value_t::object: {
            Dictionary d;
            for (auto it = j.begin(); it != j.end(); ++it) d.set(it.key(), json_to_variant(it.value()));
            return d;
        }
        // Null becomes a nil Variant, as does any other JSON kind not listed above.
        default: return Variant();
    }
}

nlohmann::json variant_to_json(const Variant& v) {
    switch (v.get_type()) {
        case Variant::BOOL: return v.as_bool();
        case Variant::INT: return v.as_int();
        case Variant::FLOAT: return v.as_float();
        case Variant::STRING:
        case Variant::NODE_PATH: return v.to_string();
        case Variant::VECTOR2: return nlohmann::json::array({v.as_vector2().x, v.as_vector2().y});
        case Variant::RECT2: {
            // Flattened to four numbers, position before size.
            const Rect2 r = v.as_rect2();
            return nlohmann::json::array({r.position.x, r.position.y, r.size.x, r.size.y});
        }
        // to_html includes alpha by default, so the text always has eight digits after the '#'.
        case Variant::COLOR: return "#" + v.as_color().to_html();
        case Variant::ARRAY: {
            nlohmann::json a = nlohmann::json::array();
            for (const Variant& e : v.as_array()) a.push_back(variant_to_json(e));
            return a;
        }
        case Variant::DICTIONARY: {
            nlohmann::json o = nlohmann::json::object();
            // JSON keys must be strings, so each key is written as its text. Two keys with the
            // same text share one entry, and the later value wins.
            for (const auto& [k, val] : v.as_dictionary()) o[k.to_string()] = variant_to_json(val);
            return o;
        }
        // Nil and objects end up here and are written as null.
        default: return nullptr;
    }
}

}  // namespace engine
