/*
 * Routes input events to the controls of one scene tree and keeps what must last between events:
 * the hovered, focused and pressed controls, the fingers that are down, the drag, its preview and
 * the tooltip. gui_input sends an event to pointer, finger or key handling, which picks a target
 * and has deliver carry it up the parent chain; a true result means the event is used up. Pointer
 * targets come from a fresh walk of the tree, topmost control first. frame_end lays the controls
 * out and times the tooltip, and control_exited drops the references to a control that leaves.
 */
#include "engine/ui/gui_server.h"

#include <algorithm>

#include "engine/input/input_event.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/container.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace engine {

namespace {

constexpr Vector2 TOOLTIP_OFFSET{16, 16};  // px from the pointer
constexpr Vector2 TOOLTIP_PADDING{6, 4};   // px around the text

// Keyed by object id rather than by pointer, so an entry whose tree is gone can be recognised
// without touching that tree.
std::map<ObjectID, std::unique_ptr<GuiServer>>& servers() {
    static std::map<ObjectID, std::unique_ptr<GuiServer>> all;
    return all;
}

// Screen to the control's own space.
Transform2D screen_to_local(const Control* c) {
    // The global transform leads from the control to its canvas and canvas_to_screen from there to
    // the screen; the inverse of the product goes the whole way back.
    return (GuiServer::canvas_to_screen(c) * c->get_global_transform()).affine_inverse();
}

// A top_level control, or one whose parent is no control, ends the chain. Clipping, event passing
// and the search for a drag source or drop target all stop there.
Control* parent_control(const Control* c) {
    return c->top_level ? nullptr : dynamic_cast<Control*>(c->get_parent());
}

// Inside the control and inside every clipping control above it.
bool hits(const Control* c, Vector2 screen) {
    if (!c->has_point(screen_to_local(c).xform(screen))) return false;
    for (const Control* p = parent_control(c); p; p = parent_control(p))
        if (p->clip_contents && !p->has_point(screen_to_local(p).xform(screen))) return false;
    return true;
}

// A copy of a pointer event with its position in `c`'s space; other events as they are.
std::unique_ptr<InputEvent> localized(const InputEvent& e, const Control* c) {
    const Transform2D t = screen_to_local(c);
    if (auto* b = dynamic_cast<const InputEventMouseButton*>(&e)) {
        auto out = std::make_unique<InputEventMouseButton>(*b);
        out->position = t.xform(b->position);
        return out;
    }
    if (auto* m = dynamic_cast<const InputEventMouseMotion*>(&e)) {
        auto out = std::make_unique<InputEventMouseMotion>(*m);
        out->position = t.xform(m->position);
        // A movement has no origin, so only the basis applies: in an unrotated control at (100,
        // 50) with scale 2, a relative of (4, 0) becomes (2, 0), whatever the control's position.
        out->relative = t.basis_xform(m->relative);
        return out;
    }
    if (auto* s = dynamic_cast<const InputEventScreenTouch*>(&e)) {
        auto out = std::make_unique<InputEventScreenTouch>(*s);
        out->position = t.xform(s->position);
        return out;
    }
    if (auto* d = dynamic_cast<const InputEventScreenDrag*>(&e)) {
        auto out = std::make_unique<InputEventScreenDrag>(*d);
        out->position = t.xform(d->position);
        out->relative = t.basis_xform(d->relative);
        return out;
    }
    // Null tells deliver to hand over the original event, which has no position to convert.
    return nullptr;
}

// Game classes answer drag and drop by a bound method of the same name, engine kinds by the
// virtual.
Variant drag_data_of(Control* c, Vector2 at) {
    return c->has_method("_get_drag_data") ? c->call("_get_drag_data", at) : c->_get_drag_data(at);
}

bool can_drop_on(Control* c, Vector2 at, const Variant& data) {
    return c->has_method("_can_drop_data") ? c->call("_can_drop_data", at, data).booleanize()
                                           : c->_can_drop_data(at, data);
}

void drop_on(Control* c, Vector2 at, const Variant& data) {
    if (c->has_method("_drop_data"))
        c->call("_drop_data", at, data);
    else
        c->_drop_data(at, data);
}

}  // namespace

GuiServer::GuiServer(SceneTree& tree) : tree(tree), tree_id(tree.get_instance_id()) { tree.add_server(this); }

