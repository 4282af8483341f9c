/*
 * Registers the marker and exposes its notes, empty by default.
 */
#include "game/elements/guide_marker.h"

namespace game {

REGISTER_CLASS(GuideMarker, "elements/guide_marker")

void GuideMarker::bind(engine::Binder<GuideMarker>& b) { BIND_SETTING(b, notes, ""); }

}  // namespace game
