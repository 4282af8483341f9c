#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/image.h"

namespace engine {

enum HorizontalAlignment { HORIZONTAL_ALIGNMENT_LEFT, HORIZONTAL_ALIGNMENT_CENTER, HORIZONTAL_ALIGNMENT_RIGHT };
enum VerticalAlignment { VERTICAL_ALIGNMENT_TOP, VERTICAL_ALIGNMENT_CENTER, VERTICAL_ALIGNMENT_BOTTOM };

/// How a text is drawn: DejaVu Sans (or Bold) at a pixel size, with an optional outline.
struct TextStyle {
    int font_size = 16;
    bool bold = false;
    Color color{1, 1, 1, 1};
    int outline_size = 0;  // px; 0: none
    Color outline_color{0, 0, 0, 1};
};

/// Text measuring, wrapping and rasterising (SDL2_ttf). Rasterised lines are cached.
namespace text {

/// One laid-out line: the bytes of the text it shows and its width in pixels.
struct Line {
    size_t begin = 0, length = 0;  // byte range in the text
    size_t first_char = 0;         // characters (code points) before the line
    double width = 0;
};

/// Whether the fonts could be opened (a console line says why not, once).
bool available();
/// Width and height of one line of text.
Vector2 measure(const std::string& s, int font_size, bool bold = false);
/// Distance between baselines of consecutive lines.
double line_height(int font_size, bool bold = false);
/// Lines of `s`: broken at newlines and, when `width` > 0, between words so that each fits
/// (a word longer than the width is broken between characters).
std::vector<Line> wrap(const std::string& s, int font_size, bool bold, double width);
/// Size of the wrapped text.
Vector2 measure_wrapped(const std::string& s, int font_size, bool bold, double width);
/// Number of characters (code points) in `s`.
size_t char_count(const std::string& s);
/// The first `chars` characters of `s`.
std::string first_chars(const std::string& s, size_t chars);
/// One line in white on transparency, outlined by `outline` px (0: the glyphs themselves);
/// nullptr for empty text or without fonts. Cached.
std::shared_ptr<const Image> rasterize(const std::string& line, int font_size, bool bold, int outline = 0);

}  // namespace text

}  // namespace engine
