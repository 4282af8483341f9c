/*
 * Builds and frees the icons of item slots and writes their count. The count's text depends on
 * item_name, so the name is set or cleared before show_count is called. make_icon returns a node
 * outside the tree, which its caller must hand on or delete.
 */
#include "game/ui/item_icon_slot.h"

#include "engine/core/console.h"
#include "engine/scene/resources.h"
#include "engine/ui/label.h"
#include "game/script/audio.h"

namespace game {

void ItemIconSlot::bind(engine::Binder<ItemIconSlot>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, count, 0);
    BIND_METHOD(b, get_item_name);
    BIND_METHOD(b, has_item);
}

void ItemIconSlot::show_count(int shown) {
    count = shown;
    if (auto* label = get_node_as<engine::Label>("quantity"))
        label->set_text(has_item() ? std::to_string(shown) : "");
}

engine::Control* ItemIconSlot::make_icon(const std::string& name, const std::string& missing,
                                         const std::string& not_control) {
    const std::string scene = icon_scene_of(name);
    // A name that fails the check is not instanced and ends in the same error as a missing scene;
    // "rope" asks for "elements/item_icon_rope".
    engine::Node* made = engine::resources::is_safe_name(scene) ? instantiate_if_present(scene) : nullptr;
    if (!made) {
        engine::console::error(missing + scene);
        return nullptr;
    }
    auto* icon = dynamic_cast<engine::Control*>(made);
    if (!icon) {
        engine::console::error(not_control);
        delete made;
        return nullptr;
    }
    icon->mouse_filter = engine::Control::MOUSE_FILTER_IGNORE;  // the slot under it takes the pointer
    return icon;
}

// queue_free puts off the deletion, so an old icon can still be in `holder` when the next one is
// added.
void ItemIconSlot::free_icon() {
    if (engine::Node* h = holder())
        for (engine::Node* child : h->get_children())
            child->queue_free();
}

}  // namespace game
