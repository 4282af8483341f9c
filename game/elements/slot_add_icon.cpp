/*
 * Builds the name of an icon scene from `item_name` and adds its instance as a child once size,
 * scale and position are set. An empty name leaves the slot bare without a message, while a name
 * that yields no control is reported on the console.
 */
#include "game/elements/slot_add_icon.h"

#include "engine/core/console.h"
#include "engine/scene/resources.h"
#include "engine/ui/control.h"
#include "game/script/audio.h"

namespace game {

namespace {

constexpr const char* ICON_PREFIX = "elements/item_icon_";

}  // namespace

REGISTER_CLASS(SlotAddIcon, "elements/slot_add_icon")

void SlotAddIcon::bind(engine::Binder<SlotAddIcon>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, icon_scale, engine::Vector2(0.168, 0.168));
    BIND_SETTING(b, icon_position, engine::Vector2(-10, -6));
}

void SlotAddIcon::_ready() {
    if (item_name.empty())
        return;
    const std::string scene = ICON_PREFIX + item_name;
    engine::Node* made = engine::resources::is_safe_name(scene) ? instantiate_if_present(scene) : nullptr;
    auto* icon = dynamic_cast<engine::Control*>(made);
    if (!icon) {
        // A scene with another kind of root was still made and has no owner yet; deleting null
        // does nothing.
        delete made;
        engine::console::print("No icon scene found for item_name '" + item_name + "' at " + scene);
        return;
    }
    // At the default scale the side shows as 128 * 0.168, about 21.5 px.
    icon->set_size(engine::Vector2(ICON_SIZE, ICON_SIZE));
    icon->scale = icon_scale;
    icon->set_position(icon_position);
    add_child(icon);
}

}  // namespace game
