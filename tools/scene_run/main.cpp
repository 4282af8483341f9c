// scene-run: plays one scene headless from a run script and reports what it expected
// (tests/runs/README.md). Exit 0 when every expectation held, 1 when one failed, 2 when the
// script or the command line is bad.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_start.h"
#include "engine/scene/resources.h"
#include "tools/scene_run/scene_runner.h"

namespace {

constexpr int EXIT_BAD = 2;

const char* USAGE =
    "usage: scene-run SCRIPT.json [--user-dir DIR] [--screenshot FILE.png] [--size WxH] [--res DIR]\n"
    "                 [--seed N] [--frames N] [--mobile] [--quiet]";

int bad(const std::string& line) {
    std::cout << "scene-run: " << line << "\n";
    return EXIT_BAD;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine;
    runs::RunSettings settings;
    std::string script_file, res_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option given last, such as a closing "--res", fails this test and ends in the
        // final branch, so nothing is read past the last argument.
        const bool has_value = i + 1 < argc;
        int64_t n = 0;
        if (arg == "--help") {
            std::cout << USAGE << "\n";
            return 0;
        } else if (arg == "--mobile") {
            settings.mobile = true;
        } else if (arg == "--quiet") {
            settings.echo = false;
        } else if (arg == "--user-dir" && has_value) {
            settings.user_dir = argv[++i];
        } else if (arg == "--screenshot" && has_value) {
            settings.screenshot = argv[++i];
        } else if (arg == "--size" && has_value && parse_size(argv[i + 1], settings.width, settings.height)) {
            // The condition has already parsed argv[i + 1], so i moves on only when the size was
            // good. With "--size big" the chain falls through to the error branch, as it does for
            // a bad --seed or --frames.
            ++i;
        } else if (arg == "--res" && has_value) {
            res_dir = argv[++i];
        } else if (arg == "--seed" && has_value && parse_int(argv[i + 1], n)) {
            // A negative seed wraps into the unsigned range: -1 becomes 18446744073709551615.
            settings.seed = static_cast<uint64_t>(n);
            ++i;
        } else if (arg == "--frames" && has_value && parse_int(argv[i + 1], n) && n >= 0) {
            settings.frames = n;
            ++i;
        } else if (arg.rfind("--", 0) != 0 && script_file.empty()) {
            script_file = arg;
        } else {
            // Also reached by a second script name, since script_file is filled by then.
            return bad("bad or unknown option \"" + arg + "\"\n" + USAGE);
        }
    }
    if (script_file.empty()) return bad(std::string("no run script given\n") + USAGE);
    if (res_dir.empty()) res_dir = find_res_beside(argv[0]);
    if (res_dir.empty() || !std::filesystem::is_directory(res_dir))
        return bad("cannot find the res/ folder (give it with --res DIR)");
    // Has to come before load_run_script, which looks up the scene under this root and reports a
    // script whose scene is not there.
    resources::set_root(res_dir);

    std::string fault;
    const auto script = runs::load_run_script(script_file, fault);
    if (!script) return bad(fault);
    // The empty braces pass no per-frame hook; run_script tests the hook before calling it.
    return runs::run_script(*script, settings, std::cout, {}).exit_code();
}
