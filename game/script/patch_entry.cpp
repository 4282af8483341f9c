/*
 * Reads one patch note from a scene record; anything but a dictionary gives the default entry,
 * which is visible and has empty texts.
 */
#include "game/script/patch_entry.h"

namespace game {

PatchEntry PatchEntry::from(const engine::Variant& record) {
    PatchEntry entry;
    if (record.get_type() != engine::Variant::DICTIONARY)
        return entry;
    const engine::Dictionary fields = record.as_dictionary();
    entry.visible = fields.get("visible", true);
    entry.version = fields.get("version", std::string());
    entry.date = fields.get("date", std::string());
    entry.notes = fields.get("notes", std::string());
    return entry;
}

}  // namespace game
