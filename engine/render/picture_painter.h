#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/image.h"

namespace engine {

/// Simple filled shapes on an Image, for the pictures the game draws from their names.
class PicturePainter {
public:
    explicit PicturePainter(Image& target) : image(target) {}

    void fill(Color c);
    void rect(double x, double y, double w, double h, Color c);
    void ellipse(double cx, double cy, double rx, double ry, Color c);
    /// Any simple or self-crossing outline, filled by the even-odd rule.
    void polygon(const std::vector<Vector2>& points, Color c);
    /// A thick segment with square ends.
    void line(Vector2 a, Vector2 b, double width, Color c);
    /// Vertical stripes of `c` every `period` pixels over the pixels that are already drawn.
    void stripes(double period, double width, Color c);
    /// A ring of `c` just inside the drawn shape's border, so parts read apart from each other.
    void border(Color c);
    /// A radial fade from `c` at the centre to transparent at `radius` (in pixels).
    void soft_disc(double cx, double cy, double radius, Color c, double softness);

    int width() const { return image.get_width(); }
    int height() const { return image.get_height(); }

private:
    Image& image;
};

}  // namespace engine
