// Fuzz target: the input map (res/input_map.json) read from any text.

#include <cstdint>
#include <string>

#include "engine/core/console.h"
#include "engine/input/input_map.h"

// Loads arbitrary bytes into the shared input map with console output captured, runs lookups on
// whatever was read, then clears the map so one input does not leak into the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::console::Capture quiet;
    engine::InputMap& map = engine::InputMap::get();
    map.load_text(std::string(reinterpret_cast<const char*>(data), size), "input_map.json");
    for (const std::string& action : map.get_actions()) map.has_action(action);
    map.actions_of_key(engine::Key::A);
    map.actions_of_mouse_button(engine::MouseButton::LEFT);
    map.clear();
    return 0;
}
