#pragma once

#include <string>

#include "engine/core/variant.h"

namespace game {

/// One release in the patch notes, as the scene file writes it: {"visible", "version", "date",
/// "notes"}; lines of `notes` that begin "- " are list items.
struct PatchEntry {
    bool visible = true;
    std::string version;
    std::string date;
    std::string notes;

    /// The entry a scene file's record describes; missing fields keep their defaults.
    static PatchEntry from(const engine::Variant& record);
};

}  // namespace game
