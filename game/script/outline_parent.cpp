/*
 * Turns the pointer entering and leaving a button into an outline on its parent pin and a visible
 * road to the pin where the player stands. _ready reads the pin's number from the parent's name
 * and connects the mouse signals. From then on both handlers run through show_outline or
 * hide_outline into outline, which looks up pictures and road afresh each time.
 */
#include "game/script/outline_parent.h"

#include <algorithm>
#include <string>

#include "engine/core/callable.h"
#include "engine/core/console.h"
#include "engine/render/sprite_2d.h"
#include "game/script/g.h"
#include "game/script/outline.h"

namespace game {

REGISTER_CLASS(OutlineParent, "script/outline_parent")

namespace {
constexpr size_t PIN_NUMBER_AT = 3;  // "pin12": the number follows three letters
}  // namespace

void OutlineParent::bind(engine::Binder<OutlineParent>& b) {
    BIND_SETTING(b, thisPin, 0);
    BIND_METHOD(b, show_outline);
    BIND_METHOD(b, hide_outline);
    BIND_METHOD(b, _on_mouse_entered);
    BIND_METHOD(b, _on_mouse_exited);
    BIND_SIGNAL(b, showed_outline);
    BIND_SIGNAL(b, hidden_outline);
}

void OutlineParent::_ready() {
    const std::string pin = get_parent() ? get_parent()->get_name() : "";
    // "pin12" gives "12" and thisPin 12. "pin" leaves an empty number, so the warning is printed
    // and thisPin keeps the value the scene set.
    const std::string number = pin.size() > PIN_NUMBER_AT ? pin.substr(PIN_NUMBER_AT) : "";
    if (!number.empty() && std::all_of(number.begin(), number.end(), ::isdigit))
        thisPin = std::stoi(number);
    else
        engine::console::warn(get_name() + ": the pin \"" + pin + "\" carries no number after three letters");
    connect("mouse_entered", engine::Callable(this, "_on_mouse_entered"));
    connect("mouse_exited", engine::Callable(this, "_on_mouse_exited"));
}

void OutlineParent::show_outline() {
    // Emitted before the pictures change, so a directly connected listener runs while the pin
    // still has its old look.
    emit_signal("showed_outline");
    outline(true);
}

void OutlineParent::hide_outline() {
    emit_signal("hidden_outline");
    outline(false);
}

void OutlineParent::_on_mouse_entered() { show_outline(); }
void OutlineParent::_on_mouse_exited() { hide_outline(); }

// The pin's pictures take the outline; the line to the pin the player stands at shows with it.
void OutlineParent::outline(bool shown) {
    engine::Node* pin = get_parent();
    if (!pin)
        return;
    // Children that are not sprites cast to null, which outline_picture ignores, so the pin may
    // hold other nodes too.
    for (engine::Node* child : pin->get_children())
        outline_picture(dynamic_cast<engine::Sprite2D*>(child), shown ? OUTLINE_WIDTH : 0.0);
    const G* g = G::of(this);
    const int here = g ? g->pinLocation : 0;
    // The smaller number comes first, so one road serves both directions: standing at 12 with the
    // pointer on 5 gives "line5-12", as does standing at 5 with the pointer on 12.
    const std::string line = "line" + std::to_string(std::min(here, thisPin)) + "-" + std::to_string(std::max(here, thisPin));
    if (auto* road = pin->get_parent() ? pin->get_parent()->get_node_as<engine::CanvasItem>(line) : nullptr)
        road->visible = shown;
}

}  // namespace game
