#pragma once

#include <memory>

#include "engine/input/input_event.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "tests/harness/test_tree.h"

namespace engine::testing {

/// A tree with a screen layer to put controls on, and pointer gestures made of injected events.
class UiTest : public TestTree {
protected:
    void SetUp() override {
        TestTree::SetUp();
        Viewport::get().reset();
        layer = add(new CanvasLayer());
    }
    void TearDown() override {
        Viewport::get().reset();
        TestTree::TearDown();
    }

    /// Adds `c` at `r` under `parent` (the layer by default).
    template <class T>
    T* put(T* c, const Rect2& r, Node* parent = nullptr) {
        add(c, parent ? parent : layer);
        c->set_rect(r);
        return c;
    }
    void move_to(Vector2 at) {
        push(std::make_shared<InputEventMouseMotion>(at, at - pointer));
        pointer = at;
        step();
    }
    void click(Vector2 at) {
        move_to(at);
        mouse_button(MouseButton::LEFT, true, at);
        mouse_button(MouseButton::LEFT, false, at);
        step();
    }
    /// Press at `from`, move there in a few steps, release.
    void drag(Vector2 from, Vector2 to) {
        move_to(from);
        mouse_button(MouseButton::LEFT, true, from);
        step();
        for (int i = 1; i <= 4; ++i) move_to(from + (to - from) * (i / 4.0));
        mouse_button(MouseButton::LEFT, false, to);
        step();
    }

    CanvasLayer* layer = nullptr;
    Vector2 pointer;
};

}  // namespace engine::testing
