#pragma once

#include <string>

#include "engine/scene/canvas_item.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"

namespace engine {

class InputEvent;

/// A rectangle of the interface: placed by anchors and offsets on its parent control (or on the
/// view when its parent is no control), it takes pointer input before the world, can hold the
/// focus and can be dragged from and dropped on.
///
/// The offsets are the truth: position and size are derived from them and the parent's size, so
/// a control anchored to its parent's right edge follows it when the parent resizes.
class Control : public CanvasItem {
    GCLASS(Control, CanvasItem)
public:
    /// Whether the control takes the pointer: STOP takes and keeps it, PASS takes it and lets its
    /// parents see it too (and the world, when none of them takes it), IGNORE never takes it.
    enum MouseFilter { MOUSE_FILTER_STOP, MOUSE_FILTER_PASS, MOUSE_FILTER_IGNORE };
    /// How the control gets the focus: never, by a click, or by a click and the ui_* actions.
    enum FocusMode { FOCUS_NONE, FOCUS_CLICK, FOCUS_ALL };

    static void bind(Binder<Control>& b);

    Vector2 pivot_offset;  ///< rotation and scale turn around this point of the rectangle
    double rotation = 0.0;
    Vector2 scale{1, 1};
    int mouse_filter = MOUSE_FILTER_STOP;
    int focus_mode = FOCUS_NONE;
    std::string tooltip_text;
    /// Children are drawn and hit only inside this rectangle.
    bool clip_contents = false;

    // ---- layout
    Vector2 get_position() const { return rect.position; }
    void set_position(const Vector2& p);
    Vector2 get_size() const { return rect.size; }
    void set_size(const Vector2& s);
    /// Rectangle in the parent's space.
    Rect2 get_rect() const { return rect; }
    /// Position and size together (containers place their children so).
    void set_rect(const Rect2& r);
    Vector2 get_global_position() const { return get_global_transform().get_origin(); }
    void set_global_position(const Vector2& p);
    /// Rectangle in canvas space (scaled, not rotated).
    Rect2 get_global_rect() const;
    double get_anchor(Side side) const { return anchors[side]; }
    /// Moves one anchor; the offsets stay, so the rectangle moves with it.
    void set_anchor(Side side, double value);
    double get_offset(Side side) const { return offsets[side]; }
    void set_offset(Side side, double value);
    /// Anchors of the preset; the offsets then place the current size on them, and keep placing
    /// it there when the size changes later, until a position or an offset is set.
    void set_anchors_and_offsets_preset(LayoutPreset preset);
    /// The preset in use, or -1 when the control was placed otherwise.
    int get_anchors_preset() const { return layout_preset; }
    GrowDirection grow_horizontal = GrowDirection::END;
    GrowDirection grow_vertical = GrowDirection::END;

    Vector2 get_custom_minimum_size() const { return custom_minimum_size; }
    void set_custom_minimum_size(const Vector2& s);
    /// The larger of the custom minimum and what the kind itself needs (a label its text).
    Vector2 get_combined_minimum_size() const;
    /// Kinds call this when what they need may have changed: the rectangle and the parent
    /// container follow.
    void update_minimum_size();
    int get_size_flags_horizontal() const { return size_flags_horizontal; }
    void set_size_flags_horizontal(int flags);
    int get_size_flags_vertical() const { return size_flags_vertical; }
    void set_size_flags_vertical(int flags);
    double get_stretch_ratio() const { return stretch_ratio; }
    void set_stretch_ratio(double ratio);

    Transform2D get_transform() const override;
    /// Whether a point of the control's own space is inside it (the rectangle, unless a kind
    /// says otherwise).
    virtual bool has_point(const Vector2& local) const;

    // ---- pointer and focus
    /// The pointer position in this control's space / in its canvas's space.
    Vector2 get_local_mouse_position() const;
    Vector2 get_global_mouse_position() const;
    bool is_hovered() const { return hovered; }
    /// Takes the focus when the focus mode allows it.
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    /// Stops the event being handled from reaching the parents and the world.
    void accept_event();

    // ---- drag and drop (game classes override these, or bind methods of the same names)
    /// The data a drag that starts at `at` carries; nil means no drag starts here.
    virtual Variant _get_drag_data(const Vector2& at) { return Variant(); }
    virtual bool _can_drop_data(const Vector2& at, const Variant& data) { return false; }
    virtual void _drop_data(const Vector2& at, const Variant& data) {}
    /// Called while a drag is starting: the preview follows the pointer until the drop (the
    /// interface owns it and frees it then).
    void set_drag_preview(Control* preview);

    /// The kind's own reaction to a pointer or key event, in this control's space.
    virtual void _gui_input(const InputEvent& event) {}
    /// The kind's own minimum size.
    virtual Vector2 _get_minimum_size() const { return {}; }

    // ---- used by the interface and containers
    /// Recomputes the rectangle from the anchors, the offsets and the parent's size.
    void refresh_rect();
    void set_hovered(bool on);
    /// The size this control lays itself out in: the parent control's, or the view's.
    Vector2 get_parent_area_size() const;

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    /// The rectangle changed size (containers re-lay their children here).
    virtual void _resized() {}
    virtual void _hover_changed() {}
    virtual void _focus_changed() {}
    /// A press on this control turned into a drag: it will get no release.
    virtual void _press_cancelled() {}

private:
    friend class GuiServer;
    void place_by_preset(Vector2 size);
    void apply_rect(const Rect2& wanted);
    void tell_parent_container();

    SideValues anchors{0, 0, 0, 0};
    SideValues offsets{0, 0, 0, 0};
    Rect2 rect;
    Vector2 custom_minimum_size;
    Vector2 last_minimum_size;
    int size_flags_horizontal = SIZE_FILL;
    int size_flags_vertical = SIZE_FILL;
    double stretch_ratio = 1.0;
    int layout_preset = -1;
    bool hovered = false;
};

}  // namespace engine
