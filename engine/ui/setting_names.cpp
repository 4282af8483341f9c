/*
 * Turns setting values, given as numbers or names, into the integers that controls store. A value
 * that fits neither form prints a warning and yields the caller's fallback, so a bad setting does
 * not stop loading.
 */
#include "engine/ui/setting_names.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/console.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

int enum_from_variant(const Variant& v, std::initializer_list<const char*> names, int fallback,
                      const std::string& setting) {
    if (v.is_num()) {
        const int64_t n = v.as_int();
        // With three names, 0 to 2 pass and 3 falls through to the warning.
        if (n >= 0 && n < static_cast<int64_t>(names.size())) return static_cast<int>(n);
    } else if (v.is_string()) {
        const std::string wanted = lower(v.as_string());
        int index = 0;
        for (const char* name : names) {
            // Only the given value is lowered, so callers must pass their names in lower case.
            if (wanted == name) return index;
            ++index;
        }
    }
    console::warn("setting '" + setting + "': unknown value " + v.to_string());
    return fallback;
}

int size_flags_from_variant(const Variant& v, int fallback, const std::string& setting) {
    static const std::pair<const char*, int> NAMES[] = {
        {"shrink_begin", SIZE_SHRINK_BEGIN}, {"fill", SIZE_FILL}, {"expand", SIZE_EXPAND},
        {"expand_fill", SIZE_EXPAND_FILL}, {"shrink_center", SIZE_SHRINK_CENTER}, {"shrink_end", SIZE_SHRINK_END},
    };
    // Numbers are taken as bits without a range check, which allows combinations that have no
    // name, such as 6 for expand with shrink_center.
    if (v.is_num()) return static_cast<int>(v.as_int());
    if (v.is_string())
        for (const auto& [name, flags] : NAMES)
            if (lower(v.as_string()) == name) return flags;
    console::warn("setting '" + setting + "': unknown size flags " + v.to_string());
    return fallback;
}

}  // namespace engine
