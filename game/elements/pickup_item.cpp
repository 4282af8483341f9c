/*
 * Swaps a loose body for a world item when it is used. interacted queues the body for deletion,
 * defers make_item, plays the take sound and hides the prompt; make_item then builds the
 * replacement in the current scene from the body's position and settings.
 */
#include "game/elements/pickup_item.h"

#include <utility>

#include "engine/scene/scene_tree.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"
#include "game/script/service.h"
#include "game/ui/interact.h"

namespace game {

namespace {

/// The sound of taking up a kind, when it has one.
const char* take_sound_of(const std::string& kind) {
    if (kind == "fuel_wood")
        return "elements/sound_wood_hit";
    if (kind == "fuel_coal")
        return "elements/sound_hit_rock";
    return nullptr;
}

}  // namespace

REGISTER_CLASS(PickupItem, "elements/pickup_item")

void PickupItem::bind(engine::Binder<PickupItem>& b) {
    BIND_SETTING(b, path, "elements/item");
    BIND_SETTING(b, audio_path, "");
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, quantity, 1);
    BIND_SETTING(b, straighten_interact, false);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, make_item);
}

void PickupItem::_process(double) {
    if (!straighten_interact)
        return;
    // Cancels the body's rotation on each frame, since the prompt would otherwise turn with it.
    if (Interact* prompt = interact_prompt_of(this))
        prompt->set_global_rotation(0.0);
}

void PickupItem::show_interact_ui() { show_interact_prompt(this, true); }
void PickupItem::hide_interact_ui() { show_interact_prompt(this, false); }

void PickupItem::interacted() {
    if (is_queued_for_deletion())
        return;  // used already this frame
    queue_free();
    // make_item still reads this node's tree, position and members, so it has to run before the
    // queued deletion is carried out.
    call_deferred("make_item");
    auto* audio = find_service<Audio>(this, "audio");
    if (const char* sound = take_sound_of(item_name); sound && audio)
        audio->sound(sound, get_global_position());
    hide_interact_ui();
}

void PickupItem::make_item() {
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    engine::Node* made = scene ? instantiate_if_present(path) : nullptr;
    if (!made)
        return;
    // Y grows downwards, so subtracting MAKE_RISE puts the item above the body.
    const engine::Vector2 at = get_global_position() - engine::Vector2(0, MAKE_RISE);
    if (auto* placed = dynamic_cast<engine::Node2D*>(made))
        place_in(*placed, *scene, at);
    // Both values are written before add_child, so the item enters the scene with its kind and
    // quantity set; a scene without these members is left as it is.
    for (const auto& [member, value] : {std::pair<const char*, engine::Variant>{"item_name", item_name}, {"quantity", quantity}})
        if (made->has_member(member))
            made->set(member, value);
    scene->add_child(made);
    auto* audio = find_service<Audio>(this, "audio");
    if (!audio_path.empty() && audio)
        audio->sound(audio_path, at);
}

}  // namespace game
