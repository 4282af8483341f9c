#include "engine/render/window_runner.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/console.h"
#include "engine/platform/os.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

constexpr double FRAME = 1.0 / 60.0;     // s: the headless frame, and the window's at most
constexpr double MAX_FRAME_TIME = 0.1;   // s: a longer stall counts as this much game time
constexpr const char* TITLE = "Insurrecto";

bool more_frames(const SceneTree& tree, int64_t done, int64_t limit) {
    return !tree.is_quitting() && (limit < 0 || done < limit);
}

}  // namespace

int run_windowed(SceneTree& tree, const AppOptions& options) {
    std::string error;
    auto renderer = Renderer::create_window(TITLE, options.width, options.height, error);
    if (!renderer) {
        console::print("No display available: " + error);
        return 1;
    }
    renderer->attach(&tree);
    // The platform decides on fullscreen (not under --windowed, not on a phone).
    os::set_fullscreen_hook([r = renderer.get()](bool on) { r->set_fullscreen(on); });
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks_per_second = double(SDL_GetPerformanceFrequency());
    for (int64_t frame = 0; more_frames(tree, frame, options.frames); ++frame) {
        if (!renderer->pump_events()) tree.quit(0);
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / ticks_per_second;
        if (dt < FRAME) {  // no vsync (a software window): keep to 60 frames a second
            SDL_Delay(Uint32((FRAME - dt) * 1000.0));
            dt = FRAME;
        }
        last = SDL_GetPerformanceCounter();
        tree.step(std::min(dt, MAX_FRAME_TIME));
    }
    os::set_fullscreen_hook(nullptr);
    return tree.get_exit_code();
}

int run_offscreen(SceneTree& tree, const AppOptions& options) {
    for (int64_t frame = 0; more_frames(tree, frame, options.frames); ++frame) tree.step(FRAME);
    if (!options.screenshot.empty() && !save_screenshot(tree, options.screenshot, options.width, options.height))
        return 1;
    return tree.get_exit_code();
}

// Only the last frame is wanted: drawing it once after the run shows the same tree.
bool save_screenshot(SceneTree& tree, const std::string& file, int width, int height) {
    auto renderer = Renderer::create_offscreen(width, height);
    if (!renderer) return false;
    renderer->draw(tree.get_root());
    return renderer->save_png(file);
}

}  // namespace engine
