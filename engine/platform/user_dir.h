#pragma once

#include <string>

namespace engine::user_dir {

/// The per-user data directory: --user-dir, else $XDG_DATA_HOME/insurrecto, else
/// ~/.local/share/insurrecto. No trailing slash.
std::string path();
/// Creates the directory (and its parents) when missing; false with one console line on failure.
bool ensure();

}  // namespace engine::user_dir
