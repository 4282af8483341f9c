/*
 * Draws a picture from nothing but its name. generate takes the last path part, finds the first
 * family in the table that matches it, and turns the rest of the name into a Look: its words, a
 * colour and a hash. The family's function then paints that Look onto a fresh Image through
 * PicturePainter. Item and weapon families first go through a second table, which picks a drawing
 * by keyword. Details that the words leave open come from the hash, not from a random source, so a
 * name keeps its look from one call to the next.
 */
#include "engine/render/picture_generator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture_painter.h"

// Every generated picture comes from the tables below: colour words, the things an item name may
// show, and the picture families by name. Extend the tables to give new names their own look.

namespace engine::picture_generator {

namespace {

// ---- Reading a name --------------------------------------------------------------------------

/// What a name's words say about its look.
struct Look {
    std::string value;               // the part of the name after the family prefix
    std::vector<std::string> words;  // its words, lower case ("navyBlue_variant1" -> navy, blue, variant1)
    // Without a colour word this is the family's fallback. Functions that want a colour chosen
    // from the name test has_color_word and call hashed_color themselves.
    Color color;                     // the first colour word, else one chosen from the name
    bool has_color_word = false;
    // Taken from the value alone, without the prefix, so an item's icon and its larger art share
    // the same hash.
    uint32_t hash = 0;               // stable per name: picks the details nothing else decides

    // Compares whole words: "boots" does not answer to "boot".
    bool has(const std::string& word) const { return std::find(words.begin(), words.end(), word) != words.end(); }
    bool has_any(std::initializer_list<const char*> list) const {
        return std::any_of(list.begin(), list.end(), [&](const char* w) { return has(w); });
    }
    // Scales the colour channels to 60 percent and makes the result opaque whatever the alpha of
    // color was.
    Color dark() const { return Color(color.r * 0.6, color.g * 0.6, color.b * 0.6, 1.0); }
};

struct ColorWord {
    // Has to be lower case, since the words it is compared with have been lowered.
    const char* word;
    Color color;
};

// Cloth, straw and skin words of the game's outfits and items.
const ColorWord COLOR_WORDS[] = {
    {"white", Color::hex(0xeeeae0ff)},     {"cream", Color::hex(0xf0e2c0ff)},    {"khaki", Color::hex(0xb9a36fff)},
    {"navy", Color::hex(0x263a66ff)},      {"blue", Color::hex(0x3b5fa8ff)},     {"red", Color::hex(0xb0302aff)},
    {"black", Color::hex(0x202020ff)},     {"brown", Color::hex(0x6e4a2aff)},    {"green", Color::hex(0x4f7a3aff)},
    {"grey", Color::hex(0x8a8a8aff)},      {"gray", Color::hex(0x8a8a8aff)},     {"granite", Color::hex(0x6f6d69ff)},
    {"yellow", Color::hex(0xd8b840ff)},    {"straw", Color::hex(0xd9bf73ff)},    {"buri", Color::hex(0xcfb57aff)},
    {"buntal", Color::hex(0xe2d2a0ff)},    {"salakot", Color::hex(0xa8823fff)},  {"bao", Color::hex(0x5a3d22ff)},
    {"bayong", Color::hex(0xa89060ff)},    {"bakya", Color::hex(0x9a6a3aff)},    {"striped", Color::hex(0xd8d8e0ff)},
    {"rayadillo", Color::hex(0xd8d8e0ff)}, {"kestoval", Color::hex(0xc8ccd8ff)}, {"american", Color::hex(0x7d7a4fff)},
    {"tiradores", Color::hex(0x3e3a30ff)}, {"gold", Color::hex(0xe0b030ff)},     {"silver", Color::hex(0xc0c4c8ff)},
    {"orange", Color::hex(0xd87a2aff)},    {"purple", Color::hex(0x6a3a8aff)},   {"pink", Color::hex(0xe0a0b0ff)},
    {"uban", Color::hex(0xb8b8b8ff)},      {"wood", Color::hex(0x8a5a30ff)},     {"iron", Color::hex(0x505458ff)},
};

const Color SKIN = Color::hex(0xf2c9a0ff);  // bright, so a skin shade below 1 darkens it to any tone
const Color HAIR = Color::hex(0x2a2018ff);
const Color METAL = Color::hex(0x4a4e54ff);
const Color WOOD = Color::hex(0x7a4e2aff);

// 32-bit FNV-1a. The multiplication is meant to wrap, and reading bytes as unsigned keeps the
// result the same where char is signed. A change here would alter every colour and detail picked
// by hash.
uint32_t hash_of(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Splits at separators and before each capital letter, and leaves digits attached: "M1Garand"
// gives m1 and garand, while a run of capitals such as "USFlag" gives u, s and flag.
std::vector<std::string> words_of(const std::string& value) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        // Empty words are dropped, so doubled separators, or a capital right after a separator,
        // add nothing.
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '_' || c == '-' || c == ' ' || c == '/') {
            flush();
            continue;
        }
        // The word so far is closed before the capital is added, so the capital becomes the first
        // letter of the next word.
        if (std::isupper(static_cast<unsigned char>(c))) flush();
        word += char(std::tolower(static_cast<unsigned char>(c)));
    }
    flush();
    return words;
}

// Red, green and blue each read their own eight bits of the hash and map them to 0.3 to 0.9, which
// keeps the colour away from black and white. A byte of 0 gives 0.3, 128 gives about 0.6 and 255
// gives 0.9.
Color hashed_color(uint32_t h) {
    return {0.3 + 0.6 * ((h >> 4) & 0xff) / 255.0, 0.3 + 0.6 * ((h >> 12) & 0xff) / 255.0,
            0.3 + 0.6 * ((h >> 20) & 0xff) / 255.0, 1.0};
}

// The order of the steps matters: a base colour is found first, then the two word pairs correct
// it, and only then is it darkened or lightened.
Look look_of(const std::string& value, Color fallback) {
    Look look;
    look.value = value;
    look.words = words_of(value);
    look.hash = hash_of(value);
    look.color = fallback;
    // The first colour word in the name wins, not the first in the table; "red_white" is red.
    for (const std::string& w : look.words) {
        const auto it = std::find_if(std::begin(COLOR_WORDS), std::end(COLOR_WORDS),
                                     [&](const ColorWord& cw) { return w == cw.word; });
        if (it != std::end(COLOR_WORDS)) {
            look.color = it->color;
            look.has_color_word = true;
            break;
        }
    }
    if (look.has("navy")) look.color = Color::hex(0x263a66ff);  // "navyBlue" is navy, not blue
    // Works in either word order and replaces whichever of the two colours the loop found first.
    if (look.has_any({"gray", "grey"}) && look.has("blue")) look.color = Color::hex(0x66789aff);  // "grayBlue"
    // These two also act on the fallback colour, but leave has_color_word false. A function that
    // tests that flag then uses its own default and ignores the shading.
    if (look.has("dark")) look.color = look.color * Color(0.6, 0.6, 0.6, 1);
    if (look.has("light")) look.color = look.color.lerp(Color(1, 1, 1), 0.35);
    return look;
}

bool is_striped(const Look& l) { return l.has_any({"kestoval", "striped", "rayadillo"}); }

