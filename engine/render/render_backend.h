#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/canvas.h"

namespace engine {

/// One point of a triangle as the canvas submits it (screen pixels, colour may pass 1).
struct CanvasVertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // 0..1 over the texture
};

/// The SDL side of drawing (render/ internals): textures made from pictures, and triangles
/// submitted with brightening past 1 done as additive passes.
class RenderBackend {
public:
    explicit RenderBackend(SDL_Renderer* renderer) : renderer(renderer) {}
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    SDL_Renderer* sdl() const { return renderer; }
    Vector2 view_size{1280, 720};

    /// The texture of a picture (or of its white silhouette), made on first use.
    SDL_Texture* texture_of(const Picture& picture, bool silhouette = false);
    /// Draws triangles; a colour past 1 adds its excess in further additive passes.
    void draw_triangles(const std::vector<CanvasVertex>& vertices, const std::vector<int>& indices,
                        SDL_Texture* texture, BlendMode mode);
    /// Frees the textures of pictures nobody holds any more.
    void release_unused();

private:
    struct Entry {
        std::weak_ptr<const Image> picture;
        SDL_Texture* texture = nullptr;
        SDL_Texture* silhouette = nullptr;
    };
    SDL_Texture* upload(const Image& image);
    static void destroy(Entry& e);

    SDL_Renderer* renderer;
    std::unordered_map<const Image*, Entry> textures;
};

}  // namespace engine
