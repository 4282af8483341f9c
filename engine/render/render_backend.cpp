/*
 * Turns pictures into SDL textures and submits triangles to an SDL renderer. Textures are cached
 * by picture address, beside a weak reference that tells when the picture has gone; release_unused
 * then drops them. The SDL renderer is borrowed and must outlive this object, since the destructor
 * destroys textures made with it.
 */
#include "engine/render/render_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int MAX_BRIGHTEN_PASSES = 4;  // a colour of up to 5 is drawn exactly; beyond, it saturates

Uint8 channel(double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

SDL_BlendMode sdl_blend(BlendMode mode) { return mode == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

RenderBackend::~RenderBackend() {
    for (auto& [key, entry] : textures) destroy(entry);
}

void RenderBackend::destroy(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    e.texture = e.silhouette = nullptr;
}

SDL_Texture* RenderBackend::upload(const Image& image) {
    if (image.is_empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.get_width(), image.get_height());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.data(), image.pitch());
    return t;
}

SDL_Texture* RenderBackend::texture_of(const Picture& picture, bool silhouette) {
    if (!picture) return nullptr;
    Entry& e = textures[picture.get()];
    // A fresh entry's weak reference is empty, so it fails this test too and gets filled in.
    // Without the test, a reused address would show the old picture.
    if (e.picture.lock() != picture) {  // a new picture where a freed one lived
        destroy(e);
        e.picture = picture;
    }
    SDL_Texture*& slot = silhouette ? e.silhouette : e.texture;
    // A failed upload leaves the slot null, so the next call tries again.
    if (!slot) slot = silhouette ? upload(picture->silhouette()) : upload(*picture);
    return slot;
}

void RenderBackend::release_unused() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.picture.expired()) {
            destroy(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderBackend::draw_triangles(const std::vector<CanvasVertex>& vertices, const std::vector<int>& indices,
                                   SDL_Texture* texture, BlendMode mode) {
    if (vertices.empty() || indices.empty()) return;
    std::vector<SDL_Vertex> out(vertices.size());
    // Pass n draws what is left of each channel after n earlier passes: red 2.5 goes out as 1, 1
    // and 0.5, then pass 3 finds nothing and stops.
    for (int pass = 0; pass <= MAX_BRIGHTEN_PASSES; ++pass) {
        bool any = false;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const CanvasVertex& v = vertices[i];
            const Color c(v.color.r - pass, v.color.g - pass, v.color.b - pass, v.color.a);
            // Pass 0 counts whatever the colours are, so black triangles are drawn too.
            any = any || c.r > 0 || c.g > 0 || c.b > 0 || pass == 0;
            out[i].position = {float(v.position.x), float(v.position.y)};
            out[i].color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
            out[i].tex_coord = {float(v.uv.x), float(v.uv.y)};
        }
        if (!any) break;
        // Only the first pass uses the caller's mode; with BLEND, later passes would cover the
        // earlier light rather than add to it.
        const SDL_BlendMode blend = sdl_blend(pass == 0 ? mode : BlendMode::ADD);
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_RenderGeometry(renderer, texture, out.data(), int(out.size()), indices.data(), int(indices.size()));
    }
}

}  // namespace engine