// ---- Figure parts ----------------------------------------------------------------------------

using Draw = std::function<void(PicturePainter&, const Look&)>;

// The coordinates are fixed numbers for the 24 by 28 canvas that both head families use; another
// size in the table would need new ones.
void draw_head(PicturePainter& p, const Look& l) {
    const Color skin = l.has("light") ? SKIN.lerp(Color(1, 1, 1), 0.3) : SKIN;
    p.ellipse(12, 15, 10, 12.5, skin);
    p.ellipse(21, 15, 2.5, 4, skin);  // ear toward the back
    p.border(skin * Color(0.75, 0.75, 0.75, 1));
    p.rect(5, 12, 2.5, 2.5, Color::hex(0x201810ff));  // eye toward the front (the figure faces left)
}

void draw_facial(PicturePainter& p, const Look& l) {
    // The test on has_color_word makes plain hair colour the default even where "dark" or "light"
    // has shifted l.color.
    const Color c = l.has_color_word ? l.color : HAIR;
    // A beard is added to the moustache below, which is drawn for any value that reaches this
    // function.
    if (l.has("beard")) p.ellipse(8, 6, 7, 4, c);
    p.rect(2, 1, 12, 3, c);  // a moustache
}

void draw_hat(PicturePainter& p, const Look& l) {
    const Color c = l.color, band = l.dark();
    // The first matching word decides the shape, so a name with both "bao" and "general" gets the
    // bao hat. Words such as "buri" and "buntal" set only the colour and end in the brimmed shape
    // at the bottom.
    if (l.has("salakot")) {
        p.polygon({{1, 17}, {18, 2}, {35, 17}}, c);
        p.line({4, 16}, {32, 16}, 2, band);
    } else if (l.has("bao")) {
        p.ellipse(18, 14, 13, 10, c);
    } else if (l.has("american") || l.has("general")) {
        p.ellipse(18, 15, 17, 3, c);
        p.polygon({{9, 14}, {12, 3}, {18, 6}, {24, 3}, {27, 14}}, c);
        p.rect(9, 11, 18, 3, l.has("general") ? Color::hex(0xe0b030ff) : band);
    } else if (l.has("folded")) {
        p.polygon({{3, 16}, {9, 4}, {18, 9}, {27, 4}, {33, 16}}, c);
    } else if (l.has("bayong")) {
        p.polygon({{6, 17}, {10, 2}, {26, 2}, {30, 17}}, c);
        p.stripes(4, 1, band);
    } else {
        p.ellipse(18, 15, 17, 3, c);
        p.rect(10, 5, 16, 10, c);
        p.rect(10, 11, 16, 2.5, l.has("ribbon") || l.has("kawit") ? Color::hex(0xb0302aff) : band);
    }
    p.border(band);
}

void draw_hair(PicturePainter& p, const Look& l) {
    Color c = l.has_color_word ? l.color : HAIR;
    // The colour is settled in three steps: colour word or default, then this paler grey for white
    // hair, then the half-way mix for "partial". Moving the mix up would let this line overwrite
    // it.
    if (l.has_any({"white", "uban"})) c = Color::hex(0xd8d8d0ff);
    if (l.has("partial")) c = HAIR.lerp(c, 0.5);  // "whitePartial": greying, between dark and white
    // Returns early, so "long", "bangs" and "curly" have no effect together with "panot".
    if (l.has("panot")) {  // bald on top: only the back and sides
        p.rect(16, 6, 8, 8, c);
        return;
    }
    // The centre stays at y = 8 and only the height changes: the vertical radius is 7 normally and
    // 5.5 when receding, so the hair's upper edge drops from y = 1 to 2.5.
    const double top = l.has("receding") ? 4 : 1;
    p.ellipse(12, 8, 11, 7.5 - top * 0.5, c);
    if (l.has_any({"long", "lonwick"})) p.rect(14, 6, 9, 8, c);
    if (l.has("bangs")) p.rect(2, 5, 8, 4, c);
    if (l.has("curly")) p.stripes(3, 1, c * Color(0.7, 0.7, 0.7, 1));
}

void draw_webbing(PicturePainter& p, const Look& l) {
    // The first character is read as a digit. This relies on the family's check,
    // starts_with_pouch_count, which lets through only 0 to 5.
    const int pouches = l.value.empty() ? 0 : l.value[0] - '0';
    const Color c = l.has("brown") ? Color::hex(0x5a3a1eff) : Color::hex(0xd6cfb4ff);
    p.line({4, 2}, {24, 30}, 3, c);  // cross strap
    p.rect(0, 28, 28, 4, c);         // belt
    // Five pouches just fit: the last starts at 1 + 4 * 5.4 = 22.6 and ends at 27.1 on a canvas 28
    // wide.
    for (int i = 0; i < pouches; ++i) p.rect(1 + i * 5.4, 27, 4.5, 6, c * Color(0.8, 0.8, 0.8, 1));
    p.border(c * Color(0.6, 0.6, 0.6, 1));
}

void draw_top(PicturePainter& p, const Look& l) {
    // The body widens towards the hem, from 22 to 26 pixels. Everything below is laid over it, so
    // the neck opening and the straps come after the stripes.
    p.polygon({{3, 3}, {25, 3}, {27, 36}, {1, 36}}, l.color);
    if (is_striped(l)) p.stripes(3, 1, Color::hex(0x3a4c80ff));
    // Needs "v" as a word of its own, as in "white_v"; a word that merely begins with v does not
    // match.
    if (l.has("v")) p.polygon({{10, 3}, {18, 3}, {14, 11}}, SKIN);
    if (l.has_any({"roped", "holster"})) p.line({4, 4}, {24, 34}, 2, Color::hex(0x6e4a2aff));
    if (l.has("tiradores")) p.rect(2, 20, 24, 3, Color::hex(0x202020ff));
    if (l.has("variant")) p.rect(12, 3, 4, 33, l.dark());
    p.border(l.dark());
}

void draw_leg(PicturePainter& p, const Look& l) {
    // Measured from the canvas because the leg and shin families share this function at 12 by 22
    // and 10 by 20.
    p.rect(0, 0, p.width(), p.height(), l.color);
    if (is_striped(l)) p.stripes(3, 1, Color::hex(0x3a4c80ff));
    // The stripe covers the second and third columns from the right edge: 9 to 11 on the leg, 7 to
    // 9 on the shin.
    if (l.has("general")) p.rect(p.width() - 3, 0, 2, p.height(), Color::hex(0xb0302aff));
    p.border(l.dark());
}

void draw_foot(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // Kinds are tried in turn: bakya, then sandals or straw, then closed footwear for anything
    // else.
    if (l.has("bakya")) {
        p.rect(0, h - 3, w, 3, Color::hex(0x9a6a3aff));
        p.rect(4, h - 6, 7, 3, Color::hex(0xb0302aff));
    } else if (l.has("sandals") || l.has("straw")) {
        p.rect(0, h - 2, w, 2, l.has("straw") ? Color::hex(0xd9bf73ff) : Color::hex(0x6e4a2aff));
        p.ellipse(6, h - 3, 5, 2.5, SKIN);
        p.rect(3, h - 5, 7, 2, Color::hex(0x6e4a2aff));
    } else {  // boots and shoes
        const Color c = l.has("brown") ? Color::hex(0x6e4a2aff) : Color::hex(0x252020ff);
        // Sets how far up the foot reaches. On the 8 pixel canvas long boots start at 0, boots at
        // 2.8 and shoes at 4.4; "long" counts only together with "boots".
        const double top = l.has("boots") ? (l.has("long") ? 0 : h * 0.35) : h * 0.55;
        p.rect(5, top, w - 5, h - top, c);
        p.ellipse(6, h - 2.5, 6, 2.5, c);
        if (l.has("wrap")) p.stripes(3, 1, Color::hex(0xd6cfb4ff));
    }
}

