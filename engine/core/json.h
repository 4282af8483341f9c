#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/variant.h"

namespace engine {

/// JSON to variants: objects become dictionaries (in file order), lists arrays, whole numbers ints.
Variant json_to_variant(const nlohmann::json& j);
/// Variants to JSON: vectors become [x, y], colours "#rrggbbaa", objects null.
nlohmann::json variant_to_json(const Variant& v);

}  // namespace engine
