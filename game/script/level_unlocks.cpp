/*
 * Holds the campaign's unlock data as function-local statics, built on first use and returned by
 * reference. A mission's ending looks up its scene with an exact, case-sensitive name match, while
 * the full unlock is a separate list that is not derived from the table.
 */
#include "game/script/level_unlocks.h"

#include <algorithm>

namespace game::level_unlocks {

// A key may stand in several rows: "granary" is opened by both "first_shot" and "el_polvorin".
const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
        {"tutorial", {"hoof_therapy"}},
        {"hoof_therapy", {"fall_of_malolos"}},
        {"briefing", {"awol", "first_shot"}},
        {"first_shot", {"granary", "battle_of_manila_3"}},
        {"fall_of_malolos_2", {"the_church"}},
        {"the_church_3", {"the_land"}},
        {"the_land", {"pugad_lawin"}},
        {"pugad_lawin", {"el_polvorin"}},
        {"el_polvorin", {"granary"}},
        {"16_17", {"unwilling_civilians"}},
        {"awol", {"fort"}},
        {"fort", {"frontlines"}},
        {"mang_colbren", {"night_duty"}},
        {"rabid_dog", {"train_station"}},
        {"train_station", {"rails"}},
        {"rails", {"train_station_ending"}},
        {"train_station_ending", {"reassemble"}},
        {"reassemble", {"rabid_dog_2"}},
    };
    return rows;
}

// For "first_shot" this yields "granary", then "battle_of_manila_3". The first matching row wins,
// so a second row for the same scene would never be read; extra keys belong in the existing row.
const std::vector<std::string>& keys_of(const std::string& scene) {
    // A static empty list lets the miss case return a reference that stays valid after the call.
    static const std::vector<std::string> none;
    const std::vector<Row>& rows = table();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.scene == scene; });
    return row == rows.end() ? none : row->keys;
}

const std::vector<std::string>& full_unlock() {
    static const std::vector<std::string> keys = {
        "awol",        "fort",       "rabid_dog", "train_station",      "rails",
        "train_station_ending",      "reassemble", "rabid_dog_2",       "first_shot",
        "battle_of_manila_3",        "granary",   "manila_bay",         "battle_of_tullahan",
        "the_church",  "the_land",   "fall_of_malolos",                 "pugad_lawin",
    };
    return keys;
}

}  // namespace game::level_unlocks