// Serves the catch-all "part_" family, so it ignores the name. The rectangle fills the middle 60
// percent up to both ends, where the ellipse alone would taper away.
void draw_skin_piece(PicturePainter& p, const Look&) {
    p.ellipse(p.width() / 2.0, p.height() / 2.0, p.width() / 2.0, p.height() / 2.0, SKIN);
    p.rect(p.width() * 0.2, 0, p.width() * 0.6, p.height(), SKIN);
    p.border(SKIN * Color(0.75, 0.75, 0.75, 1));
}

// ---- Things: weapons and items -----------------------------------------------------------------

/// Blood soaked into a part: the look's number (1 to 5) says how many stains, placed by the name.
void draw_blood_stains(PicturePainter& p, const Look& l) {
    const Color blood = Color::hex(0x7a0a0ad8);
    // atoi reads the leading digits and gives 0 for text without any, so the clamp turns that into
    // one stain and a 9 into five.
    const int stains = std::clamp(std::atoi(l.value.c_str()), 1, 5);
    uint32_t h = l.hash;
    // Each stain steps the hash on to a new value, with unsigned wrap, so the places differ from
    // stain to stain but stay the same for the same look.
    for (int i = 0; i < stains; ++i, h = h * 1103515245u + 12345u) {
        // The remainder runs from 0 to 96, which puts x between 20 and 80 percent of the width.
        // With a radius of 16 percent a stain stays between 4 and 96 percent.
        const double x = p.width() * (0.2 + 0.6 * double(h % 97) / 96.0);
        // Uses higher bits than x does. The centre lies between 15 and 85 percent of the height,
        // and the radius of 10 percent keeps the stain on the canvas.
        const double y = p.height() * (0.15 + 0.7 * double((h >> 8) % 89) / 88.0);
        p.ellipse(x, y, p.width() * 0.16, p.height() * 0.1, blood);
    }
}

void draw_rifle(PicturePainter& p, const Look&) {
    // Shapes are fractions of the canvas, since the same drawing serves wide weapon pictures and
    // square item icons.
    const double w = p.width(), h = p.height();
    p.polygon({{0, h * 0.45}, {w * 0.28, h * 0.4}, {w * 0.3, h * 0.75}, {w * 0.06, h}, {0, h}}, WOOD);  // stock
    p.rect(w * 0.28, h * 0.38, w * 0.4, h * 0.22, WOOD);                                                  // fore end
    p.rect(w * 0.3, h * 0.3, w * 0.7, h * 0.1, METAL);                                                    // barrel
    p.rect(w * 0.3, h * 0.6, w * 0.06, h * 0.2, METAL);                                                   // trigger guard
}

void draw_shotgun(PicturePainter& p, const Look& l) {
    // Builds on the rifle, whose barrel runs to the right edge; the one added here stops at 92
    // percent of the width.
    draw_rifle(p, l);
    const double w = p.width(), h = p.height();
    p.rect(w * 0.3, h * 0.2, w * 0.62, h * 0.12, METAL);  // the second, shorter barrel
}

void draw_pistol(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.25, h * 0.1, w * 0.75, h * 0.28, METAL);
    p.ellipse(w * 0.35, h * 0.35, w * 0.14, h * 0.18, METAL);  // cylinder
    p.polygon({{w * 0.1, h * 0.3}, {w * 0.35, h * 0.3}, {w * 0.3, h}, {0, h}}, WOOD);
}

void draw_blade(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(0, h * 0.4, w * 0.3, h * 0.2, WOOD);
    p.polygon({{w * 0.3, h * 0.35}, {w * 0.85, h * 0.3}, {w, h * 0.5}, {w * 0.3, h * 0.65}}, Color::hex(0xc0c4c8ff));
}

void draw_bullets(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    for (int i = 0; i < 3; ++i) {
        // The rounds start at 18, 42 and 66 percent and are 16 percent wide, which leaves gaps of
        // 8 percent and ends the last at 82.
        const double x = w * (0.18 + i * 0.24);
        p.rect(x, h * 0.35, w * 0.16, h * 0.55, Color::hex(0xc89a40ff));
        p.ellipse(x + w * 0.08, h * 0.35, w * 0.08, h * 0.15, Color::hex(0x9a6a3aff));
    }
}

void draw_cross(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.15, h * 0.15, w * 0.7, h * 0.7, Color::hex(0xf4f4f0ff));
    p.rect(w * 0.42, h * 0.25, w * 0.16, h * 0.5, Color::hex(0xc02020ff));
    p.rect(w * 0.25, h * 0.42, w * 0.5, h * 0.16, Color::hex(0xc02020ff));
}

void draw_bowl(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.ellipse(w * 0.5, h * 0.5, w * 0.35, h * 0.15, Color::hex(0xf4f4f0ff));
    p.polygon({{w * 0.12, h * 0.5}, {w * 0.88, h * 0.5}, {w * 0.7, h * 0.85}, {w * 0.3, h * 0.85}}, Color::hex(0x8a5a30ff));
}

void draw_bomb(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.ellipse(w * 0.45, h * 0.58, w * 0.32, h * 0.32, Color::hex(0x303030ff));
    p.line({w * 0.6, h * 0.3}, {w * 0.8, h * 0.1}, w * 0.06, Color::hex(0xd8b840ff));
}

void draw_torch(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.4, h * 0.3, w * 0.2, h * 0.68, WOOD);
    p.ellipse(w * 0.5, h * 0.2, w * 0.32, h * 0.16, Color::hex(0xe8862aff));
    p.ellipse(w * 0.5, h * 0.23, w * 0.16, h * 0.09, Color::hex(0xf8d850ff));
}

void draw_coin(PicturePainter& p, const Look& l) {
    // The coin family already falls back to this gold, but a coin shown as an item would otherwise
    // take that family's grey.
    const Color metal = l.has_color_word ? l.color : Color::hex(0xe0b030ff);
    p.ellipse(p.width() * 0.5, p.height() * 0.5, p.width() * 0.36, p.height() * 0.36, metal);
    p.border(metal * Color(0.65, 0.6, 0.5, 1));
}

void draw_paper(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.2, h * 0.1, w * 0.6, h * 0.8, Color::hex(0xefe6c8ff));
    // The lines of writing start at 25, 40, 55 and 70 percent of the height, all within the sheet,
    // which ends at 90.
    for (int i = 0; i < 4; ++i) p.rect(w * 0.28, h * (0.25 + i * 0.15), w * 0.44, h * 0.04, Color::hex(0x6a6050ff));
}

