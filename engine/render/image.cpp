/*
 * Holds pictures as tightly packed RGBA bytes and moves them to and from PNG files through SDL
 * surfaces. Loading goes through from_surface, which brings any pixel format to the one layout the
 * rest of the code indexes. Pixel access converts between bytes and colours from 0 to 1, and
 * blending is built on get_pixel and set_pixel.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"

namespace engine {

namespace {

uint8_t to_byte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

// The size is taken from the clamped members, not the parameters, so a negative width gives an
// empty picture. This relies on pixels being declared after width and height.
Image::Image(int width, int height)
    : width(std::max(width, 0)), height(std::max(height, 0)), pixels(size_t(this->width) * this->height * 4, 0) {}

std::shared_ptr<Image> Image::load_png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        console::error("cannot load picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto image = from_surface(loaded);
    SDL_FreeSurface(loaded);
    if (!image) console::error("cannot convert picture " + path + ": " + SDL_GetError());
    return image;
}

std::shared_ptr<Image> Image::from_surface(SDL_Surface* surface) {
    // The conversion makes a new surface, which is freed below; the one passed in stays with the
    // caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may include padding, while the image
    // has none.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, image->pitch(),
                    image->data() + y * image->pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::save_png(const std::string& path) const {
    // The surface borrows the image's bytes instead of copying them, so freeing it leaves them
    // alone. The const_cast is there only because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(data()), width, height, 32,
                                                              pitch(), SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) console::error("cannot save picture " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

Color Image::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

void Image::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

void Image::blend_pixel(int x, int y, Color c) {
    if (c.a <= 0) return;
    const Color under = get_pixel(x, y);
    // Resulting opacity: half-opaque red over opaque blue gives 0.5 + 1 * 0.5 = 1 and a red of
    // 0.5. Over a transparent pixel the division by a keeps the top colour undimmed.
    const double a = c.a + under.a * (1 - c.a);
    if (a <= 0) return;
    auto mix = [&](double top, double bottom) { return (top * c.a + bottom * under.a * (1 - c.a)) / a; };
    set_pixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a});
}

bool Image::has_visible_pixels() const {
    // Starts at 3 and steps by 4 to visit the alpha bytes only.
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i]) return true;
    return false;
}

Image Image::silhouette() const {
    Image out(width, height);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;
        out.pixels[i + 3] = pixels[i + 3];
    }
    return out;
}

}  // namespace engine
