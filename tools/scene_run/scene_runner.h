#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "tools/scene_run/run_script.h"

namespace engine {
class SceneTree;
}

namespace engine::runs {

/// How a run is made, beside its script (the command line of scene-run).
struct RunSettings {
    std::string user_dir;            // the profile's folder; empty: a fresh scratch folder, removed after
    std::string screenshot;          // a PNG of the last frame, when set
    int width = 1280, height = 720;  // of the screenshot
    bool mobile = false;             // as on a phone (so is a script that says so)
    std::optional<uint64_t> seed;    // in place of the script's
    int64_t frames = -1;             // in place of the script's length
    bool echo = true;                // show the game's console lines as they are printed
};

struct RunResult {
    int passed = 0, failed = 0;
    int64_t frame = 0;  // the frame the run ended at
    std::string scene;  // the current scene then
    /// 0 when every expectation held, 1 otherwise.
    int exit_code() const { return failed > 0 ? 1 : 0; }
};

/// Called after each frame with the tree and the number of frames run.
using FrameHook = std::function<void(SceneTree&, int64_t)>;

/// Runs the script from a fresh start of the game (its services, then its scene) headless at 60
/// frames a second, and writes to `out` one line per expectation ("ok ..." or "FAIL ...") and a
/// last line with the counts, the scene and the frame. An ERROR line of the game fails the run
/// unless a "printed" step of the script expects it. The res/ folder must be set.
RunResult run_script(const RunScript& script, const RunSettings& settings, std::ostream& out,
                     const FrameHook& after_frame = {});

}  // namespace engine::runs
