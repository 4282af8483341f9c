#pragma once

#include <string>

#include "engine/core/app_options.h"

namespace engine {

class SceneTree;

/// Runs `tree` in a window until the game quits, the window closes or `options.frames` have run;
/// returns the exit code. Without a display it prints "No display available: <why>" and
/// returns 1.
int run_windowed(SceneTree& tree, const AppOptions& options);

/// Runs `options.frames` frames headless (until the game quits when negative) and, when
/// `options.screenshot` names a file, saves the last frame there as a PNG of `options.width` x
/// `options.height` drawn by the off-screen renderer. Returns the exit code (1 when the
/// screenshot cannot be saved).
int run_offscreen(SceneTree& tree, const AppOptions& options);

/// Draws the tree as it stands off-screen and saves it as a PNG of `width` x `height`; false
/// (with a console line) when it cannot.
bool save_screenshot(SceneTree& tree, const std::string& file, int width, int height);

}  // namespace engine
