/*
 * Keeps one process-wide resource folder, "res" until set_root changes it, and turns resource
 * names into paths under it. set_root stores the new folder before it clears the scene cache and
 * reads the input map, so both steps work with the new folder. path_of just joins strings, while
 * exists tests the name before it looks for the file.
 */
#include "engine/scene/resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/input/input_map.h"
#include "engine/scene/packed_scene.h"

namespace engine::resources {

namespace {

std::string& root_dir() {
    static std::string dir = "res";
    return dir;
}

}  // namespace

void set_root(const std::string& dir) {
    // Trailing slashes go because path_of adds its own: "data//" becomes "data", while a lone "/"
    // stays.
    root_dir() = dir;
    while (root_dir().size() > 1 && root_dir().back() == '/') root_dir().pop_back();
    clear_scene_cache();
    const std::string input_map = path_of("input_map", ".json");
    std::error_code error;
    if (std::filesystem::is_regular_file(input_map, error)) InputMap::get().load_file(input_map);
}

const std::string& root() { return root_dir(); }

std::string path_of(const std::string& name, const std::string& ext) { return root_dir() + "/" + name + ext; }

bool exists(const std::string& name, const std::string& ext) {
    std::error_code error;
    return is_safe_name(name) && std::filesystem::is_regular_file(path_of(name, ext), error);
}

std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    std::error_code error;
    // An error ends the walk, so a missing folder gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root_dir(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() != ".json") continue;
        // <root>/scenes/arena.json becomes "scenes/arena", with forward slashes on every platform.
        const std::string name = std::filesystem::relative(it->path(), root_dir()).replace_extension().generic_string();
        if (name != "project" && name != "input_map") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool is_safe_name(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        // Only a whole part equal to ".." is refused: "a/../b" fails, "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine::resources
