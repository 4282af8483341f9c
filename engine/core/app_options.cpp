/*
 * Holds the one set of options, created on first use.
 */
#include "engine/core/app_options.h"

namespace engine {

AppOptions& app_options() {
    static AppOptions options;
    return options;
}

}  // namespace engine
