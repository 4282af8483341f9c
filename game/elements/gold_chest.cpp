/*
 * Turns one use of a chest into a scatter of coins. interacted announces the opening, takes the
 * chest out of the interactable group and defers release_coins, which builds the coins and adds
 * them to the current scene, not to the chest. Group membership is the only record of whether the
 * chest has been opened.
 */
#include "game/elements/gold_chest.h"

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/coin.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"
#include "game/script/service.h"
#include "game/ui/interact.h"

namespace game {

namespace {

constexpr const char* COIN_SCENE = "elements/coin";
constexpr const char* OPEN_SOUND = "elements/sound_goldChestOpen";

}  // namespace

REGISTER_CLASS(GoldChest, "elements/gold_chest")

void GoldChest::bind(engine::Binder<GoldChest>& b) {
    BIND_SETTING(b, amount, 1);
    BIND_SETTING(b, quantity, 1);
    BIND_SIGNAL(b, opened);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, release_coins);
}

void GoldChest::show_interact_ui() { show_interact_prompt(this, true); }
void GoldChest::hide_interact_ui() { show_interact_prompt(this, false); }

void GoldChest::interacted() {
    if (!is_in_group("interactable"))
        return;  // it gives once
    emit_signal("opened");
    remove_from_group("interactable");
    call_deferred("release_coins");
    hide_interact_ui();
}

void GoldChest::release_coins() {
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    auto* audio = find_service<Audio>(this, "audio");
    auto& rng = engine::rng();
    // No scene, or a quantity of zero or less, gives no coins; a quantity of 3 with an amount of 5
    // gives 15 gold in all.
    for (int i = 0; scene && i < quantity; ++i) {
        engine::Node* made = instantiate_if_present(COIN_SCENE);
        auto* coin = dynamic_cast<WorldCoin*>(made);
        if (!coin) {
            // A node that is not a WorldCoin has no parent yet and must be deleted here; delete on
            // null does nothing. The remaining coins are given up too.
            delete made;
            return;
        }
        const engine::Vector2 offset(double(rng.randi_range(-SCATTER, SCATTER)), -double(rng.randi_range(RISE_MIN, RISE_MAX)));
        coin->amount = amount;
        // Amount and place are set before add_child, so the coin already has them when it enters
        // the scene.
        place_in(*coin, *scene, get_global_position() + offset);
        scene->add_child(coin);
        if (audio)
            audio->sound(OPEN_SOUND, get_global_position());
    }
}

}  // namespace game
