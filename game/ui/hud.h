#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/task.h"
#include "engine/ui/control.h"

namespace game {

/// The HUD `ui/hud` that the player carries as its child `ui` (group `ui_hud_main`): health,
/// hearts, name, rank and portrait, the three weapon slots with the drawn firearm's counters,
/// gold and food, the order buttons and wheel, the hotbar's places and the inventory and pause
/// menu it opens, and the touch controls of phones. It keeps no game state: the player, its
/// firearm and the scene push every change through the operations below, and it acts back on
/// the player only through the player's operations and input actions.
class Hud : public engine::Control {
    GCLASS(Hud, engine::Control)

public:
    static constexpr int MAGAZINE_ICONS = 32;
    static constexpr int HEARTS = 5;
    static constexpr int HOTBAR_SLOTS = 5;
    static constexpr double LATE_START = 0.1;  // s: the portrait and name wait for the outfit

    // Settings of the player scene.
    engine::Handle<engine::Node> player;
    engine::Array hotbar_buttons;  // the five touch hotbar buttons, in slot order

    std::string used_webbing;  // the webbing digit: how many hotbar slots are usable

    void _ready() override;
    void _process(double delta) override;

    // What the player, its firearm and the scenes push.
    void toggle_hud(bool shown);
    void ui_visible(bool shown);
    void show_commands();
    void update_equipped(const std::string& type);
    void update_weapons(const std::string& slot, const std::string& weapon_id);
    void chamber_content(int count);
    void magazine_content(int count);
    void reset_ammo_ui();
    void update_inventory();
    void clear_hotbar();
    void hurt();
    void process_hearts(int number);
    void toggle_wheel(bool shown);
    void update_rank();
    void toggle_currency(bool shown);
    void toggle_pause();

    // Start-up steps.
    void player_heart();
    void process_used_webbing();
    void place_open_inventory();
    void adjust_touch_hotbar(int count);
    void is_it_mobile();
    void mobile_mode();
    void game_mode();
    void update_pfp();
    void update_name();
    void invert_arrow();

    // The HUD's own buttons and touch controls.
    void _on_player_player_health_changed();
    void _on_touch_pressed(const std::string& action);
    void _on_touch_released(const std::string& action);
    void _on_drop_pressed();
    void _on_drop_released();
    void _on_pause_button_pressed();
    void _on_open_inventory_pressed();
    void _on_invert_pressed();
    void _on_command_rally_command_pressed();
    void _on_command_hold_command_pressed();
    void _on_outer_pressed(int entry);
    void _on_outer_mouse_entered(int entry);
    void _on_outer_mouse_exited(int entry);
    void _on_commands_mouse_entered(const std::string& icon);
    void _on_commands_mouse_exited(const std::string& icon);

    static void bind(engine::Binder<Hud>& b);

private:
    engine::Task finish_start();
    void click();
    void toggle_inventory();
    void order(const char* command);
    void set_shown(const std::string& path, bool shown);
    bool on_phone() const;

    bool blocks_shown = true;  // switched off by toggle_hud: the inventory button stays hidden then too
};

}  // namespace game
