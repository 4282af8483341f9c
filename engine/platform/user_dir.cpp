/*
 * Works out where the user's files live and creates that directory on demand. The path is computed
 * afresh on each call from the options and the environment, so a change to either takes effect at
 * once.
 */
#include "engine/platform/user_dir.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/console.h"
#include "engine/core/app_options.h"

namespace engine::user_dir {

namespace {

constexpr const char* GAME_DIR = "insurrecto";

std::string without_trailing_slash(std::string dir) {
    // "/data//" becomes "/data", but a lone "/" is kept, since an empty string would no longer
    // name the root.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

// XDG asks to ignore a relative $XDG_DATA_HOME.
std::string data_home() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    // With neither variable absolute, the data goes below the working directory.
    return ".";
}

}  // namespace

std::string path() {
    const std::string& chosen = app_options().user_dir;
    // A chosen directory is used as it is; GAME_DIR is added only below the data home.
    if (!chosen.empty())
        return without_trailing_slash(chosen);
    return without_trailing_slash(data_home()) + "/" + GAME_DIR;
}

bool ensure() {
    std::string dir = path();
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec))
        return true;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        console::error("Cannot create the user data directory " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine::user_dir
