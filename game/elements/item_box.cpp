/*
 * Settles a box's contents once at start and hands them out on use. `_ready` fills in the kind
 * first and the quantity second, because the range depends on the kind, and leaves the prompt and
 * picture to deferred calls. Each `interacted` counts one opening and defers `give`, which makes
 * the world item. The draw is not repeated, so a box that opens several times gives the same kind
 * and quantity each time.
 */
#include "game/elements/item_box.h"

#include <cctype>
#include <sstream>

#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/elements/item.h"
#include "game/script/audio.h"
#include "game/script/service.h"
#include "game/ui/interact.h"

namespace game {

namespace {

constexpr const char* OPEN_SOUND = "elements/sound_itemBoxOpen";
constexpr const char* PICTURE_PREFIX = "sprites/item_box_";

}  // namespace

REGISTER_CLASS(ItemBox, "elements/item_box")

void ItemBox::bind(engine::Binder<ItemBox>& b) {
    BIND_SETTING(b, item_name, "");
    BIND_SETTING(b, quantity, -1);
    BIND_SETTING(b, max_open, 1);
    BIND_SETTING(b, possible_sprites, 3);
    BIND_SETTING(b, times_opened, 0);
    BIND_SIGNAL(b, opened);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, give);
    BIND_METHOD(b, _name_prompt);
    BIND_METHOD(b, _show_picture);
}

const std::vector<std::string>& ItemBox::pool() {
    static const std::vector<std::string> kinds = {"ammo_heavy",       "ammo_light", "ammo_shell",
                                                   "barricade_bamboo", "trap_spike", "bandage"};
    return kinds;
}

std::pair<int, int> ItemBox::quantity_range(const std::string& kind) {
    if (kind == "ammo_heavy")
        return {15, 25};
    if (kind == "ammo_light")
        return {20, 30};
    if (kind == "ammo_shell")
        return {8, 15};
    // Kinds without a range of their own end here, including one that a scene sets and the pool
    // does not list.
    return {1, 4};
}

std::string ItemBox::prompt_name(const std::string& kind) {
    std::istringstream words(kind);
    std::string word, name;
    while (std::getline(words, word, '_')) {
        // Doubled or leading underscores yield empty words; skipping them avoids stray blanks and
        // keeps `word[0]` valid.
        if (word.empty())
            continue;
        word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
        name += (name.empty() ? "" : " ") + word;
    }
    return name;
}

void ItemBox::_ready() {
    auto& rng = engine::rng();
    const double brightness = rng.randf_range(BRIGHTNESS_MIN, 1.0);
    if (auto* look = get_node_as<engine::CanvasItem>("sprite"))
        look->modulate = engine::Color(brightness, brightness, brightness, 1.0);
    if (item_name.empty())
        item_name = pool()[size_t(rng.randi_range(0, int64_t(pool().size()) - 1))];
    // Only a negative quantity asks for a draw, so a scene that sets 0 keeps 0. A drawn
    // "ammo_shell" gets 8 to 15.
    if (quantity < 0) {
        const auto [low, high] = quantity_range(item_name);
        quantity = int(rng.randi_range(low, high));
    }
    call_deferred("_name_prompt");
    call_deferred("_show_picture");
}

void ItemBox::show_interact_ui() { show_interact_prompt(this, true); }
void ItemBox::hide_interact_ui() { show_interact_prompt(this, false); }

void ItemBox::interacted() {
    if (times_opened >= max_open)
        return;  // emptied
    // The item is made only after this call has finished, so listeners of `opened` run before it
    // exists.
    call_deferred("give");
    hide_interact_ui();
    // With `max_open` 1 the first opening raises the count from 0 to 1 and the box leaves the
    // group; with 3 it stays usable until the third.
    if (++times_opened >= max_open)
        remove_from_group("interactable");
    emit_signal("opened");
}

void ItemBox::give() {
    const engine::Vector2 at = get_global_position() - engine::Vector2(0, GIVE_RISE);
    // Without a current scene no item is made, and the sound is skipped too.
    if (!make_world_item(*this, item_name, quantity, at))
        return;
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(OPEN_SOUND, at);
}

void ItemBox::_name_prompt() { name_interact_prompt(this, prompt_name(item_name), ""); }

void ItemBox::_show_picture() {
    // With one picture or none to choose from, the box keeps the texture its scene gave it.
    if (possible_sprites <= 1)
        return;
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->set_texture(PICTURE_PREFIX + std::to_string(engine::rng().randi_range(1, possible_sprites)));
}

}  // namespace game
