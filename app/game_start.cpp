#include "app/game_start.h"

#include <filesystem>

#include "engine/core/console.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path executable_dir(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return fs::absolute(argv0, ec).parent_path();
}

}  // namespace

std::string find_res_beside(const char* argv0) {
    const fs::path dir = executable_dir(argv0);
    for (const fs::path& candidate : {dir / ".." / "res", dir / "res", fs::current_path() / "res"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "project.json", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

bool parse_int(const std::string& text, int64_t& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool parse_size(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    int64_t a = 0, b = 0;
    if (x == std::string::npos || !parse_int(text.substr(0, x), a) || !parse_int(text.substr(x + 1), b)) return false;
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

Node* start_game(SceneTree& tree, const std::string& scene_name) {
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
