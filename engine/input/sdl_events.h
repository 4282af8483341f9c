#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/input/input_event.h"

union SDL_Event;

namespace engine {

/// Turns SDL device events into ours for the window to push into Input. Keeps the fingers on the
/// screen so each gets a small index (0 for the first finger down) for as long as it stays down.
class SdlEventTranslator {
public:
    /// Our events for one SDL event (none for events that are not input; a wheel turn gives a
    /// press and a release). Finger positions are scaled from SDL's 0..1 to `window_size`.
    std::vector<std::shared_ptr<InputEvent>> translate(const SDL_Event& e, Vector2 window_size);

private:
    int finger_down(int64_t finger_id);
    int finger_up(int64_t finger_id);
    int finger_of(int64_t finger_id);

    std::map<int64_t, int> finger_indices;
};

}  // namespace engine
