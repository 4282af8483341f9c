#pragma once

// What the game's benchmarks share: a scratch profile removed however the run ends, the game's
// res/ beside the build folder, a seeded generator, and a headless tree with the services the
// game's scripts reach by name.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/app_options.h"
#include "engine/core/class_db.h"
#include "engine/core/rng.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"

namespace bench {

class BenchGame {
public:
    /// `name` names the scratch profile's folder.
    explicit BenchGame(const std::string& name) {
        std::string user_dir = (std::filesystem::temp_directory_path() / ("insurrecto-" + name + "-XXXXXX")).string();
        engine::app_options().user_dir = mkdtemp(user_dir.data());
        engine::app_options().headless = true;
        engine::resources::set_root(
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "res").string());
        engine::rng().seed(1);
        tree = std::make_unique<engine::SceneTree>();
        audio_server = std::make_unique<engine::AudioServer>(*tree, true);
        for (auto [service_name, cls] :
             {std::pair{"s", "script/s"}, {"g", "script/g"}, {"audio", "script/audio"}, {"vfx", "script/vfx"}}) {
            auto* service = dynamic_cast<engine::Node*>(engine::ClassDB::create(cls));
            service->set_name(service_name);
            tree->get_root()->add_child(service);
        }
    }
    ~BenchGame() {
        audio_server.reset();
        tree.reset();
        std::error_code ec;
        std::filesystem::remove_all(engine::app_options().user_dir, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    /// Puts `scene` under the root as the current scene.
    void set_scene(engine::Node* scene) {
        tree->get_root()->add_child(scene);
        tree->set_current_scene(scene);
    }

    std::unique_ptr<engine::SceneTree> tree;

private:
    std::unique_ptr<engine::AudioServer> audio_server;
};

}  // namespace bench
