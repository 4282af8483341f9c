/*
 * Fills a prompt's two labels, fits its backing rectangle to them and passes a trigger on to the
 * object it belongs to. _ready measures the rectangle first and only then defers text_update,
 * because later widths are worked out from that base. The free functions at the end let an object
 * reach its child prompt, and renaming it through them lays it out again at once.
 */
#include "game/ui/interact.h"

#include "engine/render/text.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/script/g.h"

namespace game {

namespace {

using engine::Handle;
using engine::Node;

engine::Control* backing_of(const Interact& prompt) { return prompt.get_node_as<engine::Control>("rect"); }

void set_label(const Interact& prompt, const char* label, const std::string& text) {
    if (auto* l = prompt.get_node_as<engine::Label>(label))
        l->set_text(text);
}

}  // namespace

REGISTER_CLASS(Interact, "ui/interact")

void Interact::bind(engine::Binder<Interact>& b) {
    BIND_SETTING(b, object_name, "Object");
    BIND_SETTING(b, action_name, "Interact");
    // The scene knows this setting as parent, while the field is called target; both names have to
    // be kept in step here.
    b.setting("parent", &Interact::target, Handle<Node>());
    BIND_METHOD(b, text_update);
    BIND_METHOD(b, interact);
}

// The prompt starts hidden and appears only when its object shows it. The key hint is switched on
// separately, for desktops or when there is no global node to ask.
void Interact::_ready() {
    if (engine::Control* rect = backing_of(*this))
        base_width = rect->get_size().x;
    call_deferred("text_update");
    hide();
    const G* g = G::of(this);
    if (auto* key = get_node_as<engine::CanvasItem>("key"); key && !(g && g->is_mobile))
        key->show();
}

void Interact::text_update() {
    set_label(*this, "object_name", object_name);
    set_label(*this, "action_name", action_name);
    engine::Control* rect = backing_of(*this);
    if (!rect)
        return;
    // Widen about the centre, so the prompt stays over its object.
    const double centre = (rect->get_offset(engine::SIDE_LEFT) + rect->get_offset(engine::SIDE_RIGHT)) / 2.0;
    // Starts from base_width, not the present width, so repeated calls do not add up. With a base
    // of 100 and the default texts, Interact has 8 characters, one past its limit, which adds 1.5
    // and makes half 50.75.
    const double half = (base_width + extra_width(engine::text::char_count(object_name),
                                                  engine::text::char_count(action_name))) / 2.0;
    rect->set_offset(engine::SIDE_LEFT, centre - half);
    rect->set_offset(engine::SIDE_RIGHT, centre + half);
}

// Lengths are converted to double before subtracting, since unsigned values would wrap round.
// Texts of 12 and 8 characters give (12 - 9) * 1.0 = 3; two of 12 follow the action's rule, (12 -
// 7) * 1.5 = 7.5. The result is never negative.
double Interact::extra_width(size_t object_chars, size_t action_chars) {
    if (object_chars <= OBJECT_NAME_LIMIT && action_chars <= ACTION_NAME_LIMIT)
        return 0.0;
    // The longer text decides; of two equally long ones, the action's wider rule does, so that
    // neither overflows.
    if (object_chars > action_chars)
        return (double(object_chars) - double(OBJECT_NAME_LIMIT)) * OBJECT_NAME_WIDENING;
    return (double(action_chars) - double(ACTION_NAME_LIMIT)) * ACTION_NAME_WIDENING;
}

// Falls back on the parent when no target was set. The object must both offer interacted and still
// be in the group, so leaving the group is enough to make it unusable.
void Interact::interact() {
    if (!target)
        target = get_parent();
    Node* object = target.get();
    if (object && object->has_method("interacted") && object->is_in_group("interactable")) {
        object->call("interacted");
        return;
    }
    // An object no longer usable (or gone) takes its prompt away instead of acting.
    if (object && object->has_method("hide_interact_ui"))
        object->call("hide_interact_ui");
    else
        hide();
}

Interact* interact_prompt_of(const Node* object) {
    return object ? object->get_node_as<Interact>("interact") : nullptr;
}

void show_interact_prompt(const Node* object, bool shown) {
    if (Interact* prompt = interact_prompt_of(object))
        prompt->set_visible(shown);
}

void name_interact_prompt(const Node* object, const std::string& object_name, const std::string& action_name) {
    Interact* prompt = interact_prompt_of(object);
    if (!prompt)
        return;
    // An empty text means keep the present one, so a caller can change the action alone; a label
    // cannot be blanked this way.
    if (!object_name.empty())
        prompt->object_name = object_name;
    if (!action_name.empty())
        prompt->action_name = action_name;
    prompt->text_update();
}

}  // namespace game
