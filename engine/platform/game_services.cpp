/*
 * Answers as if the plugin were absent: lookups return false or null, and the sign-in check and
 * achievement calls print a console line. Nothing is stored, so calls may come in any order.
 */
#include "engine/platform/game_services.h"

#include "engine/core/console.h"

namespace engine {

bool GameServices::is_available() { return false; }

Object* GameServices::find_plugin(const std::string& name) { return nullptr; }

bool GameServices::is_signed_in() {
    console::print("Game services are not available: no sign-in check.");
    return false;
}

void GameServices::unlock_achievement(const std::string& id) {
    console::print("Game services are not available: achievement \"" + id + "\" not unlocked.");
}

void GameServices::show_achievements() {
    console::print("Game services are not available: no achievements list.");
}

}  // namespace engine
