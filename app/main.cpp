// The game's executable: parses the command line, finds res/, loads the project's services and
// the first scene, and runs the tree in a window or headless (render/ draws it).
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_start.h"
#include "engine/audio/audio_server.h"
#include "engine/core/app_options.h"
#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/render/window_runner.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"

namespace {

using engine::AppOptions;
using engine::parse_int;
using engine::parse_size;

constexpr int EXIT_BAD_USAGE = 2;
constexpr int HELP = -2;  // parse_args: print the help

const char* USAGE =
    "usage: insurrecto [--scene NAME] [--headless] [--frames N] [--seed N] [--user-dir DIR]\n"
    "                  [--res DIR] [--windowed] [--mobile] [--screenshot FILE.png] [--size WxH] [--help]";

// One line per option, as the README's table has them.
const char* OPTIONS[][2] = {
    {"--scene NAME", "start in scene NAME instead of the first scene"},
    {"--headless", "no window and no sound device (sound runs silent on the same clock)"},
    {"--frames N", "stop after N frames (default: run until the game quits)"},
    {"--seed N", "seed the game's random numbers (runs repeat exactly)"},
    {"--user-dir DIR", "keep the profile in DIR instead of $XDG_DATA_HOME/insurrecto (~/.local/share/insurrecto)"},
    {"--res DIR", "the resource tree (found beside the executable by default)"},
    {"--windowed", "a window instead of fullscreen"},
    {"--mobile", "behave as on a phone: the platform reports \"Android\", touch controls show"},
    {"--screenshot FILE.png", "draw off-screen and save the last frame as a PNG"},
    {"--size WxH", "the size of the screenshot or of the window (1280x720 by default)"},
    {"--help", "print this and exit"},
};

// The options, then where scenes live and which comes first (when res/ is found).
void print_help(const std::string& res_dir) {
    std::cout << "usage: insurrecto [options]\n";
    for (const auto& [option, meaning] : OPTIONS) {
        std::string padded = option;
        padded.resize(std::max<size_t>(padded.size() + 1, 23), ' ');
        std::cout << "  " << padded << meaning << "\n";
    }
    if (res_dir.empty()) {
        std::cout << "No res/ folder was found beside the executable: give it with --res DIR.\n";
        return;
    }
    engine::resources::set_root(res_dir);
    std::cout << "Scenes are the .json files under " << res_dir << ", named by their path there without\n"
              << "\".json\" (res/scenes/training_ground.json is scenes/training_ground); a name without its\n"
              << "folder (training_ground) will do when one scene has it. The first scene is "
              << engine::first_scene_of_project() << ".\n";
}

// Returns -1 to go on, or the exit code.
int parse_args(int argc, char** argv, AppOptions& o) {
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        int64_t n = 0;
        if (arg == "--help") {
            help = true;  // after the rest, so that --res given later counts
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--windowed") {
            o.windowed = true;
        } else if (arg == "--mobile") {
            o.mobile = true;
        } else if (arg == "--scene" && value(v)) {
            o.scene = v;
        } else if (arg == "--frames" && value(v) && parse_int(v, n) && n >= 0) {
            o.frames = n;
        } else if (arg == "--seed" && value(v) && parse_int(v, n)) {
            o.has_seed = true;
            o.seed = static_cast<uint64_t>(n);
        } else if (arg == "--user-dir" && value(v)) {
            o.user_dir = v;
        } else if (arg == "--res" && value(v)) {
            o.res_dir = v;
        } else if (arg == "--screenshot" && value(v)) {
            o.screenshot = v;
        } else if (arg == "--size" && value(v) && parse_size(v, o.width, o.height)) {
        } else {
            engine::console::print("insurrecto: bad or unknown option \"" + arg + "\"");
            engine::console::print(USAGE);
            engine::console::print("(--help tells what each option does)");
            return EXIT_BAD_USAGE;
        }
    }
    return help ? HELP : -1;
}

}  // namespace

namespace engine {

/// Runs the game with the options of the command line; returns the exit code.
int run(AppOptions& o, const char* argv0) {
    if (o.res_dir.empty()) o.res_dir = find_res_beside(argv0);
    if (o.res_dir.empty() || !std::filesystem::is_directory(o.res_dir)) {
        console::error("cannot find the res/ folder (give it with --res DIR)");
        return 1;
    }
    resources::set_root(o.res_dir);
    const std::string scene = o.scene.empty() ? "" : find_scene(o.scene);
    if (!o.scene.empty() && scene.empty()) return 1;  // find_scene said why
    if (o.has_seed)
        rng().seed(o.seed);
    else
        rng().randomize();

    SceneTree tree;
    // A screenshot is drawn off-screen, so it needs no display (nor a sound device).
    const bool offscreen = o.headless || !o.screenshot.empty();
    AudioServer audio(tree, offscreen);  // before the services, which may play at once
    if (!start_game(tree, scene)) return 1;
    return offscreen ? run_offscreen(tree, o) : run_windowed(tree, o);
}

}  // namespace engine

int main(int argc, char** argv) {
    AppOptions& options = engine::app_options();
    const int parsed = parse_args(argc, argv, options);
    if (parsed == HELP) {
        print_help(options.res_dir.empty() ? engine::find_res_beside(argv[0]) : options.res_dir);
        return 0;
    }
    if (parsed >= 0) return parsed;
    return engine::run(options, argv[0]);
}
