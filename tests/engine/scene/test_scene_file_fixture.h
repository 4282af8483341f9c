#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"

// A res/ folder of its own for a test: scene files written from the test, removed afterwards.
class TempRes {
public:
    TempRes() {
        char pattern[] = "/tmp/scene_file_test_XXXXXX";
        dir = mkdtemp(pattern);
        engine::resources::set_root(dir);
    }
    ~TempRes() {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = engine::resources::path_of(name, ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string file(const std::string& name) const { return engine::resources::path_of(name, ".json"); }

    std::string dir;
};
