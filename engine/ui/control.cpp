/*
 * Keeps a control's rectangle in step with its anchors, offsets, minimum size and parent. Setters
 * change the anchors or offsets and call refresh_rect, which works out the rectangle and hands it
 * to apply_rect; a new size then passes down to the child controls. Changes of minimum size, size
 * flags or stretch ratio travel the other way, to a parent container that sorts again. Focus,
 * event acceptance and drag previews are passed on to the GuiServer of the tree.
 */
#include "engine/ui/control.h"

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/container.h"
#include "engine/ui/gui_server.h"
#include "engine/ui/setting_names.h"

namespace engine {

REGISTER_CLASS(Control, "Control")

namespace {

template <Side S>
void bind_side(Binder<Control>& b, const char* anchor, const char* offset) {
    b.property(anchor, [](const Control* c) { return c->get_anchor(S); },
               [](Control* c, double v) { c->set_anchor(S, v); }, 0.0);
    b.property(offset, [](const Control* c) { return c->get_offset(S); },
               [](Control* c, double v) { c->set_offset(S, v); }, 0.0);
}

// Passes END as the default, whatever direction the control has now.
GrowDirection grow_from(const Variant& v, const char* setting) {
    return static_cast<GrowDirection>(
        enum_from_variant(v, {"begin", "end", "both"}, static_cast<int>(GrowDirection::END), setting));
}

}  // namespace

void Control::bind(Binder<Control>& b) {
    bind_side<SIDE_LEFT>(b, "anchor_left", "offset_left");
    bind_side<SIDE_TOP>(b, "anchor_top", "offset_top");
    bind_side<SIDE_RIGHT>(b, "anchor_right", "offset_right");
    bind_side<SIDE_BOTTOM>(b, "anchor_bottom", "offset_bottom");
    b.property("position", &Control::get_position, &Control::set_position, Vector2());
    b.property("size", &Control::get_size, &Control::set_size, Vector2());
    b.property("global_position", &Control::get_global_position, &Control::set_global_position, Variant());
    b.property(
        "anchors_preset", [](const Control* c) { return Variant(c->get_anchors_preset()); },
        [](Control* c, const Variant& v) {
            LayoutPreset preset;
            // The property's default is -1, for no preset, so a negative number must change
            // nothing. preset_from_name would drop the sign and read -1 as 1, TOP_RIGHT.
            if (v.is_num() && v.as_int() < 0) return;
            if (preset_from_name(v.to_string(), preset))
                c->set_anchors_and_offsets_preset(preset);
            else
                console::warn("setting 'anchors_preset': unknown preset " + v.to_string());
        },
        Variant(-1));
    b.property(
        "grow_horizontal", [](const Control* c) { return Variant(static_cast<int>(c->grow_horizontal)); },
        [](Control* c, const Variant& v) { c->grow_horizontal = grow_from(v, "grow_horizontal"); c->refresh_rect(); },
        Variant(1));
    b.property(
        "grow_vertical", [](const Control* c) { return Variant(static_cast<int>(c->grow_vertical)); },
        [](Control* c, const Variant& v) { c->grow_vertical = grow_from(v, "grow_vertical"); c->refresh_rect(); },
        Variant(1));
    b.property("custom_minimum_size", &Control::get_custom_minimum_size, &Control::set_custom_minimum_size, Vector2());
    b.property(
        "size_flags_horizontal", [](const Control* c) { return Variant(c->get_size_flags_horizontal()); },
        [](Control* c, const Variant& v) {
            c->set_size_flags_horizontal(size_flags_from_variant(v, SIZE_FILL, "size_flags_horizontal"));
        },
        Variant(SIZE_FILL));
    b.property(
        "size_flags_vertical", [](const Control* c) { return Variant(c->get_size_flags_vertical()); },
        [](Control* c, const Variant& v) {
            c->set_size_flags_vertical(size_flags_from_variant(v, SIZE_FILL, "size_flags_vertical"));
        },
        Variant(SIZE_FILL));
    b.property("size_flags_stretch_ratio", &Control::get_stretch_ratio, &Control::set_stretch_ratio, 1.0);
    BIND_SETTING(b, pivot_offset, Vector2());
    BIND_SETTING(b, rotation, 0.0);
    BIND_SETTING(b, scale, Vector2(1, 1));
    b.property(
        "mouse_filter", [](const Control* c) { return Variant(c->mouse_filter); },
        [](Control* c, const Variant& v) {
            c->mouse_filter = enum_from_variant(v, {"stop", "pass", "ignore"}, c->mouse_filter, "mouse_filter");
        },
        Variant());
    b.property(
        "focus_mode", [](const Control* c) { return Variant(c->focus_mode); },
        [](Control* c, const Variant& v) {
            c->focus_mode = enum_from_variant(v, {"none", "click", "all"}, c->focus_mode, "focus_mode");
        },
        Variant());
    BIND_SETTING(b, tooltip_text, "");
    BIND_SETTING(b, clip_contents, false);
    BIND_METHOD(b, grab_focus);
    BIND_METHOD(b, release_focus);
    BIND_METHOD(b, has_focus);
    BIND_METHOD(b, get_rect);
    BIND_METHOD(b, get_global_rect);
    BIND_METHOD(b, set_drag_preview);
    BIND_METHOD(b, get_local_mouse_position);
    BIND_METHOD(b, get_global_mouse_position);
    BIND_METHOD(b, get_combined_minimum_size);
    BIND_SIGNAL(b, resized);
    BIND_SIGNAL(b, minimum_size_changed);
    BIND_SIGNAL(b, mouse_entered);
    BIND_SIGNAL(b, mouse_exited);
    BIND_SIGNAL(b, focus_entered);
    BIND_SIGNAL(b, focus_exited);
}

void Control::_enter_tree() {
    GuiServer::of(*get_tree());
    // The baseline that update_minimum_size compares against, so that only later changes are
    // announced.
    last_minimum_size = get_combined_minimum_size();
    refresh_rect();
    // Comes last, so the container sorts with this control's current minimum size.
    tell_parent_container();
}

void Control::_exit_tree() {
    if (GuiServer* gui = GuiServer::find(get_tree())) gui->control_exited(this);
}

void Control::set_position(const Vector2& p) {
    // Placing by hand ends the preset; otherwise the next set_size would move the control back to
    // it.
    layout_preset = -1;
    offsets = offsets_for_rect(get_parent_area_size(), anchors, Rect2(p, rect.size));
    refresh_rect();
}

void Control::set_size(const Vector2& s) {
    // With a preset in force a new size keeps the control on its anchors: a centred box going from
    // 40 to 60 wide changes its offsets from {-20, 20} to {-30, 30}. Along an axis the preset
    // stretches, the size is ignored.
    if (layout_preset >= 0) {
        place_by_preset(s);
        return;
    }
    offsets = offsets_for_rect(get_parent_area_size(), anchors, Rect2(rect.position, s));
    refresh_rect();
}

void Control::set_rect(const Rect2& r) {
    layout_preset = -1;
    offsets = offsets_for_rect(get_parent_area_size(), anchors, r);
    // The result may be larger than `r`, since refresh_rect still applies the minimum size.
    refresh_rect();
}

void Control::set_global_position(const Vector2& p) {
    const CanvasItem* parent = top_level ? nullptr : get_parent_item();
    const Transform2D to_parent = parent ? parent->get_global_transform().affine_inverse() : Transform2D();
    // The origin is the position moved by the pivot's turn, so undo that turn.
    const Transform2D local = get_transform();
    // With pivot (10, 0), a half turn and scale 1, the origin lies 20 to the right of the
    // position, so the position becomes the target minus 20. With no pivot the two are equal and
    // cancel out.
    set_position(to_parent.xform(p) - local.origin + rect.position);
}

Rect2 Control::get_global_rect() const {
    const Transform2D t = get_global_transform();
    // Position and scale are taken over but the rectangle stays upright, so for a rotated control
    // it is not the area covered on screen.
    return {t.get_origin(), rect.size * t.get_scale()};
}

void Control::set_anchor(Side side, double value) {
    layout_preset = -1;
    anchors[side] = value;
    refresh_rect();
}

void Control::set_offset(Side side, double value) {
    layout_preset = -1;
    offsets[side] = value;
    refresh_rect();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset) {
    // Set before place_by_preset, which reads it; the current size is kept where the preset does
    // not stretch.
    layout_preset = static_cast<int>(preset);
    anchors = preset_anchors(preset);
    place_by_preset(rect.size);
}

void Control::place_by_preset(Vector2 size) {
    offsets = preset_offsets(static_cast<LayoutPreset>(layout_preset), size);
    refresh_rect();
}

void Control::set_custom_minimum_size(const Vector2& s) {
    custom_minimum_size = s;
    update_minimum_size();
}

Vector2 Control::get_combined_minimum_size() const {
    const Vector2 own = _get_minimum_size();
    return {std::max(own.x, custom_minimum_size.x), std::max(own.y, custom_minimum_size.y)};
}

void Control::update_minimum_size() {
    const Vector2 m = get_combined_minimum_size();
    // Raising the custom minimum ends here while the control's own minimum is still the larger in
    // both directions.
    if (m == last_minimum_size) return;
    // Stored before anything is told, so a call that comes back through the parent's sort stops at
    // the check above.
    last_minimum_size = m;
    refresh_rect();
    tell_parent_container();
    emit_signal("minimum_size_changed");
}

void Control::set_size_flags_horizontal(int flags) {
    size_flags_horizontal = flags;
    tell_parent_container();
}

void Control::set_size_flags_vertical(int flags) {
    size_flags_vertical = flags;
    tell_parent_container();
}

void Control::set_stretch_ratio(double ratio) {
    stretch_ratio = ratio;
    tell_parent_container();
}

Transform2D Control::get_transform() const {
    Transform2D t = Transform2D::from_parts(rect.position + pivot_offset, rotation, scale);
    // Moves the origin back by the turned and scaled pivot, so the pivot point itself stays put.
    // At position 0 with pivot (10, 10) and scale 2, the origin is 10 - 20 = -10 on both axes.
    t.origin -= t.basis_xform(pivot_offset);
    return t;
}

bool Control::has_point(const Vector2& local) const { return Rect2(Vector2(), rect.size).has_point(local); }

Vector2 Control::get_global_mouse_position() const {
    // The mouse position is in screen space, so the way from canvas to screen is undone.
    return GuiServer::canvas_to_screen(this).affine_inverse().xform(Input::get().get_mouse_position());
}

Vector2 Control::get_local_mouse_position() const {
    return get_global_transform().affine_inverse().xform(get_global_mouse_position());
}

void Control::grab_focus() {
    if (focus_mode == FOCUS_NONE || !is_inside_tree()) return;
    GuiServer::of(*get_tree()).set_focus(this);
}

void Control::release_focus() {
    // has_focus() is true only when the tree has a GuiServer, so find() cannot give null here.
    if (has_focus()) GuiServer::find(get_tree())->set_focus(nullptr);
}

bool Control::has_focus() const {
    const GuiServer* gui = GuiServer::find(get_tree());
    return gui && gui->get_focus_owner() == this;
}

void Control::accept_event() {
    if (GuiServer* gui = GuiServer::find(get_tree())) gui->accept_event();
}

void Control::set_drag_preview(Control* preview) {
    if (!is_inside_tree()) {
        // Outside the tree there is no GuiServer to hand the preview to, so it is deleted; the
        // caller must not use it afterwards.
        delete preview;
        return;
    }
    GuiServer::of(*get_tree()).set_drag_preview(preview);
}

void Control::refresh_rect() {
    const Rect2 r = rect_from_anchors(get_parent_area_size(), anchors, offsets);
    // Growing changes the rectangle but not the offsets, so the control shrinks back to what they
    // ask for once its minimum size drops.
    apply_rect(grow_to_minimum(r, get_combined_minimum_size(), grow_horizontal, grow_vertical));
}

void Control::apply_rect(const Rect2& wanted) {
    // Ends the chain of refreshes: a layout pass that changes nothing causes no redraw, signal or
    // further sort.
    if (wanted == rect) return;
    const bool resized = wanted.size != rect.size;
    rect = wanted;
    queue_redraw();
    // Children are placed relative to this control and depend only on its size, so a mere move
    // stops here.
    if (!resized) return;
    // `rect` is already stored, because each child reads it as its parent area. This runs before
    // _resized(), so that a container's own sort has the last word on where its children go.
    for (Node* child : get_children())
        if (auto* c = dynamic_cast<Control*>(child); c && !c->top_level) c->refresh_rect();
    _resized();
    emit_signal("resized");
}

void Control::set_hovered(bool on) {
    if (hovered == on) return;
    // Changed before the callbacks, so _hover_changed and the handlers already see the new state.
    hovered = on;
    _hover_changed();
    emit_signal(on ? "mouse_entered" : "mouse_exited");
}

Vector2 Control::get_parent_area_size() const {
    // Top-level controls and those whose parent is not a control are laid out against the whole
    // view.
    if (auto* parent = dynamic_cast<const Control*>(get_parent()); parent && !top_level) return parent->rect.size;
    return GuiServer::view_size();
}

void Control::tell_parent_container() {
    // Under any other kind of parent this does nothing.
    if (auto* box = dynamic_cast<Container*>(get_parent())) box->queue_sort();
}

}  // namespace engine
