/*
 * Measures, wraps and rasterises UTF-8 text with SDL_ttf. Whatever needs glyph sizes or pixels
 * goes through font, which starts the library on first use and keeps opened fonts in the one Fonts
 * object, next to the rasterised lines. Wrapping works on byte ranges and fills in the character
 * counts at the end. Once starting the library or opening a font has failed, font returns null
 * from then on and its callers give empty results.
 */
#include "engine/render/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/console.h"

namespace engine::text {

namespace {

constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t MAX_CACHED_LINES = 1024;  // rasterised lines kept before the cache starts over
constexpr int MIN_SIZE = 1, MAX_SIZE = 512;

using FontKey = std::tuple<int, bool, int>;  // size, bold, outline

// `failed` is not reset anywhere, so the first failure turns text off for the rest of the run and
// prints a single console line.
struct Fonts {
    bool initialised = false, failed = false;
    std::map<FontKey, TTF_Font*> open;
    std::map<std::tuple<std::string, int, bool, int>, std::shared_ptr<const Image>> lines;

    ~Fonts() {
        // The fonts must be closed while the library is still running.
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (initialised) TTF_Quit();
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

TTF_Font* font(int size, bool bold, int outline = 0) {
    Fonts& f = fonts();
    if (f.failed) return nullptr;
    if (!f.initialised) {
        if (TTF_Init() != 0) {
            f.failed = true;
            console::error(std::string("cannot start the text renderer: ") + TTF_GetError());
            return nullptr;
        }
        f.initialised = true;
    }
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    // The outline is a setting of the opened font, so each outline width gets its own handle; with
    // a shared one, drawing an outline would also change what measuring returns.
    const FontKey key{size, bold, outline};
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(bold ? BOLD_FONT : REGULAR_FONT, size);
    if (!opened) {
        f.failed = true;
        console::error(std::string("cannot open font ") + (bold ? BOLD_FONT : REGULAR_FONT) + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(opened, outline);
    f.open.emplace(key, opened);
    return opened;
}

// Measures the string as a whole, because kerning can make it differ from the sum of its
// characters.
double width_of(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

// UTF-8 bytes after a character's first have the form 10xxxxxx: "é" is C3 A9, and A9 & C0 = 80, so
// A9 is a continuation while C3 is not.
bool is_continuation(unsigned char c) { return (c & 0xc0) == 0x80; }

/// Byte length of the character starting at `i`.
size_t char_length(const std::string& s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && is_continuation(s[i + n])) ++n;
    return n;
}

/// Breaks one paragraph (no newlines) into lines of at most `width`.
void wrap_paragraph(TTF_Font* f, const std::string& s, size_t begin, size_t end, double width,
                    std::vector<Line>& out) {
    size_t line_begin = begin;
    while (true) {
        const std::string rest = s.substr(line_begin, end - line_begin);
        // A width of 0 or less turns wrapping off, and the whole paragraph becomes one line.
        if (width <= 0 || width_of(f, rest) <= width) {
            out.push_back({line_begin, end - line_begin, 0, width_of(f, rest)});
            return;
        }
        // The longest run of whole words that fits; else as many characters as fit (at least one).
        size_t cut = std::string::npos;
        // Starts one byte in, so a leading space cannot produce an empty line; the last space that
        // still fits wins.
        for (size_t i = line_begin + 1; i < end; ++i)
            if (s[i] == ' ' && width_of(f, s.substr(line_begin, i - line_begin)) <= width) cut = i;
        // Skips the space at the break, which belongs to neither line: if only "one two" of "one
        // two three" fits, cut is 7 and the next line begins at byte 8. When no space was found,
        // this value is replaced below.
        size_t next = cut + 1;
        if (cut == std::string::npos) {
            // Takes one whole character even if it is too wide, so each turn moves forward and the
            // loop ends.
            cut = line_begin + char_length(s, line_begin);
            while (cut < end && width_of(f, s.substr(line_begin, cut - line_begin + char_length(s, cut))) <= width)
                cut += char_length(s, cut);
            next = cut;
        }
        out.push_back({line_begin, cut - line_begin, 0, width_of(f, s.substr(line_begin, cut - line_begin))});
        line_begin = next;
    }
}

}  // namespace

bool available() { return font(16, false) != nullptr; }

Vector2 measure(const std::string& s, int font_size, bool bold) {
    TTF_Font* f = font(font_size, bold);
    if (!f) return {};
    // The height comes from the font, not the string, so empty text still has one; measure_wrapped
    // relies on this.
    return {width_of(f, s), double(TTF_FontHeight(f))};
}

double line_height(int font_size, bool bold) {
    TTF_Font* f = font(font_size, bold);
    return f ? TTF_FontLineSkip(f) : 0.0;
}

std::vector<Line> wrap(const std::string& s, int font_size, bool bold, double width) {
    std::vector<Line> lines;
    TTF_Font* f = font(font_size, bold);
    if (!f) return lines;
    // Empty text gives one empty line, and a newline at the end adds another: "a\n" gives two
    // lines.
    size_t begin = 0;
    while (true) {
        const size_t newline = s.find('\n', begin);
        const size_t end = newline == std::string::npos ? s.size() : newline;
        wrap_paragraph(f, s, begin, end, width, lines);
        if (newline == std::string::npos) break;
        begin = newline + 1;
    }
    // Counted from the start of the text, including newlines and the spaces dropped at breaks: in
    // "é\nb" the second line begins at byte 3 but after 2 characters.
    for (Line& line : lines) line.first_char = char_count(s.substr(0, line.begin));
    return lines;
}

Vector2 measure_wrapped(const std::string& s, int font_size, bool bold, double width) {
    const std::vector<Line> lines = wrap(s, font_size, bold, width);
    double w = 0;
    for (const Line& line : lines) w = std::max(w, line.width);
    // Three lines take two line skips plus one font height, as no gap follows the last line.
    return {w, lines.empty() ? 0.0 : (lines.size() - 1) * line_height(font_size, bold) + measure("", font_size, bold).y};
}

size_t char_count(const std::string& s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return !is_continuation(c); }));
}

std::string first_chars(const std::string& s, size_t chars) {
    size_t i = 0;
    // Steps by whole characters, so a multi-byte one is not cut in half; asking for more than
    // there are returns the whole text.
    for (size_t n = 0; n < chars && i < s.size(); ++n) i += char_length(s, i);
    return s.substr(0, i);
}

std::shared_ptr<const Image> rasterize(const std::string& line, int font_size, bool bold, int outline) {
    if (line.empty()) return nullptr;
    TTF_Font* f = font(font_size, bold, outline);
    if (!f) return nullptr;
    Fonts& cache = fonts();
    const auto key = std::make_tuple(line, font_size, bold, outline);
    if (auto it = cache.lines.find(key); it != cache.lines.end()) return it->second;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    std::shared_ptr<const Image> image = Image::from_surface(rendered);
    SDL_FreeSurface(rendered);
    if (!image) return nullptr;
    // Images that callers still hold survive the clearing through their shared pointers.
    if (cache.lines.size() >= MAX_CACHED_LINES) cache.lines.clear();
    cache.lines.emplace(key, image);
    return image;
}

}  // namespace engine::text
