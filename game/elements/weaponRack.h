#pragma once

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// The weapon rack (`elements/weaponRack`), an interactable: using it hangs the player's drawn
/// weapon at the next of its hanging points `slot1` to `slot3` as an ordinary dropped weapon,
/// which the player takes back with the pick-up. Its prompt is the child `interact`.
class WeaponRack : public engine::Node2D {
    GCLASS(WeaponRack, engine::Node2D)

public:
    static constexpr double HANG_ANGLE = 89.3;  // degrees
    static constexpr int SLOTS = 3;

    engine::Handle<engine::Node> player;
    int slot = 1;

    void _ready() override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();
    void place_weapon();
    /// Takes the scene's player: the first node of group `player` named "player".
    void find_player();

    static void bind(engine::Binder<WeaponRack>& b);

private:
    engine::Node* drawn_weapon();
    engine::Task refresh_player_slots();
};

}  // namespace game