void draw_bottle(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // Green glass unless the name has a colour word; the family's fallback in l.color is not used.
    const Color glass = l.has_color_word ? l.color : Color::hex(0x4f7a3aff);
    p.rect(w * 0.3, h * 0.35, w * 0.4, h * 0.55, glass);
    p.rect(w * 0.43, h * 0.1, w * 0.14, h * 0.28, glass);
}

void draw_key(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color c = Color::hex(0xc89a40ff);
    p.ellipse(w * 0.25, h * 0.5, w * 0.15, h * 0.15, c);
    p.rect(w * 0.35, h * 0.45, w * 0.5, h * 0.1, c);
    p.rect(w * 0.75, h * 0.55, w * 0.08, h * 0.15, c);
}

void draw_sack(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // This is also what item families show when no keyword matches. The hash keeps such items
    // apart by colour, and an item's icon and art get the same one.
    const Color c = l.has_color_word ? l.color : hashed_color(l.hash);
    p.ellipse(w * 0.5, h * 0.6, w * 0.33, h * 0.3, c);
    p.polygon({{w * 0.4, h * 0.35}, {w * 0.6, h * 0.35}, {w * 0.68, h * 0.15}, {w * 0.32, h * 0.15}}, c);
    p.border(c * Color(0.6, 0.6, 0.6, 1));
}

void draw_logs(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    for (int i = 0; i < 3; ++i) {
        // The logs are staggered rather than evenly stacked: with the shift in the next line their
        // tops lie at 30, 58 and 46 percent of the height, each one 6 percent further right.
        const double y = h * (0.3 + 0.2 * (i % 2)), x = w * (0.08 + 0.06 * i);
        p.rect(x, y + i * h * 0.08, w * 0.78, h * 0.2, WOOD);
        p.ellipse(x + w * 0.78, y + i * h * 0.08 + h * 0.1, w * 0.06, h * 0.1, Color::hex(0xc8a070ff));
    }
}

void draw_lump(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // Only "coal" is dark; the other words that lead here, "rock" and "stone", share one grey.
    const Color c = l.has("coal") ? Color::hex(0x26262aff) : Color::hex(0x7a7670ff);
    p.polygon({{w * 0.15, h * 0.7}, {w * 0.3, h * 0.3}, {w * 0.6, h * 0.22}, {w * 0.85, h * 0.5}, {w * 0.75, h * 0.82},
               {w * 0.35, h * 0.85}},
              c);
    p.border(c.lerp(Color(1, 1, 1), 0.25));
}

void draw_seeds(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.2, h * 0.15, w * 0.6, h * 0.72, Color::hex(0xe8dcb8ff));
    p.border(Color::hex(0xa08a5aff));
    // Only tomato and corn seeds have a tint of their own; any other crop gets the brown.
    const Color seed = l.has("tomato") ? Color::hex(0xe0c060ff) : l.has("corn") ? Color::hex(0xe8c030ff)
                                                                                : Color::hex(0x8a6a3aff);
    for (int i = 0; i < 5; ++i)
        p.ellipse(w * (0.32 + 0.09 * i), h * (0.45 + 0.12 * (i % 2)), w * 0.05, h * 0.04, seed);
}

void draw_crop(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    const Color leaf = Color::hex(0x4f8a3aff);
    // The first matching crop wins, and words without a branch, such as "plant" or "vegetable",
    // end in the leafy greens.
    if (l.has("tomato")) {
        p.ellipse(w * 0.5, h * 0.58, w * 0.32, h * 0.28, Color::hex(0xd0302aff));
        p.polygon({{w * 0.38, h * 0.3}, {w * 0.62, h * 0.3}, {w * 0.5, h * 0.4}}, leaf);
    } else if (l.has_any({"corn", "okra"})) {
        // Corn and okra share one pod shape and differ only in its colour.
        const Color pod = l.has("corn") ? Color::hex(0xe8c030ff) : Color::hex(0x6a9a3aff);
        p.polygon({{w * 0.4, h * 0.1}, {w * 0.6, h * 0.1}, {w * 0.58, h * 0.9}, {w * 0.42, h * 0.9}}, pod);
        p.polygon({{w * 0.3, h * 0.9}, {w * 0.42, h * 0.4}, {w * 0.46, h * 0.9}}, leaf);
    } else if (l.has("wheat")) {
        const Color straw = Color::hex(0xd9bf73ff);
        p.line({w * 0.5, h * 0.95}, {w * 0.5, h * 0.2}, w * 0.05, straw);
        for (int i = 0; i < 4; ++i) p.ellipse(w * 0.5, h * (0.15 + 0.1 * i), w * 0.1, h * 0.05, straw);
    } else {  // greens
        p.ellipse(w * 0.38, h * 0.5, w * 0.2, h * 0.3, leaf);
        p.ellipse(w * 0.62, h * 0.5, w * 0.2, h * 0.3, leaf * Color(0.8, 0.8, 0.8, 1));
        p.rect(w * 0.47, h * 0.6, w * 0.06, h * 0.3, Color::hex(0x6a8a3aff));
    }
}

void draw_meat(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.line({w * 0.55, h * 0.45}, {w * 0.88, h * 0.18}, w * 0.1, Color::hex(0xf0ead8ff));
    p.ellipse(w * 0.4, h * 0.58, w * 0.3, h * 0.26, Color::hex(0xa8402aff));
    p.ellipse(w * 0.38, h * 0.55, w * 0.16, h * 0.12, Color::hex(0xc86a50ff));
}

void draw_barrel(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    p.ellipse(w * 0.5, h * 0.5, w * 0.32, h * 0.4, WOOD);
    p.rect(w * 0.22, h * 0.2, w * 0.56, h * 0.6, WOOD);
    // Two metal hoops, each slightly wider than the staves, which start at 22 percent where the
    // hoops start at 20.
    for (double y : {0.28, 0.68}) p.rect(w * 0.2, h * y, w * 0.6, h * 0.06, METAL);
    // The spikes stand on the left side only. Each is 10 percent of the height tall and they start
    // at 25, 40, 55 and 70 percent, so a gap of 5 percent separates them.
    if (l.has("spiked"))
        for (int i = 0; i < 4; ++i)
            p.polygon({{w * 0.2, h * (0.25 + 0.15 * i)}, {w * 0.05, h * (0.3 + 0.15 * i)}, {w * 0.2, h * (0.35 + 0.15 * i)}},
                      METAL);
}

void draw_wheel(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    // Each line runs through the hub from rim to rim, so four lines at 0, 45, 90 and 135 degrees
    // make eight spokes.
    for (int i = 0; i < 4; ++i) {
        const double a = i * PI / 4;
        p.line({w * (0.5 - 0.36 * std::cos(a)), h * (0.5 - 0.36 * std::sin(a))},
               {w * (0.5 + 0.36 * std::cos(a)), h * (0.5 + 0.36 * std::sin(a))}, w * 0.05, WOOD);
    }
    p.ellipse(w * 0.5, h * 0.5, w * 0.1, h * 0.1, METAL);
    p.border(WOOD);
}

void draw_flag(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.2, h * 0.08, w * 0.06, h * 0.86, WOOD);
    // A colour word tints the cloth; without one it is red, not the family's fallback.
    p.polygon({{w * 0.26, h * 0.1}, {w * 0.85, h * 0.22}, {w * 0.26, h * 0.42}}, l.has_color_word ? l.color : Color::hex(0xb0302aff));
}