GuiServer::~GuiServer() {
    // The tree may be gone before its interface, so the reference is used only while the id still
    // resolves.
    if (ObjectDB::get(tree_id)) tree.remove_server(this);
}

GuiServer& GuiServer::of(SceneTree& tree) {
    auto& all = servers();
    // Trees of finished tests are gone: drop their interfaces without touching them.
    for (auto it = all.begin(); it != all.end();) {
        if (!ObjectDB::get(it->first)) {
            // The destructor consults this id before it calls the tree, and the reference no
            // longer leads to a live tree here.
            it->second->tree_id = ObjectID();
            it = all.erase(it);
        } else {
            ++it;
        }
    }
    std::unique_ptr<GuiServer>& gui = all[tree.get_instance_id()];
    if (!gui) gui = std::make_unique<GuiServer>(tree);
    return *gui;
}

// Only looks up: unlike of(), it neither creates an interface nor sweeps out those of dead trees.
GuiServer* GuiServer::find(const SceneTree* tree) {
    if (!tree) return nullptr;
    auto it = servers().find(tree->get_instance_id());
    return it == servers().end() ? nullptr : it->second.get();
}

Vector2 GuiServer::view_size() { return Viewport::get().get_size(); }

// The nearest CanvasLayer above the item decides; without one the viewport's canvas transform
// applies.
Transform2D GuiServer::canvas_to_screen(const CanvasItem* item) {
    for (const Node* n = item->get_parent(); n; n = n->get_parent())
        if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) return layer->get_final_transform();
    return Viewport::get().get_canvas_transform();
}

// ---- routing

bool GuiServer::gui_input(const InputEvent& e) {
    // Cleared per event, because deliver stops as soon as it finds this set after a handler has
    // run.
    accepted = false;
    if (auto* b = dynamic_cast<const InputEventMouseButton*>(&e))
        return pointer_button(b->position, b->pressed, static_cast<int>(b->button), e);
    if (auto* m = dynamic_cast<const InputEventMouseMotion*>(&e)) return pointer_motion(m->position, m->relative, e);
    // The first finger works the controls as the mouse does; the others only press what they touch.
    if (auto* t = dynamic_cast<const InputEventScreenTouch*>(&e)) {
        if (t->index != 0) return finger(e, t->index, t->position, t->pressed, false);
        // Controls see the first finger as a left mouse button, so handlers written for the mouse
        // also work by touch. Other fingers arrive as touch events.
        const InputEventMouseButton as_mouse(MouseButton::LEFT, t->pressed, t->position);
        return pointer_button(t->position, t->pressed, static_cast<int>(MouseButton::LEFT), as_mouse);
    }
    if (auto* d = dynamic_cast<const InputEventScreenDrag*>(&e)) {
        if (d->index != 0) return finger(e, d->index, d->position, true, true);
        const InputEventMouseMotion as_mouse(d->position, d->relative);
        return pointer_motion(d->position, d->relative, as_mouse);
    }
    return key(e);
}

// The first button pressed captures its control: until that button is released, further presses
// and releases go to the same control, even when the pointer has left it. Wheel steps neither
// capture nor follow a capture; they go to what lies under the pointer.
bool GuiServer::pointer_button(Vector2 screen, bool is_press, int button, const InputEvent& e) {
    pointer = screen;
    rest_time = 0.0;
    const bool wheel = button == static_cast<int>(MouseButton::WHEEL_UP) ||
                       button == static_cast<int>(MouseButton::WHEEL_DOWN);
    // start_drag clears the pressed control but leaves pressed_button set, which is how the
    // release that ends the drag is recognised. That release is not delivered to a control.
    if (!is_press && dragging && button == pressed_button) {
        finish_drag(screen);
        return true;
    }
    Control* target = nullptr;
    if (is_press) {
        hide_tooltip();
        target = control_at(screen);
        if (!wheel) {
            // A second button pressed during a hold joins the existing capture and leaves
            // pressed_button alone, so only the first button's release ends it.
            if (pressed.get()) {
                target = pressed.get();
            } else {
                pressed = target;
                pressed_button = button;
                press_screen = screen;
                drag_asked = false;
            }
            if (target && target->focus_mode != Control::FOCUS_NONE && target->can_process()) set_focus(target);
        }
    } else {
        target = pressed.get() && !wheel ? pressed.get() : control_at(screen);
        if (button == pressed_button) {
            // Cleared before the delivery below, so the handler of the release already runs with
            // no press held; target still names the receiver.
            pressed.reset();
            pressed_button = 0;
        }
    }
    const bool consumed = target && deliver(target, e, true);
    // Hover stands still while a control is held, so it has to catch up with the pointer once the
    // hold ends.
    if (!is_press && !pressed.get()) update_hover(control_at(screen));
    return consumed;
}

