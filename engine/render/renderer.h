#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/scene/tree_server.h"

namespace engine {

class Node;
class SceneTree;

/// Draws the tree at the end of every frame, into a window or, headless, into an off-screen
/// picture (SDL's software renderer, no display needed). The view is always 1280x720 pixels
/// (Viewport), scaled to the output keeping its aspect, with bars where the shapes differ.
class Renderer : public TreeServer {
public:
    ~Renderer() override;

    /// Off-screen, `width` x `height` output pixels; nullptr (with a console line) on failure.
    static std::unique_ptr<Renderer> create_offscreen(int width = 1280, int height = 720);
    /// A resizable window; nullptr and `error` set when there is no display or the window cannot
    /// be made.
    static std::unique_ptr<Renderer> create_window(const std::string& title, int width, int height,
                                                   std::string& error);

    /// Registers with `tree` so that every frame's end draws it (and unregisters when gone).
    void attach(SceneTree* tree);
    void frame_end(double dt) override;
    /// Draws the canvas items under `root` now (and shows them, in a window).
    void draw(Node* root);
    /// The output's pixels as last drawn.
    Image read_pixels() const;
    /// Saves the output as a PNG; false (with a console line) on failure.
    bool save_png(const std::string& path) const;
    Vector2 get_output_size() const;
    bool is_windowed() const;
    /// Hands the window's events to Input; false once the window was asked to close.
    bool pump_events();
    /// Fills the screen with the window (desktop resolution) or gives it back its own size.
    void set_fullscreen(bool on);

    Color clear_color{0.3, 0.3, 0.3, 1.0};

private:
    struct Target;
    explicit Renderer(std::unique_ptr<Target> target);

    std::unique_ptr<Target> target;
    SceneTree* tree = nullptr;
};

}  // namespace engine