void draw_spikes(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(w * 0.08, h * 0.7, w * 0.84, h * 0.14, WOOD);
    for (int i = 0; i < 5; ++i) {
        // The spikes start at 12, 28, 44, 60 and 76 percent and are 12 percent wide, so the last
        // ends at 88, inside the board that ends at 92.
        const double x = w * (0.12 + 0.16 * i);
        p.polygon({{x, h * 0.7}, {x + w * 0.06, h * 0.25}, {x + w * 0.12, h * 0.7}}, Color::hex(0xb8a070ff));
    }
}

void draw_bamboo(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color cane = Color::hex(0x9aaa4aff);
    for (int i = 0; i < 4; ++i) p.rect(w * (0.14 + 0.2 * i), h * 0.15, w * 0.1, h * 0.75, cane);
    p.line({w * 0.1, h * 0.35}, {w * 0.9, h * 0.35}, h * 0.06, Color::hex(0x7a6a3aff));
    p.line({w * 0.1, h * 0.7}, {w * 0.9, h * 0.7}, h * 0.06, Color::hex(0x7a6a3aff));
}

void draw_bird(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color brown = Color::hex(0x8a6440ff);
    p.ellipse(w * 0.48, h * 0.55, w * 0.26, h * 0.18, brown);
    p.ellipse(w * 0.72, h * 0.4, w * 0.12, h * 0.12, brown * Color(0.8, 0.8, 0.8, 1));
    p.polygon({{w * 0.82, h * 0.38}, {w * 0.94, h * 0.42}, {w * 0.82, h * 0.45}}, Color::hex(0x303030ff));
    p.polygon({{w * 0.24, h * 0.5}, {w * 0.06, h * 0.42}, {w * 0.1, h * 0.62}}, brown);
}

void draw_frog(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color green = Color::hex(0x4f8a3aff);
    p.ellipse(w * 0.5, h * 0.6, w * 0.34, h * 0.22, green);
    for (double x : {0.36, 0.64}) {
        p.ellipse(w * x, h * 0.4, w * 0.09, h * 0.09, green);
        p.ellipse(w * x, h * 0.38, w * 0.04, h * 0.04, Color::hex(0x101010ff));
    }
}

void draw_head_of_a_monster(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color grey = Color::hex(0x8a9a88ff);
    p.ellipse(w * 0.5, h * 0.5, w * 0.3, h * 0.34, grey);
    for (double x : {0.38, 0.62}) p.ellipse(w * x, h * 0.45, w * 0.07, h * 0.05, Color::hex(0xd02020ff));
    p.rect(w * 0.38, h * 0.66, w * 0.24, h * 0.05, Color::hex(0x301010ff));
}

struct Thing {
    // Matched as whole lower-case words, which is why singular and plural forms are both listed
    // where both should work.
    std::initializer_list<const char*> keywords;
    Draw draw;
    // Read by generate only for families with sized_by_thing set; an icon keeps its family's size
    // whatever it shows.
    int width = 0, height = 0;  // as a weapon or held thing; 0: the family's size
};

// What an item or weapon name shows, by the first keyword found among its words.
const Thing THINGS[] = {
    {{"shotgun", "trenchie", "trench"}, draw_shotgun, 80, 24},
    {{"pistol", "revolver", "handgun", "zz"}, draw_pistol, 32, 20},
    {{"rifle", "mauser", "remington", "carbine", "krag", "springfield", "musket", "gun"}, draw_rifle, 96, 24},
    {{"bolo", "knife", "sword", "machete", "blade", "itak", "kampilan", "bayonet", "melee", "kris", "barong",
      "espada", "bicuco", "sinmalayat", "dagger"},
     draw_blade, 48, 16},
    {{"ammo", "bullet", "bullets", "cartridge", "shell", "shells", "round", "rounds"}, draw_bullets},
    {{"bandage", "medkit", "med", "medicine", "heal", "herb", "health"}, draw_cross},
    {{"seed", "seeds"}, draw_seeds},
    {{"meat", "ham"}, draw_meat},
    {{"food", "rice", "bread", "fish", "meal", "banana", "ration"}, draw_bowl},
    {{"tomato", "corn", "okra", "wheat", "plant", "vegetable", "crop"}, draw_crop},
    {{"coal", "rock", "stone"}, draw_lump},
    {{"wood", "log", "logs", "firewood"}, draw_logs},
    {{"barrel"}, draw_barrel},
    {{"wheel"}, draw_wheel},
    {{"flag"}, draw_flag},
    {{"spike", "trap"}, draw_spikes},
    {{"bamboo", "barricade"}, draw_bamboo},
    {{"maya", "sparrow", "bird"}, draw_bird},
    {{"frog"}, draw_frog},
    {{"aswang"}, draw_head_of_a_monster},
    {{"bomb", "grenade", "dynamite", "explosive", "powder", "ball"}, draw_bomb},
    {{"torch", "lamp", "lantern", "candle"}, draw_torch, 16, 40},
    {{"money", "gold", "coin", "coins", "peso", "pesos"}, draw_coin},
    {{"document", "cedula", "letter", "map", "paper", "note", "book"}, draw_paper},
    {{"bottle", "water", "drink", "gin", "tuba", "lambanog", "oil"}, draw_bottle},
    {{"key"}, draw_key},
};

// The order of the table decides, not the order of words in the name. "seed_tomato" shows a seed
// packet because the seeds come before the tomato, and "shotgun_shells" shows a shotgun, not
// bullets.
const Thing* find_thing(const Look& l) {
    for (const Thing& t : THINGS)
        for (const char* k : t.keywords)
            if (l.has(k)) return &t;
    return nullptr;
}

// Returns a reference, and callers pass a plain function, which becomes a temporary Draw. That
// lives to the end of the calling expression, so the result has to be called at once, as below,
// and not stored.
const Draw& thing_for(const Look& l, const Draw& fallback) {
    const Thing* t = find_thing(l);
    return t ? t->draw : fallback;
}

void draw_item_icon(PicturePainter& p, const Look& l) {
    // The dark, nearly opaque tile goes down first, so that the item is painted on top of it.
    p.rect(1, 1, p.width() - 2, p.height() - 2, Color(0.15, 0.13, 0.1, 0.85));
    thing_for(l, draw_sack)(p, l);
}

void draw_item_art(PicturePainter& p, const Look& l) { thing_for(l, draw_sack)(p, l); }

// Used for both carried and held weapons; a name without a known keyword becomes a rifle.
void draw_weapon(PicturePainter& p, const Look& l) { thing_for(l, draw_rifle)(p, l); }

void draw_food(PicturePainter& p, const Look& l) { thing_for(l, draw_bowl)(p, l); }

