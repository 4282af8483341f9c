/*
 * Holds the constant tables that random looks are drawn from, one entry per affiliation, and gives
 * read-only access to them. Lists used by more than one entry are named first and copied into the
 * table, so editing a named list changes the odds of each affiliation that uses it. Lookup walks
 * the table from the top and returns a pointer into it, which callers may keep because the table
 * does not change while the program runs.
 */
#include "game/components/outfit_tables.h"

namespace game {

namespace {

using List = std::vector<std::string>;

// The named lists must stay above the table: statics of one file are built from top to bottom, and
// the table copies them while it is built. No entry repeats here, so each of the twelve has a
// chance of 1 in 12.
const List COMMON_HAIR = {"flat",  "panot",        "semi",      "long",     "lonwick", "white",
                          "uban",  "whitePartial", "semiCurly", "receding", "combed",  "none"};

// Shared by american and american_white; american_black has its own list, where "none" fills three
// of six places.
const List AMERICAN_HAIR = {"flat", "semi", "vantrel", "none", "uban", "semiCurly"};
const List NATIVE_FEET = {"bakya", "boots", "boots_long", "sandals", "none"};
// "white" stands three times in six entries, so it comes up half the time and each other colour 1
// time in 6.
const List CIVIL_BOTTOMS = {"white", "brown", "gray", "darkGray", "white", "white"};
const List REVOLUTIONARY_TOPS = {"white", "granite", "whiteRoped", "whiteV", "holster", "graniteRoped"};
const List FIELD_HATS = {"buri", "folded", "buntal", "salakot", "straw", "bao", "none"};
const List REGULAR_HATS = {"buri", "folded", "none"};
// Pouch values are strings because they name a picture variant, not an amount to count with.
const List FEW_POUCHES = {"0", "1", "2", "3"};
const List KAWIT_HATS = {"kawit", "kawit_ribbon"};
// The same as NATIVE_FEET but without "none", so neither kawit entry draws it.
const List KAWIT_FEET = {"bakya", "boots", "boots_long", "sandals"};
const List SOME_POUCHES = {"0", "2", "3"};

// Order and contents are the game's: the chances follow from the repeated entries.
const std::vector<AffiliationLook> LOOKS = {
    {"katipunan", {}, {"buri", "buntal", "salakot", "straw", "bao", "none"}, {"0"}, REVOLUTIONARY_TOPS,
     {"white", "red", "gray", "darkGray", "grayBlue", "white", "white"},
     {"bakya", "boots", "boots_long", "sandals", "none", "straw_shoes", "boots_long_brown"}},
    {"civilian", {}, FIELD_HATS, {"0"}, {"white", "granite", "gray", "khaki", "whiteV"}, CIVIL_BOTTOMS, NATIVE_FEET},
    {"militia", {}, FIELD_HATS, FEW_POUCHES, REVOLUTIONARY_TOPS, CIVIL_BOTTOMS, NATIVE_FEET},
    {"makapili", {}, {"bayong"}, {"0"}, {"white", "granite", "gray", "khaki"}, CIVIL_BOTTOMS, NATIVE_FEET},
    {"regular", {}, REGULAR_HATS, FEW_POUCHES, {"kestoval"}, {"kestoval"}, NATIVE_FEET},
    {"early_regular", {}, REGULAR_HATS, FEW_POUCHES, {"lightKestoval"}, {"lightKestoval"}, NATIVE_FEET},
    {"spanish", {"panot", "flat", "bangs", "vantrel", "none"}, {"buri", "straw", "none"},
     {"1_brown", "2_brown", "3_brown"}, {"lightKestoval"}, {"lightKestoval"}, {"boots_long", "boots_long_brown", "shoes"},
     0.8, 1.4},
    {"indigena", {"panot", "flat", "bangs", "none"}, {"buri", "straw", "none"}, {"2_brown", "3_brown"},
     {"lightKestoval"}, {"lightKestoval"}, {"boots_long", "boots", "shoes"}, 0.21, 0.9},
    {"manila", {}, {"buntal", "straw"}, SOME_POUCHES, {"blue"}, {"red", "white"},
     {"bakya", "boots", "boots_long_brown", "shoes", "straw_shoes"}},
    {"kawit", {}, KAWIT_HATS, SOME_POUCHES, {"kestoval", "white"}, {"red"}, KAWIT_FEET},
    {"early_kawit", {}, KAWIT_HATS, SOME_POUCHES, {"lightKestoval", "white"}, {"red"}, KAWIT_FEET},
    {"tiradores", {}, REGULAR_HATS, {"2", "3", "4"}, {"tiradores"}, {"tiradores"}, {"boots", "boots_long"}},
    {"macabebe", {"panot", "long", "lonwick", "long", "lonwick", "none"}, {"none"}, {"0"}, {"kestoval", "white"},
     {"kestoval"}, {"bakya", "sandals", "none"}},
    {"bulacan", {}, {"buri", "folded", "straw", "none"}, FEW_POUCHES, {"lightKestoval"},
     {"yellowGeneral", "lightKestoval", "white"}, {"bakya", "boots", "boots_long", "boots_long_brown", "none"}},
    {"american", AMERICAN_HAIR, {"american"}, {"0"}, {"navyBlue"}, {"khaki"}, {"boots", "boots_long_brown"}, 1.0, 1.4,
     true, 0.21, 0.3},
    {"american_white", AMERICAN_HAIR, {"american"}, {"0"}, {"navyBlue", "navyBlue_variant1", "navyBlue_variant2"},
     {"american"}, {"shoes_brown", "shoes_brown_wrap"}, 1.1, 1.4},
    {"american_black", {"flat", "semi", "none", "semiCurly", "none", "none"}, {"american"}, {"0"}, {"navyBlue"},
     {"khaki"}, {"boots", "boots_long_brown"}, 0.21, 0.5},
};

}  // namespace

// Returns a reference to a static of this file, so do not call it while another file's statics are
// still being built.
const std::vector<std::string>& common_hair_pool() { return COMMON_HAIR; }

// Entries that stop after the foot list keep the struct's default skin range of 0.21 to 1.4. The
// american entry sets everything: half its draws fall in 1.0 to 1.4, the other half in 0.21 to
// 0.3.
const std::vector<AffiliationLook>& affiliation_looks() { return LOOKS; }

// The match is exact and case-sensitive: "early_kawit" does not fall back to "kawit".
const AffiliationLook* affiliation_look(const std::string& affiliation) {
    for (const AffiliationLook& look : LOOKS)
        if (look.affiliation == affiliation) return &look;
    // An empty or unknown name ends up here, so callers must check the result before using it.
    return nullptr;
}

}  // namespace game
