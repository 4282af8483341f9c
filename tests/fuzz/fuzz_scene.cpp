// Fuzz target: a scene file. Any text is parsed as a scene of res/ (it may instance the real
// scenes); a scene that loads is instanced as the current scene and runs a few frames.

#include <cstdint>
#include <string>

#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "engine/core/rng.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"

namespace {

constexpr int FRAMES = 3;
constexpr double FRAME = 1.0 / 60.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool res_set = [] {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        return true;
    }();
    (void)res_set;
    engine::console::Capture quiet;
    engine::Input::get().reset();
    engine::MessageQueue::get().clear();
    engine::rng().seed(1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::PackedScene> scene = engine::load_scene_text("fuzz/input", text, "fuzz/input.json");
    if (!scene) return 0;
    engine::SceneTree tree;
    engine::Node* node = scene->instantiate();
    if (!node) return 0;
    tree.get_root()->add_child(node);
    tree.set_current_scene(node);
    for (int i = 0; i < FRAMES; ++i) tree.step(FRAME);
    return 0;
}