/// "item_box_<n>": a plank crate, its wood's shade chosen by the name.
void draw_crate(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // One byte of the hash becomes a blend from 0 to 0.6, so crates range from the plain wood tone
    // to a little over half way to the lighter one.
    const Color wood = WOOD.lerp(Color::hex(0xc89a60ff), ((l.hash >> 8) & 0xff) / 255.0 * 0.6);
    p.rect(1, 1, w - 2, h - 2, wood);
    // Three seams split the crate into four planks; at a height of 48 they lie at 12, 24 and 36.
    for (int i = 1; i < 4; ++i) p.rect(1, h * i / 4.0, w - 2, 1.5, wood * Color(0.6, 0.6, 0.6, 1));
    p.line({3, 3}, {w - 3, h - 3}, 3, wood * Color(0.75, 0.75, 0.75, 1));
    p.border(wood * Color(0.5, 0.5, 0.5, 1));
}

/// "grounded_hut_<n>": a hut of bamboo and thatch on the ground, open at the front.
void draw_hut(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // Unlike the crate, the blend uses the full range from 0 to 1, so a hut may take either thatch
    // colour or one in between.
    const Color thatch = Color::hex(0xb8984aff).lerp(Color::hex(0x8a7040ff), ((l.hash >> 4) & 0xff) / 255.0);
    const Color cane = Color::hex(0xa89060ff);
    p.rect(w * 0.1, h * 0.42, w * 0.8, h * 0.58, Color::hex(0x5a4630ff));  // the dim inside
    for (double x : {0.08, 0.88}) p.rect(w * x, h * 0.4, w * 0.04, h * 0.6, cane);
    // The roof comes after the inside and the posts and covers their upper ends: its eaves reach
    // down to 45 percent, while the posts begin at 40 and the inside at 42.
    p.polygon({{0, h * 0.45}, {w * 0.5, 0}, {w, h * 0.45}}, thatch);
    p.stripes(6, 1, thatch * Color(0.8, 0.8, 0.8, 1));
}

void draw_icon(PicturePainter& p, const Look& l) {
    // One radius, taken from the width, serves both directions, so the canvas has to be square, as
    // it is for both families that use this function.
    const double r = p.width() / 2.0;
    p.ellipse(r, r, r - 1, r - 1, hashed_color(l.hash));
    p.border(Color(0.1, 0.1, 0.1, 1));
    p.ellipse(r, r, r * 0.35, r * 0.35, Color(1, 1, 1, 0.9));
}

void draw_level(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // The sky is painted one row at a time, with the blend going from 0 at the top to almost 1 at
    // 70 percent of the height; on a level 360 high that is 252 rows.
    for (int y = 0; y < h * 0.7; ++y)
        p.rect(0, y, w, 1, Color::hex(0x6fa8dcff).lerp(Color::hex(0xf0d8a8ff), y / (h * 0.7)));
    // Halving red and blue while keeping 80 percent of green pulls whatever colour the hash gives
    // towards green.
    const Color hills = hashed_color(l.hash) * Color(0.5, 0.8, 0.5, 1);
    // The outline starts at the bottom left corner and, after the ridge, ends at the bottom right,
    // so the hills fill everything below the ridge.
    std::vector<Vector2> ridge{{0, h}};
    // Nine ridge points take three bits of the hash each, the last from bits 24 to 26, so they all
    // fit in 32 bits. A value of 0 puts the point at 45 percent of the height and 7 at 60, that is
    // from 162 to 216 on a level 360 high.
    for (int i = 0; i <= 8; ++i) ridge.push_back({w * i / 8.0, h * (0.45 + 0.15 * (((l.hash >> (i * 3)) & 7) / 7.0))});
    ridge.push_back({w, h});
    p.polygon(ridge, hills);
    // Painted after the hills, so the ground hides their lowest fifth.
    p.rect(0, h * 0.8, w, h * 0.2, Color::hex(0x6b5030ff));
}

// ---- Maps: pins, their symbols, the lock of a closed level --------------------------------------

/// A map pin: a round head on a point at the bottom middle, in the colour its name gives.
void draw_pin(PicturePainter& p, const Look& l) {
    // One less than half the width: 11 on the 24 pixel canvas, which leaves a free column on
    // either side of the head.
    const double w = p.width(), h = p.height(), r = w / 2.0 - 1;
    const Color c = l.has_color_word ? l.color : hashed_color(l.hash);
    const Color edge = c * Color(0.45, 0.45, 0.45, 1);
    // The whole pin is drawn twice, first in the edge colour and then smaller in its own. The
    // difference is the rim: 2 pixels around the head, and 3 at the tip, where the points are 33
    // and 30 on a height of 34.
    p.polygon({{w * 0.18, r * 1.3}, {w * 0.82, r * 1.3}, {w / 2.0, h - 1}}, edge);
    p.ellipse(w / 2.0, r + 1, r, r, edge);
    p.ellipse(w / 2.0, r + 1, r - 2, r - 2, c);
    p.polygon({{w * 0.26, r * 1.3}, {w * 0.74, r * 1.3}, {w / 2.0, h - 4}}, c);
}

/// The mark on a pin's head: a star, a cross, a flag, or a dot for any other name.
void draw_pin_symbol(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    const Color ink(1, 1, 1, 1);
    // The first matching word wins, and a value without one of these three words, even an empty
    // one, gets the dot.
    if (l.has("star")) {
        std::vector<Vector2> points;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up, since y grows downwards. Even
            // ones lie on the outer radius and odd ones at 42 percent of it: 7 and 2.94 on the 14
            // pixel canvas.
            const double angle = -PI / 2 + i * PI / 5, radius = (i % 2 ? 0.42 : 1.0) * w / 2.0;
            points.push_back({w / 2.0 + radius * std::cos(angle), h / 2.0 + radius * std::sin(angle)});
        }
        p.polygon(points, ink);
    } else if (l.has("cross")) {
        p.line({2, 2}, {w - 2, h - 2}, 2.5, ink);
        p.line({w - 2, 2}, {2, h - 2}, 2.5, ink);
    } else if (l.has("flag")) {
        p.rect(w * 0.25, 1, 1.5, h - 2, ink);
        p.polygon({{w * 0.3, 1}, {w - 1, h * 0.3}, {w * 0.3, h * 0.6}}, ink);
    } else {
        p.ellipse(w / 2.0, h / 2.0, w * 0.3, h * 0.3, ink);
    }
}

/// A closed padlock.
void draw_lock(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color steel = Color::hex(0x3a3a40ff), brass = Color::hex(0xd8b040ff);
    for (int i = 0; i < 12; ++i) {  // the shackle: a thick half ring
        // The angle runs from PI to 2 PI in steps of 15 degrees. The sine is negative there, so
        // the ring arches upwards from the top edge of the body at 42 percent.
        const double a = PI + i * PI / 12, b = PI + (i + 1) * PI / 12;
        p.line({w / 2.0 + w * 0.26 * std::cos(a), h * 0.42 + h * 0.26 * std::sin(a)},
               {w / 2.0 + w * 0.26 * std::cos(b), h * 0.42 + h * 0.26 * std::sin(b)}, w * 0.12, steel);
    }
    p.rect(w * 0.12, h * 0.42, w * 0.76, h * 0.56, steel);
    // The brass lies inside the steel rectangle and leaves a steel frame about 6 percent wide at
    // the sides and 5 percent high above and below.
    p.rect(w * 0.18, h * 0.47, w * 0.64, h * 0.46, brass);
    p.ellipse(w / 2.0, h * 0.64, w * 0.08, h * 0.07, steel);
    p.rect(w * 0.46, h * 0.66, w * 0.08, h * 0.16, steel);
}