bool GuiServer::pointer_motion(Vector2 screen, Vector2 relative, const InputEvent& e) {
    pointer = screen;
    rest_time = 0.0;
    if (dragging) {
        move_preview(screen);
        return true;
    }
    if (Control* held = pressed.get()) {
        // The controls are asked for drag data at most once per press, when the pointer has moved
        // further than the threshold. If none offers data, this and later motions go to the held
        // control as usual.
        if (!drag_asked && pressed_button == static_cast<int>(MouseButton::LEFT) &&
            screen.distance_to(press_screen) > DRAG_THRESHOLD) {
            start_drag(screen);
            if (dragging) return true;
        }
        return deliver(held, e, true);
    }
    Control* under = control_at(screen);
    update_hover(under);
    return under && deliver(under, e, true);
}

// A finger stays with the control it touched first, wherever it slides. One that came down on
// empty space is recorded with no control, so its drags and release reach none; an index without a
// record falls back to what lies under it.
bool GuiServer::finger(const InputEvent& e, int index, Vector2 screen, bool is_press, bool is_drag) {
    Control* target = nullptr;
    if (is_drag) {
        auto it = fingers.find(index);
        target = it != fingers.end() ? it->second.get() : control_at(screen);
    } else if (is_press) {
        target = control_at(screen);
        fingers[index] = target;
    } else {
        auto it = fingers.find(index);
        target = it != fingers.end() ? it->second.get() : control_at(screen);
        fingers.erase(index);
    }
    return target && deliver(target, e, true);
}

// The focused control and its parents see the event first. Only if none of them accepts it can a
// ui_* action move the focus, and when there is nowhere to move, the event counts as unused.
bool GuiServer::key(const InputEvent& e) {
    Control* f = focus.get();
    if (!f || !f->is_visible_in_tree()) return false;
    if (deliver(f, e, false)) return true;
    struct Move { const char* action; Vector2 direction; int step; };
    static const Move MOVES[] = {
        {"ui_left", {-1, 0}, 0}, {"ui_right", {1, 0}, 0}, {"ui_up", {0, -1}, 0}, {"ui_down", {0, 1}, 0},
        {"ui_focus_next", {}, 1}, {"ui_focus_prev", {}, -1},
    };
    for (const Move& m : MOVES)
        if (e.is_action_pressed(m.action, true)) return move_focus(m.direction, m.step);
    return false;
}

// Pointer events climb until a handler accepts them or a STOP control is reached, while key events
// ignore the mouse filter. A STOP control that cannot process gets no call but still ends the
// climb. If all controls on the way let a pointer event pass, the result is false.
bool GuiServer::deliver(Control* target, const InputEvent& e, bool is_pointer) {
    for (Control* c = target; c; c = parent_control(c)) {
        if (is_pointer && c->mouse_filter == Control::MOUSE_FILTER_IGNORE) continue;
        if (c->can_process()) {
            const Handle<Control> alive(c);
            // Converted afresh from the screen event for each control, since every step up the
            // chain has a different local space.
            std::unique_ptr<InputEvent> local = localized(e, c);
            c->_gui_input(local ? *local : e);
            if (accepted) return true;
            if (!alive) return true;  // freed by its own handler: the event was its
        }
        if (is_pointer && c->mouse_filter == Control::MOUSE_FILTER_STOP) return true;
    }
    return false;
}

void GuiServer::update_hover(Control* under) {
    // A control that cannot process counts as nothing under the pointer, so it gets neither the
    // hover state nor a tooltip.
    if (under && !under->can_process()) under = nullptr;
    if (hovered.get() == under) return;
    hide_tooltip();
    if (Control* old = hovered.get()) old->set_hovered(false);
    hovered = under;
    if (under) under->set_hovered(true);
}

// ---- focus

void GuiServer::set_focus(Control* c) {
    Control* old = focus.get();
    if (old == c) return;
    // Stored before the callbacks and signals, so handlers of the old control already find the new
    // one in place. The old control is told first, then the new one.
    focus = c;
    if (old) {
        old->_focus_changed();
        old->queue_redraw();
        old->emit_signal("focus_exited");
    }
    if (c) {
        c->_focus_changed();
        c->queue_redraw();
        c->emit_signal("focus_entered");
    }
}

