#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

namespace engine {

class RenderBackend;

/// A picture as drawn: shared by the picture cache and whoever draws it.
using Picture = std::shared_ptr<const Image>;

enum class BlendMode { MIX, ADD };

/// The extra looks of a drawn picture that the game's shaders gave it, made with extra passes.
struct CanvasMaterial {
    bool outline = false;             // the picture's silhouette around it (held items, weapons)
    Color outline_color{1, 1, 1, 1};
    double outline_width = 1.0;       // px on screen
    double flash = 0.0;               // 0..1: white (flash_color) added over the picture
    Color flash_color{1, 1, 1, 1};
    bool soft_disc = false;           // a soft round puff instead of the picture (muzzle smoke)
    double disc_radius = 0.5;         // fraction of the drawn width
    double disc_alpha = 1.0;          // opacity factor of the puff
};

/// Where a canvas item draws itself. The renderer sets the item's transform to the screen and its
/// inherited modulate before calling `_draw`; every call takes points in the item's own space and
/// multiplies its colour by that modulate. Colours past 1 brighten.
class Canvas {
public:
    explicit Canvas(RenderBackend& backend) : backend(backend) {}

    /// Starts an item: its transform to screen pixels (the view's 1280x720) and its modulate.
    void begin_item(const Transform2D& to_screen, Color modulate);
    const Transform2D& get_transform() const { return item_transform; }
    Color get_modulate() const { return item_modulate; }
    /// An extra transform in the item's space for the following draws (reset by begin_item).
    void draw_set_transform(Vector2 position, double rotation = 0.0, Vector2 scale = {1, 1});
    void draw_set_transform_matrix(const Transform2D& t) { local = t; }
    /// Blending of the following draws (reset to MIX by begin_item).
    void set_blend_mode(BlendMode mode) { blend = mode; }
    /// Size of the view in pixels.
    Vector2 get_viewport_size() const;

    /// A picture at `position` (its top-left corner), at its own size.
    void draw_texture(const Picture& picture, Vector2 position, Color modulate = {});
    void draw_texture(const std::string& name, Vector2 position, Color modulate = {});
    /// A picture stretched over `rect`.
    void draw_texture_rect(const Picture& picture, const Rect2& rect, Color modulate = {});
    /// The `region` of a picture (in its pixels) over `rect`, optionally mirrored and with a
    /// material.
    void draw_texture_rect_region(const Picture& picture, const Rect2& rect, const Rect2& region,
                                  Color modulate = {}, bool flip_h = false, bool flip_v = false,
                                  const CanvasMaterial* material = nullptr);
    /// A filled polygon (convex or not): one colour per point or one for all; `uvs` in the
    /// picture's pixels, one per point.
    void draw_polygon(const Polygon& points, const std::vector<Color>& colors, const Polygon& uvs = {},
                      const Picture& picture = nullptr);
    void draw_colored_polygon(const Polygon& points, Color color);
    void draw_line(Vector2 from, Vector2 to, Color color, double width = 1.0);
    void draw_polyline(const Polygon& points, Color color, double width = 1.0, bool closed = false);
    void draw_rect(const Rect2& rect, Color color, bool filled = true, double width = 1.0);
    void draw_circle(Vector2 center, double radius, Color color);
    /// One line of text with its top-left corner at `position`.
    void draw_string(Vector2 position, const std::string& line, const TextStyle& style);
    /// Text laid out in `box`: wrapped to its width when `autowrap`, aligned, and cut after
    /// `visible_characters` characters when that is not negative (the layout stays that of the
    /// whole text, so words do not jump while the text appears).
    void draw_text(const Rect2& box, const std::string& text, const TextStyle& style,
                   HorizontalAlignment h_align = HORIZONTAL_ALIGNMENT_LEFT,
                   VerticalAlignment v_align = VERTICAL_ALIGNMENT_TOP, bool autowrap = true,
                   int visible_characters = -1);

private:
    /// Points of the item's space on the screen.
    Vector2 to_screen(Vector2 p) const;
    void draw_quad(const Picture& picture, const Rect2& rect, const Rect2& region, Color color, bool flip_h,
                   bool flip_v, bool silhouette, BlendMode mode, Vector2 screen_offset = {});
    void draw_material_passes(const Picture& picture, const Rect2& rect, const Rect2& region, Color color,
                              bool flip_h, bool flip_v, const CanvasMaterial& material);

    RenderBackend& backend;
    Transform2D item_transform, local;
    Color item_modulate;
    BlendMode blend = BlendMode::MIX;
};

}  // namespace engine
