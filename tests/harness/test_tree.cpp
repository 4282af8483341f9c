/*
 * Gives each test its own scene tree and puts the process-wide input, message queue and random
 * numbers into a known state around it. Injected events wait in the input queue until step() runs
 * a frame. SignalRecorder stands apart from the tree and collects the arguments of one signal.
 */
#include "tests/harness/test_tree.h"

#include <cmath>

#include "engine/core/message_queue.h"
#include "engine/core/rng.h"
#include "engine/input/input.h"
#include "engine/scene/packed_scene.h"

namespace engine::testing {

void TestTree::SetUp() {
    // Capture starts first, so that lines printed while the tree is built are kept too.
    capture = std::make_unique<console::Capture>();
    Input::get().reset();
    MessageQueue::get().clear();
    rng().seed(SEED);
    tree_ = std::make_unique<SceneTree>();
}

void TestTree::TearDown() {
    // The tree goes before the queue is cleared, so messages queued by dying nodes do not reach
    // the next test.
    tree_.reset();
    MessageQueue::get().clear();
    Input::get().reset();
    capture.reset();
}

Node* TestTree::scene() {
    if (!scene_) {
        scene_ = new Node();
        scene_->set_name("test_scene");
        root()->add_child(scene_);
        tree_->set_current_scene(scene_);
    }
    return scene_;
}

Node* TestTree::load(const std::string& name) {
    Node* n = instantiate_scene(name);
    if (!n) return nullptr;
    if (n->get_scene_file_path().empty()) n->set_scene_file_path(name);
    root()->add_child(n);
    tree_->set_current_scene(n);
    return n;
}

void TestTree::step(int frames) {
    for (int i = 0; i < frames; ++i) tree_->step(FRAME);
}

// Rounding keeps a quotient such as 29.999 from losing a frame; 0.51 s is 30.6, so 31 frames.
void TestTree::step_seconds(double seconds) { step(static_cast<int>(std::lround(seconds / FRAME))); }

void TestTree::press(const std::string& action) { push(std::make_shared<InputEventAction>(action, true)); }
void TestTree::release(const std::string& action) { push(std::make_shared<InputEventAction>(action, false)); }
void TestTree::push(std::shared_ptr<InputEvent> event) { Input::get().push_event(std::move(event)); }
void TestTree::key(Key k, bool pressed) { push(std::make_shared<InputEventKey>(k, pressed)); }
void TestTree::mouse_button(MouseButton b, bool pressed, Vector2 at) {
    push(std::make_shared<InputEventMouseButton>(b, pressed, at));
}
void TestTree::touch(int index, bool pressed, Vector2 at) {
    push(std::make_shared<InputEventScreenTouch>(index, pressed, at));
}

SignalRecorder::SignalRecorder(Object* emitter, const std::string& signal) : receiver(new Object()) {
    // The callback shares ownership of the list and does not hold `this`.
    auto calls = calls_;
    emitter->connect(signal, Callable(receiver, [calls](const Array& args) { calls->push_back(args); }));
}

SignalRecorder::~SignalRecorder() { delete receiver; }

}  // namespace engine::testing