// The nearest focusable control in `direction` (a step through tree order when `step` is not 0).
bool GuiServer::move_focus(Vector2 direction, int step) {
    Control* from = focus.get();
    std::vector<Control*> candidates;
    // The current control stays in the list even if its mode is not FOCUS_ALL, because a step
    // needs it as its starting place. Click-only controls are left out.
    for (Control* c : controls_in_hit_order())
        if (c == from || (c->focus_mode == Control::FOCUS_ALL && c->can_process())) candidates.push_back(c);
    std::reverse(candidates.begin(), candidates.end());  // tree order
    Control* best = nullptr;
    if (step != 0) {
        auto it = std::find(candidates.begin(), candidates.end(), from);
        if (candidates.size() < 2 || it == candidates.end()) return false;
        const auto n = static_cast<ptrdiff_t>(candidates.size());
        // Adding n keeps the remainder from going negative: with 3 candidates, a step of -1 from
        // index 0 gives (0 - 1 + 3) % 3 = 2, the last one.
        best = candidates[static_cast<size_t>(((it - candidates.begin()) + step + n) % n)];
    } else {
        const Vector2 centre = from->get_global_rect().get_center();
        double best_score = 0.0;
        for (Control* c : candidates) {
            const Vector2 d = c->get_global_rect().get_center() - centre;
            const double ahead = d.dot(direction), aside = std::abs(d.cross(direction));
            if (c == from || ahead <= 0) continue;
            // Lowest score wins. Moving right, a centre 100 px ahead and level scores 100, while
            // one 60 px ahead and 30 px aside scores 60 + 60 = 120 and loses.
            const double score = ahead + aside * 2.0;  // straight ahead beats diagonal
            if (!best || score < best_score) {
                best = c;
                best_score = score;
            }
        }
    }
    if (!best) return false;
    set_focus(best);
    return true;
}

// ---- drag and drop

void GuiServer::start_drag(Vector2 screen) {
    drag_asked = true;
    // Asked from the press point, so a slot knows which item was grabbed.
    for (Control* c = pressed.get(); c; c = parent_control(c)) {
        if (!c->can_process()) continue;
        Variant data = drag_data_of(c, screen_to_local(c).xform(press_screen));
        if (data.is_nil()) {
            if (c->mouse_filter == Control::MOUSE_FILTER_STOP) break;
            continue;
        }
        dragging = true;
        drag_data = std::move(data);
        // The held control must be told now, because finish_drag will take the release it would
        // otherwise wait for.
        if (Control* held = pressed.get()) held->_press_cancelled();
        pressed.reset();
        move_preview(screen);
        return;
    }
}

void GuiServer::finish_drag(Vector2 screen) {
    // The data is kept locally and the drag state cleared before any drop handler runs, so
    // handlers act with the drag already over.
    const Variant data = drag_data;
    dragging = false;
    drag_data = Variant();
    pressed_button = 0;
    if (Control* p = preview.get()) p->queue_free();
    preview.reset();
    // The first control going up that agrees to the data gets it, with the position in its own
    // space. A STOP control that refuses ends the search, and the data is then dropped nowhere.
    for (Control* c = control_at(screen); c; c = parent_control(c)) {
        const Vector2 at = screen_to_local(c).xform(screen);
        if (c->can_process() && can_drop_on(c, at, data)) {
            drop_on(c, at, data);
            break;
        }
        if (c->mouse_filter == Control::MOUSE_FILTER_STOP) break;
    }
    // Motion during a drag moves only the preview, so the hover is brought up to date here.
    update_hover(control_at(screen));
}

// Takes over the new preview and queues the former one for deletion; null just removes it. The
// preview is placed at the last known pointer position at once, without waiting for a motion.
void GuiServer::set_drag_preview(Control* c) {
    if (Control* old = preview.get()) old->queue_free();
    preview = c;
    if (!c) return;
    c->mouse_filter = Control::MOUSE_FILTER_IGNORE;
    overlay()->add_child(c);
    move_preview(pointer);
}

void GuiServer::move_preview(Vector2 screen) {
    if (Control* p = preview.get()) p->set_position(screen);
}

// ---- tooltips

