#pragma once

#include <string>

namespace engine {

class Object;

/// The phones' game-services plugin (sign-in, achievements). No build of ours carries it, so this
/// stand-in reports itself missing and callers take their "plugin not found" path.
class GameServices {
public:
    /// False: the plugin is not present.
    static bool is_available();
    /// The plugin's object of that name; nullptr (no plugin).
    static Object* find_plugin(const std::string& name);
    /// False: nobody is signed in without the plugin. Prints one console line.
    static bool is_signed_in();
    /// Does nothing but print one console line naming the achievement.
    static void unlock_achievement(const std::string& id);
    /// Does nothing but print one console line.
    static void show_achievements();
};

}  // namespace engine
