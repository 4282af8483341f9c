/*
 * Locates the resource folder, turns a scene name typed by a user into a full one, and brings a
 * scene tree up to its first running scene. Finding the folder and parsing numbers need no setup,
 * but everything that reads the project or its scenes goes through resources, so the root has to
 * be set before those calls. A name resolved by find_scene can be handed straight to start_game,
 * where an empty name means the project's first scene. Failures come back as an empty string,
 * false or nullptr.
 */
#include "app/game_start.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The /proc link gives the real path even when argv0 is a bare name found through PATH; argv0,
// taken against the working directory, is the fallback.
fs::path executable_dir(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return fs::absolute(argv0, ec).parent_path();
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
std::string last_part(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// Letters to change, add or drop to turn one text into the other.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] has already lost to the
        // current row.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The three choices are dropping a letter of a, adding one of b, and changing or
            // keeping one; "cat" to "cart" ends at 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

constexpr size_t CLOSEST_SHOWN = 3;

}  // namespace

std::string find_res_beside(const char* argv0) {
    const fs::path dir = executable_dir(argv0);
    for (const fs::path& candidate : {dir / ".." / "res", dir / "res", fs::current_path() / "res"}) {
        std::error_code ec;
        // Testing for project.json passes over an unrelated folder that happens to be called res.
        if (fs::is_regular_file(candidate / "project.json", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

bool parse_int(const std::string& text, int64_t& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        // stoll stops at the first character it can't use, so "12x" uses 2 of 3 and fails, though
        // out already holds 12.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool parse_size(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    int64_t a = 0, b = 0;
    // Splits at the first x; in "1280x720x2" the second part is "720x2", which parse_int rejects.
    // w and h are written only on success.
    if (x == std::string::npos || !parse_int(text.substr(0, x), a) || !parse_int(text.substr(x + 1), b)) return false;
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

std::string first_scene_of_project() {
    std::ifstream in(resources::path_of("project", ".json"));
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off and comments allowed: a missing or malformed file gives a discarded
    // value, which is no object, so the result is "".
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
    return doc.is_object() ? doc.value("first_scene", std::string()) : std::string();
}

std::string find_scene(const std::string& asked) {
    const std::vector<std::string> scenes = resources::scene_names();
    // The binary search relies on scene_names() being in ascending order.
    if (std::binary_search(scenes.begin(), scenes.end(), asked)) return asked;
    std::vector<std::string> same_end;
    for (const std::string& s : scenes)
        if (last_part(s) == asked) same_end.push_back(s);
    if (same_end.size() == 1) return same_end.front();
    if (same_end.size() > 1) {
        console::error("\"" + asked + "\" is more than one scene: " + listed(same_end));
        return "";
    }
    std::vector<std::string> closest = scenes;
    const auto distance = [&](const std::string& s) {
        // Taking the smaller distance keeps a typo in a short name from being charged for the
        // folder it leaves out.
        return std::min(edit_distance(asked, s), edit_distance(asked, last_part(s)));
    };
    // Stable, so equally distant scenes stay in name order.
    std::stable_sort(closest.begin(), closest.end(),
                     [&](const std::string& a, const std::string& b) { return distance(a) < distance(b); });
    closest.resize(std::min(closest.size(), CLOSEST_SHOWN));
    console::error("no scene \"" + asked + "\" under " + resources::root() + "; the closest: " + listed(closest));
    return "";
}

Node* start_game(SceneTree& tree, const std::string& scene_name) {
    // Has to come first: get_first_scene below depends on the loaded project.
    if (!tree.load_project(resources::path_of("project", ".json"))) return nullptr;
    const std::string name = scene_name.empty() ? tree.get_first_scene() : scene_name;
    if (name.empty()) {
        console::error("no scene to run: the project names no first scene and --scene was not given");
        return nullptr;
    }
    Node* scene = instantiate_scene(name);
    if (!scene) return nullptr;  // the loader printed why
    if (scene->get_scene_file_path().empty()) scene->set_scene_file_path(name);
    tree.get_root()->add_child(scene);
    tree.set_current_scene(scene);
    return scene;
}

}  // namespace engine