void GuiServer::frame_end(double dt) {
    layout_all();
    Control* over = hovered.get();
    // Rest time counts only over a control with a tooltip text, with nothing pressed or dragged
    // and no tooltip up. Pointer motion and buttons set it back to zero.
    if (!over || tooltip.get() || pressed.get() || dragging || over->tooltip_text.empty()) return;
    rest_time += dt;
    if (rest_time >= TOOLTIP_DELAY) show_tooltip(over);
}

void GuiServer::show_tooltip(Control* c) {
    auto* panel = new Panel();
    panel->set_name("Tooltip");
    panel->mouse_filter = Control::MOUSE_FILTER_IGNORE;
    auto* label = new Label();
    label->set_text(c->tooltip_text);
    label->set_position(TOOLTIP_PADDING);
    panel->add_child(label);
    // Padding goes on both sides: a text of 80 x 20 px gets a panel of 92 x 28 px.
    panel->set_size(label->get_combined_minimum_size() + TOOLTIP_PADDING * 2.0);
    panel->set_position(pointer + TOOLTIP_OFFSET);
    overlay()->add_child(panel);
    tooltip = panel;
}

void GuiServer::hide_tooltip() {
    if (Control* t = tooltip.get()) t->queue_free();
    tooltip.reset();
    rest_time = 0.0;
}

// Previews and tooltips sit on a layer above everything, outside the scene.
Node* GuiServer::overlay() {
    // Created on first use and again if the former layer no longer exists.
    if (Node* layer = overlay_layer.get()) return layer;
    auto* layer = new CanvasLayer();
    layer->set_name("GuiOverlay");
    layer->layer = OVERLAY_LAYER;
    tree.get_root()->add_child(layer);
    overlay_layer = layer;
    return layer;
}

// ---- the controls on screen

Control* GuiServer::control_at(Vector2 screen) const {
    for (Control* c : controls_in_hit_order())
        if (c->mouse_filter != Control::MOUSE_FILTER_IGNORE && hits(c, screen)) return c;
    return nullptr;
}

void GuiServer::collect(Node* n, int layer, std::vector<std::pair<Control*, int>>& out) const {
    if (auto* l = dynamic_cast<CanvasLayer*>(n)) {
        // A hidden layer drops its whole branch. The overlay is skipped too, so a preview or
        // tooltip under the pointer cannot hide the controls below it from hit tests.
        if (!l->visible || n == overlay_layer.get()) return;
        layer = l->layer;
    }
    if (auto* item = dynamic_cast<CanvasItem*>(n); item && !item->visible) return;
    if (auto* c = dynamic_cast<Control*>(n)) out.emplace_back(c, layer);
    // Parents are listed before their children, which layout_all depends on. Children inherit the
    // layer number until a nested CanvasLayer replaces it.
    for (Node* child : n->get_children()) collect(child, layer, out);
}

std::vector<Control*> GuiServer::controls_in_hit_order() const {
    std::vector<std::pair<Control*, int>> found;
    collect(tree.get_root(), 0, found);
    // Sorted by layer, then by z index; the stable sort keeps tree order among equals. Reading it
    // backwards puts the topmost first: siblings A and B on layer 0 and C on layer 1 come out as
    // C, B, A.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second < b.second;
        return a.first->get_effective_z_index() < b.first->get_effective_z_index();
    });
    std::vector<Control*> out;
    for (auto it = found.rbegin(); it != found.rend(); ++it) out.push_back(it->first);
    return out;
}

void GuiServer::layout_all() {
    std::vector<std::pair<Control*, int>> found;
    collect(tree.get_root(), 0, found);
    for (const auto& [c, layer] : found) {
        const Handle<Control> alive(c);
        // A parent's rectangle is refreshed before its children's, so they work from its new size
        // within the same pass.
        c->refresh_rect();
        if (auto* box = dynamic_cast<Container*>(c); box && alive) box->queue_sort();
    }
}

// Drops the references silently: a leaving control that had the focus gets no focus_exited signal
// from here, since set_focus is not used.
void GuiServer::control_exited(Control* c) {
    if (hovered.get() == c) hovered.reset();
    if (focus.get() == c) focus.reset();
    if (pressed.get() == c) {
        pressed.reset();
        pressed_button = 0;
    }
    if (tooltip.get() == c) tooltip.reset();
    if (preview.get() == c) preview.reset();
    for (auto it = fingers.begin(); it != fingers.end();)
        it = it->second.get() == c ? fingers.erase(it) : std::next(it);
}

}  // namespace engine