// ---- The HUD: rank insignia and their plates, hearts, cartridges ---------------------------------

const Color INSIGNIA = Color::hex(0xe0b030ff);

/// A five-pointed star of outer radius `r` around (cx, cy).
void star(PicturePainter& p, double cx, double cy, double r, Color c) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Odd points make the notches between the five tips, so swapping the two radii would turn
        // the star upside down.
        const double angle = -PI / 2 + i * PI / 5, radius = i % 2 ? r * 0.42 : r;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    p.polygon(points, c);
}

// y is where the two arms end; the tip rises a quarter of the width above it. On a 40 pixel canvas
// the arms end at x = 6 and 34 and the tip is 10 pixels higher at x = 20.
void chevron(PicturePainter& p, double y, Color c) {
    const double w = p.width();
    p.line({w * 0.15, y}, {w * 0.5, y - w * 0.25}, 4, c);
    p.line({w * 0.5, y - w * 0.25}, {w * 0.85, y}, 4, c);
}

void stars_in_a_row(PicturePainter& p, int count, double y, double r) {
    // Dividing by count + 1 leaves the same space at the ends as between the stars: three stars on
    // a width of 40 stand at 10, 20 and 30.
    const double w = p.width(), gap = w / (count + 1);
    for (int i = 1; i <= count; ++i) star(p, gap * i, y, r, INSIGNIA);
}

/// "rank_<number>_<name>": the rank's number picks the insignia; 1 is the highest rank.
void draw_rank(PicturePainter& p, const Look& l) {
    // atoi stops at the underscore after the number. Text without a number gives 0, which falls
    // through to the generals and is treated there like rank 1.
    const int rank = std::atoi(l.value.c_str());
    const double w = p.width(), h = p.height();
    // The tests run from the largest number down, and each branch relies on the ones above having
    // taken the larger ranks.
    if (rank >= 14) {  // soldier: one bar
        p.rect(w * 0.15, h * 0.45, w * 0.7, h * 0.12, INSIGNIA);
    } else if (rank >= 12) {  // corporal and sergeant: two and three chevrons
        // Rank 12 gives three chevrons, at 50, 70 and 90 percent of the height, and rank 13 gives
        // two.
        for (int i = 0; i < 15 - rank; ++i) chevron(p, h * (0.5 + 0.2 * i), INSIGNIA);
    } else if (rank >= 9) {  // the lieutenants and the captain: one to three stars
        // Rank 9 gives three stars, 10 gives two and 11 gives one.
        stars_in_a_row(p, 12 - rank, h * 0.5, w * 0.14);
    } else if (rank >= 6) {  // major to colonel: one to three stars over a bar
        // The same count three ranks higher: rank 6 gives three stars and rank 8 gives one, raised
        // a little to make room for the bar.
        stars_in_a_row(p, 9 - rank, h * 0.4, w * 0.14);
        p.rect(w * 0.12, h * 0.7, w * 0.76, h * 0.1, INSIGNIA);
    } else {  // the generals: the sun over one to five stars
        const Vector2 sun(w * 0.5, h * 0.32);
        for (int i = 0; i < 8; ++i)
            p.line(sun, sun + Vector2(std::cos(i * PI / 4), std::sin(i * PI / 4)) * (w * 0.26), 2, INSIGNIA);
        p.ellipse(sun.x, sun.y, w * 0.14, w * 0.14, INSIGNIA);
        // Rank 5 gives one star and rank 1 gives five. The lower bound of 1 keeps a rank of 0 or
        // less from asking for a sixth star or more.
        stars_in_a_row(p, 6 - std::max(rank, 1), h * 0.78, w * 0.08);
    }
}

void draw_rank_plate(PicturePainter& p, const Look& l) {
    p.rect(2, 2, p.width() - 4, p.height() - 4, l.color);
    // The frame is half way between the plate's own colour and a pale gold, so it follows the
    // colour word.
    p.border(l.color.lerp(Color(0.9, 0.8, 0.5), 0.5));
}

void draw_heart(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    const Color red = Color::hex(0xc8282eff);
    // The two lobes overlap between 46 and 54 percent of the width, and the point below starts at
    // 42 percent of the height, well inside them, so the three shapes join without a gap.
    p.ellipse(w * 0.29, h * 0.32, w * 0.25, h * 0.28, red);
    p.ellipse(w * 0.71, h * 0.32, w * 0.25, h * 0.28, red);
    p.polygon({{w * 0.05, h * 0.42}, {w * 0.95, h * 0.42}, {w * 0.5, h * 0.98}}, red);
    p.border(red * Color(0.55, 0.55, 0.55, 1));
}

void draw_cartridge(PicturePainter& p, const Look&) {
    const double w = p.width(), h = p.height();
    p.rect(0, h * 0.3, w, h * 0.7, Color::hex(0xc89a40ff));
    // The tip is centred on the upper edge of the case and reaches from 2 to 58 percent of the
    // height.
    p.ellipse(w * 0.5, h * 0.3, w * 0.4, h * 0.28, Color::hex(0x9a6a3aff));
}

// ---- Plain shapes and the stand-in -------------------------------------------------------------

void draw_circle(PicturePainter& p, const Look&) {
    p.ellipse(p.width() / 2.0, p.height() / 2.0, p.width() / 2.0, p.height() / 2.0, Color(1, 1, 1));
}
void draw_square(PicturePainter& p, const Look&) { p.fill(Color(1, 1, 1)); }
void draw_soft(PicturePainter& p, const Look&) {
    p.soft_disc(p.width() / 2.0, p.height() / 2.0, p.width() / 2.0, Color(1, 1, 1), 1.0);
}
void draw_triangle(PicturePainter& p, const Look&) {
    p.polygon({{p.width() / 2.0, 0}, {double(p.width()), double(p.height())}, {0, double(p.height())}}, Color(1, 1, 1));
}

/// A framed box with a cross, in a colour chosen from the name: for any other name.
void draw_stand_in(PicturePainter& p, const Look& l) {
    const double w = p.width(), h = p.height();
    // The hash gives unknown names different colours, which helps to tell them apart on screen.
    const Color c = l.has_color_word ? l.color : hashed_color(l.hash);
    p.fill(c.with_alpha(0.85));
    p.border(c * Color(0.5, 0.5, 0.5, 1));
    p.line({2, 2}, {w - 2, h - 2}, 2, c * Color(0.5, 0.5, 0.5, 1));
    p.line({w - 2, 2}, {2, h - 2}, 2, c * Color(0.5, 0.5, 0.5, 1));
}

// ---- The families ------------------------------------------------------------------------------

/// A picture family: names whose last path part is `prefix` followed by a value (or is exactly
/// `prefix` when `exact`). `accepts` may refuse values; "none" draws an empty picture of the size
/// where `none_is_empty`.
struct Family {
    // Compared with the last path part of the name, capitals included; an empty prefix matches
    // whatever reaches it.
    const char* prefix;
    bool exact;
    int width, height;
    Draw draw;
    // Becomes the look's colour when the name has no colour word; some drawing functions use a
    // default of their own instead.
    Color fallback = Color(0.6, 0.6, 0.6);
    bool none_is_empty = false;
    // A refusal ends the search: the name does not go on to a later, more general family.
    std::function<bool(const std::string&)> accepts = nullptr;
    bool sized_by_thing = false;  // weapons and held things take the size of what they show
    // Takes precedence over both the thing's size and the family's own.
    int (*side_of)(const std::string& value) = nullptr;  // a square size of its own for some values; 0: none
};

