#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"

struct SDL_Surface;

namespace engine {

/// A picture in memory: 8-bit RGBA pixels, rows top to bottom. What files and the picture
/// generator produce and what screenshots read back; the renderer uploads it as a texture.
class Image {
public:
    Image() = default;
    /// Fully transparent.
    Image(int width, int height);

    /// A PNG file, or nullptr (with a console line naming the file).
    static std::shared_ptr<Image> load_png(const std::string& path);
    /// A copy of an SDL surface of any pixel format (render/ internals), nullptr when it fails.
    static std::shared_ptr<Image> from_surface(SDL_Surface* surface);
    /// Writes a PNG; false (with a console line) when it cannot.
    bool save_png(const std::string& path) const;

    int get_width() const { return width; }
    int get_height() const { return height; }
    Vector2 get_size() const { return {double(width), double(height)}; }
    bool is_empty() const { return width == 0 || height == 0; }

    /// The pixel at (x, y); transparent black outside the picture.
    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    /// Paints `c` over the pixel with ordinary alpha blending.
    void blend_pixel(int x, int y, Color c);
    /// Whether any pixel has some opacity.
    bool has_visible_pixels() const;
    /// White where this picture has colour, with the same opacity: what outlines and flashes draw.
    Image silhouette() const;

    const uint8_t* data() const { return pixels.data(); }
    uint8_t* data() { return pixels.data(); }
    int pitch() const { return width * 4; }
    bool operator==(const Image& o) const { return width == o.width && height == o.height && pixels == o.pixels; }

private:
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine
