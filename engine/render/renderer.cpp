/*
 * Opens an SDL window or an off-screen surface and draws the scene tree to it. Both factories fill
 * a Target, call set_up_view once the SDL renderer exists, and hand the Target to the private
 * constructor. After attach, frame_end draws from the tree's root: the background first, then the
 * collected items through a Canvas over the RenderBackend. Input takes the other direction, with
 * pump_events passing translated SDL events on to Input.
 */
#include "engine/render/renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/input/sdl_events.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/viewport.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/scene_tree.h"

namespace engine {

namespace {

/// SDL falls back to drivers that draw nowhere when there is no display: a window there would
/// run unseen.
bool shows_a_display(const char* driver) {
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

// Owns the SDL objects of one output, with either `window` or `surface` in use. It may be only
// partly filled, because a factory that fails midway just drops it.
struct Renderer::Target {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen output
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderBackend> backend;
    SdlEventTranslator translator;
    bool video_started = false;

    // The order matters: the backend's textures belong to the renderer, the renderer draws to the
    // surface or window, and the video subsystem has to go last.
    ~Target() {
        backend.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// Sets the 1280x720 view over the output, letterboxed.
    void set_up_view() {
        // SDL scales and centres this view: on a 1920x1200 output the factor is min(1.5, 1.67) =
        // 1.5, so the view covers 1920x1080 with bars of 60 pixels above and below.
        const Vector2 view = Viewport::get().get_size();
        SDL_RenderSetLogicalSize(renderer, int(view.x), int(view.y));
        backend = std::make_unique<RenderBackend>(renderer);
        backend->view_size = view;
    }
};

Renderer::Renderer(std::unique_ptr<Target> t) : target(std::move(t)) {}

Renderer::~Renderer() {
    // The tree may already be gone, so its pointer is only compared until it proves to be the
    // current tree.
    if (tree && SceneTree::current() == tree) tree->remove_server(this);
}

std::unique_ptr<Renderer> Renderer::create_offscreen(int width, int height) {
    auto t = std::make_unique<Target>();
    // A zero or negative size is raised to one pixel.
    t->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (t->surface) t->renderer = SDL_CreateSoftwareRenderer(t->surface);
    if (!t->renderer) {
        console::error(std::string("cannot make the off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    t->set_up_view();
    return std::unique_ptr<Renderer>(new Renderer(std::move(t)));
}

std::unique_ptr<Renderer> Renderer::create_window(const std::string& title, int width, int height,
                                                  std::string& error) {
    auto t = std::make_unique<Target>();
    // Used only to word the error when video cannot start.
    const bool display_named = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // Without a named display, Wayland's client library only complains; try the others.
    if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        if (!display_named) error = "DISPLAY and WAYLAND_DISPLAY are not set (" + error + ")";
        return nullptr;
    }
    // Set only after a successful start, so ~Target does not quit a subsystem that was not started
    // here.
    t->video_started = true;
    if (!shows_a_display(SDL_GetCurrentVideoDriver())) {
        error = std::string("the video driver ") + SDL_GetCurrentVideoDriver() + " shows nothing";
        return nullptr;
    }
    t->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE);
    if (t->window) t->renderer = SDL_CreateRenderer(t->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Second choice when no accelerated renderer can be made; it does not ask for vsync.
    if (t->window && !t->renderer) t->renderer = SDL_CreateRenderer(t->window, -1, SDL_RENDERER_SOFTWARE);
    if (!t->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    t->set_up_view();
    return std::unique_ptr<Renderer>(new Renderer(std::move(t)));
}

void Renderer::attach(SceneTree* t) {
    tree = t;
    tree->add_server(this);
}

void Renderer::frame_end(double) {
    if (tree) draw(tree->get_root());
}

void Renderer::draw(Node* root) {
    SDL_Renderer* r = target->renderer;
    // Without blending, the clear and the fill replace the last frame's pixels.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);  // the bars around the view
    const Vector2 view = Viewport::get().get_size();
    const SDL_Rect whole{0, 0, int(view.x), int(view.y)};
    SDL_SetRenderDrawColor(r, Uint8(clear_color.r * 255), Uint8(clear_color.g * 255), Uint8(clear_color.b * 255), 255);
    SDL_RenderFillRect(r, &whole);
    Canvas canvas(*target->backend);
    for (const DrawItem& d : collect_draw_items(root)) {
        // The item's transform and tint have to be in place before its _draw submits anything.
        canvas.begin_item(d.to_screen, d.modulate);
        d.item->_draw(canvas);
        d.item->clear_redraw();
    }
    // Done once per draw, so textures of pictures dropped since the last one do not pile up.
    target->backend->release_unused();
    // Off-screen there is nothing to present: the pixels stay in the surface, where read_pixels
    // gets them.
    if (target->window) SDL_RenderPresent(r);
}

Image Renderer::read_pixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target->renderer, &w, &h);
    Image image(w, h);
    // Read past the logical size: the whole output, bars included.
    SDL_RenderSetLogicalSize(target->renderer, 0, 0);
    SDL_RenderSetViewport(target->renderer, nullptr);
    SDL_RenderReadPixels(target->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch());
    const Vector2 view = Viewport::get().get_size();
    // Puts the view scaling back, as the next draw gives its positions in view pixels.
    SDL_RenderSetLogicalSize(target->renderer, int(view.x), int(view.y));
    return image;
}

bool Renderer::save_png(const std::string& path) const { return read_pixels().save_png(path); }

// Counts real output pixels, which differ from the view size when the output is not 1280x720.
Vector2 Renderer::get_output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target->renderer, &w, &h);
    return {double(w), double(h)};
}

bool Renderer::is_windowed() const { return target->window != nullptr; }

void Renderer::set_fullscreen(bool on) {
    if (target->window) SDL_SetWindowFullscreen(target->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Renderer::pump_events() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A close request does not end the loop: the queue is still drained and the remaining
        // events reach Input.
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
        for (auto& event : target->translator.translate(e, Viewport::get().get_size())) Input::get().push_event(event);
    }
    return open;
}

}  // namespace engine
