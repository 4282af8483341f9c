#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/variant.h"

namespace engine {

/// An enum setting from a scene file: its number, or one of `names` (case-insensitive; the
/// index is the value). Anything else prints one line naming `setting` and gives `fallback`.
int enum_from_variant(const Variant& v, std::initializer_list<const char*> names, int fallback,
                      const std::string& setting);

/// Size flags from a number or a name ("fill", "expand", "expand_fill", "shrink_center", ...).
int size_flags_from_variant(const Variant& v, int fallback, const std::string& setting);

}  // namespace engine
