#pragma once

#include "engine/core/app_options.h"

namespace engine {

/// The options the platform reads (user_dir, mobile, windowed, headless) are the app's own.
using PlatformOptions = AppOptions;
/// The process's options, as the platform sees them.
inline PlatformOptions& platform_options() { return app_options(); }

}  // namespace engine
