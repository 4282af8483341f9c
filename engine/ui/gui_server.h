#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/tree_server.h"
#include "engine/ui/control.h"

namespace engine {

class InputEvent;
class SceneTree;

/// The interface layer of one tree: it finds the control under the pointer, delivers pointer
/// and key events to controls before the world sees them, and keeps the hover, the focus, the
/// pressed control, drag and drop and the tooltip.
///
/// Hit order is the reverse of the draw order (later canvas layer, higher z, later in the tree
/// first). A STOP control consumes the event; a PASS control lets it bubble to its parent
/// controls and, when none of them takes it, on to the world. A control that cannot process
/// (the tree is paused and it is not set to process) still covers what lies below it but does
/// not react.
class GuiServer : public TreeServer {
public:
    static constexpr double DRAG_THRESHOLD = 10.0;  // px the pointer moves before a drag starts
    static constexpr double TOOLTIP_DELAY = 0.5;    // s the pointer rests before a tooltip shows
    static constexpr int OVERLAY_LAYER = 128;       // canvas layer of drag previews and tooltips

    explicit GuiServer(SceneTree& tree);
    ~GuiServer() override;

    /// The interface of `tree`, made and plugged into it on first use.
    static GuiServer& of(SceneTree& tree);
    /// The interface of `tree` when it has one.
    static GuiServer* find(const SceneTree* tree);
    /// The size of the game's view in pixels (the area of controls that have no parent control).
    static Vector2 view_size();
    /// Transform from `item`'s canvas space to the screen: its canvas layer's, else the camera's.
    static Transform2D canvas_to_screen(const CanvasItem* item);

    bool gui_input(const InputEvent& e) override;
    void frame_end(double dt) override;

    /// The top-most control at a screen position that takes the pointer, or nullptr.
    Control* control_at(Vector2 screen) const;
    Control* get_focus_owner() const { return focus.get(); }
    void set_focus(Control* c);
    Control* get_hovered() const { return hovered.get(); }
    /// Whether a drag is under way, and what it carries.
    bool is_dragging() const { return dragging; }
    const Variant& get_drag_data() const { return drag_data; }
    Control* get_drag_preview() const { return preview.get(); }
    void set_drag_preview(Control* c);
    /// The tooltip shown now, or nullptr.
    Control* get_tooltip() const { return tooltip.get(); }
    void accept_event() { accepted = true; }
    /// Lays out every container (parents first); the frame does it once, callers when they
    /// need fresh rectangles now.
    void layout_all();
    /// Forgets a control that leaves the tree.
    void control_exited(Control* c);

private:
    bool pointer_button(Vector2 screen, bool pressed, int button, const InputEvent& e);
    bool pointer_motion(Vector2 screen, Vector2 relative, const InputEvent& e);
    bool finger(const InputEvent& e, int index, Vector2 screen, bool pressed, bool is_drag);
    bool key(const InputEvent& e);
    bool deliver(Control* target, const InputEvent& local, bool pointer);
    void update_hover(Control* under);
    void start_drag(Vector2 screen);
    void finish_drag(Vector2 screen);
    void move_preview(Vector2 screen);
    bool move_focus(Vector2 direction, int step);
    void hide_tooltip();
    void show_tooltip(Control* c);
    Node* overlay();
    void collect(Node* n, int layer, std::vector<std::pair<Control*, int>>& out) const;
    std::vector<Control*> controls_in_hit_order() const;

    SceneTree& tree;
    ObjectID tree_id;
    Handle<Control> hovered, focus, pressed, preview, tooltip;
    Handle<Node> overlay_layer;
    std::map<int, Handle<Control>> fingers;  // finger index (1 and up) -> control it pressed
    int pressed_button = 0;
    bool drag_asked = false;  // the pressed control was asked for drag data already
    Vector2 press_screen;
    bool dragging = false;
    Variant drag_data;
    bool accepted = false;
    double rest_time = 0.0;
    Vector2 pointer;
};

}  // namespace engine