/// World-item art of the kinds the game shows scaled up (seeds three times, crops six, heavy
/// cartridges one and a half) is drawn that much smaller, so that every item lies about as big.
int item_art_side(const std::string& value) {
    struct Side {
        const char* value;
        int side;
    };
    // With the scales named above these come out at 10 * 3 = 30, 6 * 6 = 36 and 18 * 1.5 = 27
    // pixels. The whole value has to match, so "tomato_ripe" keeps the family's 64.
    static const Side SIDES[] = {{"seed_tomato", 10}, {"seed_okra", 10}, {"seed_rice", 10}, {"seed_wheat", 10},
                                 {"tomato", 6},       {"okra", 6},       {"rice", 6},       {"wheat", 6},
                                 {"ammo_heavy", 18}};
    for (const Side& s : SIDES)
        if (value == s.value) return s.side;
    return 0;
}

// Looks at the first character only, the one draw_webbing turns into a count; what follows it may
// be any text.
bool starts_with_pouch_count(const std::string& v) { return !v.empty() && v[0] >= '0' && v[0] <= '5'; }

// Earlier families win; more specific prefixes come first.
const std::vector<Family>& families() {
    // Built on the first call and never changed afterwards, so the pointers that family_of hands
    // out stay valid. The entry with the empty prefix has to stay last, because it matches
    // everything, and "part_" and "pin_" have to follow the longer prefixes that begin with them.
    static const std::vector<Family> table = {
        {"part_head", true, 24, 28, draw_head},
        {"part_head_", false, 24, 28, draw_head},
        {"part_hat_", false, 36, 18, draw_hat, Color::hex(0xcfb57aff), true},
        {"part_hair_", false, 24, 14, draw_hair, HAIR, true},
        {"part_webbing_", false, 28, 36, draw_webbing, Color(0.8, 0.8, 0.7), false, starts_with_pouch_count},
        {"part_top_", false, 28, 36, draw_top, Color::hex(0xeeeae0ff)},
        {"part_leg_", false, 12, 22, draw_leg, Color::hex(0xeeeae0ff)},
        {"part_shin_", false, 10, 20, draw_leg, Color::hex(0xeeeae0ff)},
        {"part_foot_", false, 16, 8, draw_foot, Color::hex(0x252020ff), true},
        {"part_", false, 10, 18, draw_skin_piece},  // arms, hands, necks: bare-skin pieces
        {"head_bloody_", false, 24, 28, draw_blood_stains},
        {"body_bloody_", false, 28, 36, draw_blood_stains},
        {"leg_bloody_", false, 12, 22, draw_blood_stains},
        {"facial_", false, 16, 10, draw_facial, HAIR, true},
        {"item_icon_", false, 32, 32, draw_item_icon},
        {"item_art_", false, 64, 64, draw_item_art, Color(0.6, 0.6, 0.6), false, nullptr, false, item_art_side},
        {"item_box_", false, 64, 48, draw_crate},
        {"grounded_hut_", false, 240, 200, draw_hut},
        {"coin_", false, 24, 24, draw_coin, Color::hex(0xe0b030ff)},
        {"food_", false, 48, 48, draw_food},
        {"hold_", false, 48, 24, draw_weapon, Color(0.6, 0.6, 0.6), false, nullptr, true},
        {"weapon_", false, 96, 24, draw_weapon, Color(0.6, 0.6, 0.6), false, nullptr, true},
        {"icon_", false, 32, 32, draw_icon},
        {"level_", false, 640, 360, draw_level},
        {"pin_symbol_", false, 14, 14, draw_pin_symbol},
        {"pin_", false, 24, 34, draw_pin},
        {"lock", true, 32, 40, draw_lock},
        {"rankBG_", false, 48, 48, draw_rank_plate, Color(0.5, 0.5, 0.5)},
        {"rank_", false, 40, 40, draw_rank},
        {"wheel_", false, 400, 400, draw_icon},
        {"heart", true, 22, 20, draw_heart},
        {"cartridge", true, 6, 18, draw_cartridge},
        {"circle", true, 64, 64, draw_circle},
        {"disc", true, 64, 64, draw_circle},
        {"square", true, 16, 16, draw_square},
        {"white", true, 16, 16, draw_square},
        {"pixel", true, 1, 1, draw_square},
        {"triangle", true, 32, 32, draw_triangle},
        {"soft_disc", true, 128, 128, draw_soft},
        {"light", true, 256, 256, draw_soft},
        {"", false, 32, 32, draw_stand_in},
    };
    return table;
}

std::string last_part(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

/// The family that draws `name` and the value it reads, or nullptr.
const Family* family_of(const std::string& name, std::string& value) {
    if (name.empty()) return nullptr;
    const std::string base = last_part(name);
    for (const Family& f : families()) {
        const std::string prefix = f.prefix;
        // rfind with position 0 looks only at the start of the name, which makes it a test for the
        // prefix.
        const bool matches = f.exact ? base == prefix : base.rfind(prefix, 0) == 0 && base.size() >= prefix.size();
        if (!matches) continue;
        // May be empty, for an exact name or a bare prefix such as "weapon_". It is set before the
        // check below, so a refused name changes it too.
        value = base.substr(prefix.size());
        if (f.accepts && !f.accepts(value)) return nullptr;  // a refused value names nothing
        return &f;
    }
    return nullptr;
}

}  // namespace

bool covers(const std::string& name) {
    std::string value;
    return family_of(name, value) != nullptr;
}

bool recognises(const std::string& name) {
    std::string value;
    const Family* f = family_of(name, value);
    return f && f->prefix[0] != '\0';  // the stand-in's family is the one without a prefix
}

// Builds a new image on each call and keeps none, so a caller that needs the picture again should
// hold on to it.
std::shared_ptr<Image> generate(const std::string& name) {
    std::string value;
    const Family* family = family_of(name, value);
    if (!family) return nullptr;
    const Look look = look_of(value, family->fallback);
    const Thing* thing = family->sized_by_thing ? find_thing(look) : nullptr;
    // A thing without a size of its own leaves the family's in place: "hold_pistol" is 32 by 20,
    // while "hold_ammo" stays at 48 by 24.
    const bool own_size = thing && thing->width > 0;
    // Asked with the plain value, before any drawing: "item_art_ammo_heavy" gives 18, so the
    // picture is 18 by 18 and the drawing scales to it.
    const int side = family->side_of ? family->side_of(value) : 0;
    auto image = side > 0 ? std::make_shared<Image>(side, side)
                          : std::make_shared<Image>(own_size ? thing->width : family->width,
                                                    own_size ? thing->height : family->height);
    // The image starts out fully transparent, so returning it here gives callers an empty picture
    // of the usual size instead of nullptr. Only the exact value "none" counts.
    if (family->none_is_empty && value == "none") return image;
    PicturePainter painter(*image);
    family->draw(painter, look);
    return image;
}

}  // namespace engine::picture_generator
