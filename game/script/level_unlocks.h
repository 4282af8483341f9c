#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game::level_unlocks {

// Which mission opens which levels. A level key is the base name of a scene under scenes/ and the
// name of that level's node on the level select; a scene is named here by its base name too.

/// One row of the unlock table: the scene whose ending unlocks the keys, the keys in order.
struct Row {
    std::string scene;
    std::vector<std::string> keys;
};

/// Every mission whose ending unlocks levels, with its keys in the order they are unlocked.
const std::vector<Row>& table();

/// The keys the ending of `scene` unlocks, in order; none for a scene that unlocks nothing.
const std::vector<std::string>& keys_of(const std::string& scene);

/// The full unlock of the level select's developer key and of the about screen: every key of
/// the campaign but "training" (already open), "hoof_therapy", "el_polvorin", "night_duty",
/// "unwilling_civilians" and "frontlines", and the only way to "rabid_dog", "manila_bay" and
/// "battle_of_tullahan".
const std::vector<std::string>& full_unlock();

}  // namespace game::level_unlocks
