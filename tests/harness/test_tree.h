#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene_tree.h"

namespace engine::testing {

/// A fresh headless tree per test: input released, console captured, random numbers seeded.
/// Build a scene in code with add() or load one with load(); step frames; inject input.
class TestTree : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;  // s: one headless frame
    static constexpr uint64_t SEED = 12345;

    void SetUp() override;
    void TearDown() override;

    SceneTree& tree() { return *tree_; }
    Node* root() { return tree_->get_root(); }
    /// The scene built in code (a plain node under the root, made current on first use).
    Node* scene();
    /// Adds `node` under `parent` (the test scene by default) and returns it.
    template <class T>
    T* add(T* node, Node* parent = nullptr) {
        (parent ? parent : scene())->add_child(node);
        return node;
    }
    /// Instances a scene file of res/ as the current scene; nullptr when it does not load.
    Node* load(const std::string& name);
    /// Runs `frames` frames of 1/60 s.
    void step(int frames = 1);
    /// Runs frames for `seconds` (rounded to whole frames).
    void step_seconds(double seconds);

    /// Queues an action press / release, handled by the next frame.
    void press(const std::string& action);
    void release(const std::string& action);
    /// Queues a device event for the next frame.
    void push(std::shared_ptr<InputEvent> event);
    void key(Key k, bool pressed);
    void mouse_button(MouseButton b, bool pressed, Vector2 at);
    void touch(int index, bool pressed, Vector2 at);

    /// Console lines printed since the test began (or the last clear_lines()).
    const std::vector<std::string>& lines() const { return capture->lines(); }
    bool printed(const std::string& line) const { return capture->has(line); }
    bool printed_containing(const std::string& part) const { return capture->contains(part); }
    void clear_lines() { capture->clear(); }

private:
    std::unique_ptr<console::Capture> capture;
    std::unique_ptr<SceneTree> tree_;
    Node* scene_ = nullptr;
};

/// Records every emission of one signal with its arguments.
class SignalRecorder {
public:
    SignalRecorder(Object* emitter, const std::string& signal);
    ~SignalRecorder();
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;

    size_t count() const { return calls_->size(); }
    bool fired() const { return !calls_->empty(); }
    /// The arguments of each emission, in order.
    const std::vector<Array>& calls() const { return *calls_; }
    Array last() const { return calls_->empty() ? Array() : calls_->back(); }
    void clear() { calls_->clear(); }

private:
    std::shared_ptr<std::vector<Array>> calls_ = std::make_shared<std::vector<Array>>();
    Object* receiver;  // owns the connection, so it dies with the recorder
};

}  // namespace engine::testing
