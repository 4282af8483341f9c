#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "tests/harness/test_tree.h"

namespace engine::testing {

/// A headless tree drawn by the off-screen renderer at the view's own size (1280x720), on a
/// black background so that drawn colours read back as they are.
class RenderTest : public TestTree {
protected:
    void SetUp() override {
        TestTree::SetUp();
        Viewport::get().reset();
        renderer = Renderer::create_offscreen(1280, 720);
        ASSERT_TRUE(renderer);
        renderer->clear_color = Color(0, 0, 0, 1);
        renderer->attach(&tree());
    }
    void TearDown() override {
        renderer.reset();
        Viewport::get().reset();
        TestTree::TearDown();
    }

    /// Steps one frame (which draws it) and reads the output back.
    const Image& frame() {
        step();
        pixels = renderer->read_pixels();
        return pixels;
    }
    Color pixel(int x, int y) const { return pixels.get_pixel(x, y); }

    std::unique_ptr<Renderer> renderer;
    Image pixels;
};

/// Colours compared to the precision of 8-bit output.
inline ::testing::AssertionResult near_color(Color actual, Color expected, double tolerance = 2.5 / 255.0) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

}  // namespace engine::testing
