#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// What the command line asked for, where platform, render and audio code can read it.
struct AppOptions {
    std::string scene;         // --scene: empty means the project's first scene
    bool headless = false;     // --headless: no window, no sound device
    int64_t frames = -1;       // --frames: -1 runs until quit
    bool has_seed = false;     // --seed given
    uint64_t seed = 0;
    std::string user_dir;      // --user-dir: where saves go (empty: the platform's default)
    std::string res_dir;       // --res, or found beside the executable
    bool windowed = false;     // --windowed: no fullscreen
    bool mobile = false;       // --mobile: behave as on a phone
    std::string screenshot;    // --screenshot: PNG of the last frame
    int width = 1280, height = 720;  // --size WxH
};

/// The options of this run.
AppOptions& app_options();

}  // namespace engine
