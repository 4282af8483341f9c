/*
 * The button handlers are thin: they change the scene, open a link, or show and hide a layer by
 * its path through show(). _ready() fills the menu from the profile that G::of() finds, and the
 * settings handlers write to that same profile, so toggles and stored values stay in step. The
 * fade runs over many frames: fade() only arms it, and _process() raises the cover's opacity until
 * fade_duration is reached.
 */
#include "game/scenes/main_menu.h"

#include <algorithm>

#include "engine/platform/game_services.h"
#include "engine/platform/os.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/base_button.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(MainMenu, "scenes/main_menu")

namespace {
constexpr const char* LOADOUT_MISSING = "Loadout is not there yet.";
constexpr const char* COIN_FLIP_MISSING = "The coin-flip game is not there yet.";
}  // namespace

void MainMenu::bind(engine::Binder<MainMenu>& b) {
    // These defaults repeat the field initialisers in the class; change both together so that they
    // agree.
    BIND_SETTING(b, fade_duration, 0.6);
    BIND_SETTING(b, fade_elapsed_time, 0.0);
    BIND_SETTING(b, fading, false);
    BIND_SETTING(b, marketplace_url, "https://insurrecto.example/collection");
    BIND_SETTING(b, survey_url, "https://insurrecto.example/survey");
    BIND_SETTING(b, mobile_survey_url, "https://insurrecto.example/survey-mobile");
    BIND_SETTING(b, bugs_url, "https://insurrecto.example/report");
    // _ready() queues this method by its bound name, so a rename has to reach that call too.
    BIND_METHOD(b, process_settings);
    BIND_METHOD(b, process_soldiers);
    BIND_METHOD(b, process_mobile);
    BIND_METHOD(b, fade);
    BIND_METHOD(b, _on_play_pressed);
    BIND_METHOD(b, _on_loadout_pressed);
    BIND_METHOD(b, _on_tao_ibon_pressed);
    BIND_METHOD(b, _on_coin_pressed);
    BIND_METHOD(b, _on_mid_panel_pressed);
    BIND_METHOD(b, _on_about_pressed);
    BIND_METHOD(b, _on_mini_panel_pressed);
    BIND_METHOD(b, _on_small_panel_pressed);
    BIND_METHOD(b, _on_survey_pressed);
    BIND_METHOD(b, _on_bugs_pressed);
    BIND_METHOD(b, _on_settings_pressed);
    BIND_METHOD(b, _on_back_pressed);
    BIND_METHOD(b, _on_restart_pressed);
    BIND_METHOD(b, _on_confirm_restart_pressed);
    BIND_METHOD(b, _on_close_restart_pressed);
    BIND_METHOD(b, _on_gore_toggled);
    BIND_METHOD(b, _on_particles_toggled);
    BIND_METHOD(b, _on_controls_pressed);
    BIND_METHOD(b, _on_exit_pressed);
    BIND_METHOD(b, _on_quit_pressed);
    BIND_METHOD(b, _on_close_quit_pressed);
    BIND_METHOD(b, _on_achv_pressed);
    BIND_METHOD(b, _on_home_pressed);
    BIND_METHOD(b, _on_shop_pressed);
    BIND_METHOD(b, _on_map_pressed);
}

void MainMenu::_ready() {
    engine::os::set_fullscreen(true);
    // Without a profile the number keeps the text the scene gave it.
    if (engine::Node* number = get_node_or_null("ui/coin/number"))
        if (const G* g = G::of(this))
            number->set("text", std::to_string(g->streak_taoIbon));
    process_soldiers();
    // Deferred, so the toggles are set after the rest of this method has run.
    call_deferred("process_settings");
    process_mobile();
    // Achievements live with the phones' game services.
    if (!screens::on_phone(this))
        for (const engine::NodePath& control : {engine::NodePath("ui/achievements"), engine::NodePath("ui/achv")})
            if (engine::Node* node = get_node_or_null(control))
                node->queue_free();
}

void MainMenu::_process(double delta) {
    if (!fading)
        return;
    fade_elapsed_time += delta;
    // At 0.3 s of the default 0.6 the opacity is 0.5. The last frame may overshoot, say to 0.61 s,
    // and the limit then holds it at 1.
    const double opacity = std::min(fade_elapsed_time / fade_duration, 1.0);
    if (auto* cover = get_node_as<engine::CanvasItem>("ui/cover"))
        cover->modulate.a = opacity;
    // The flag drops only after the opacity has been written, so the final frame leaves the cover
    // fully opaque.
    if (fade_elapsed_time >= fade_duration)
        fading = false;
}

// The toggles take the profile's values without answering as if the player had clicked them.
void MainMenu::process_settings() {
    const G* g = G::of(this);
    if (!g)
        return;
    // An ordinary press would signal the change and lead to _on_gore_toggled(), which saves the
    // profile, though nothing has changed.
    if (auto* gore = get_node_as<engine::BaseButton>("canvas/gore"))
        gore->set_pressed_no_signal(g->gore);
    if (auto* particles = get_node_as<engine::BaseButton>("canvas/particles"))
        particles->set_pressed_no_signal(g->particles);
}

void MainMenu::process_soldiers() {
    call_if_offered(get_node_or_null("soldier_left"), "anim_peace_play", {"sitting2_low"});
    call_if_offered(get_node_or_null("soldier_right"), "anim_peace_play", {"floorSit"});
}

void MainMenu::process_mobile() { screens::show_mobile_header(this, engine::NodePath("ui/early_access")); }

void MainMenu::fade() {
    // The cover is shown here, but its opacity is first written by the next _process().
    show(engine::NodePath("ui/cover"), true);
    fading = true;
}

void MainMenu::_on_play_pressed() {
    screens::click(this, screens::CLICK_DOUBLE);
    get_tree()->change_scene("scenes/level_select");
}

void MainMenu::_on_loadout_pressed() {
    screens::click(this);
    screens::open(this, "loadout", LOADOUT_MISSING);
}

// Two buttons share one way into the coin-flip game, so a change in open_coin_flip() reaches both.
void MainMenu::_on_tao_ibon_pressed() { open_coin_flip(); }
void MainMenu::_on_coin_pressed() { open_coin_flip(); }

void MainMenu::_on_mid_panel_pressed() {
    screens::click(this);
    get_tree()->change_scene("scenes/roadmap");
}

void MainMenu::_on_about_pressed() {
    screens::click(this);
    get_tree()->change_scene("scenes/about");
}

void MainMenu::_on_mini_panel_pressed() {
    screens::click(this);
    engine::os::open_link(marketplace_url);
}

// This panel answers with the click alone and leads nowhere.
void MainMenu::_on_small_panel_pressed() { screens::click(this); }

void MainMenu::_on_survey_pressed() {
    screens::click(this);
    // The address is chosen at the moment of the press, by platform.
    engine::os::open_link(screens::on_phone(this) ? mobile_survey_url : survey_url);
}

void MainMenu::_on_bugs_pressed() {
    screens::click(this);
    engine::os::open_link(bugs_url);
}

void MainMenu::_on_settings_pressed() {
    screens::click(this);
    show(engine::NodePath("canvas"), true);
}

void MainMenu::_on_back_pressed() {
    screens::click(this);
    show(engine::NodePath("canvas"), false);
}

// One click never wipes a profile: the restart asks first.
void MainMenu::_on_restart_pressed() {
    screens::click(this);
    show(engine::NodePath("canvas/confirm_restart"), true);
}

void MainMenu::_on_confirm_restart_pressed() {
    screens::click(this);
    show(engine::NodePath("canvas/confirm_restart"), false);
    // Without a profile there is nothing to reset, and the dialog has closed all the same.
    if (G* g = G::of(this))
        g->reset_to_defaults();
    // The toggles are read again after the reset; otherwise they would go on showing the gore and
    // particle choices from before it.
    process_settings();
}

void MainMenu::_on_close_restart_pressed() {
    screens::click(this);
    show(engine::NodePath("canvas/confirm_restart"), false);
}

void MainMenu::_on_gore_toggled(bool on) {
    // There is no separate apply step: each flip goes into the profile and is saved at once.
    if (G* g = G::of(this)) {
        g->gore = on;
        g->save_or_report();
    }
}

void MainMenu::_on_particles_toggled(bool on) {
    if (G* g = G::of(this)) {
        g->particles = on;
        g->save_or_report();
    }
}

void MainMenu::_on_controls_pressed() {
    if (auto* panel = get_node_as<engine::CanvasItem>("canvas/controls"))
        panel->visible = !panel->visible;
    screens::click(this);
}

void MainMenu::_on_exit_pressed() {
    screens::click(this);
    show(engine::NodePath("ui/quit"), true);
}

void MainMenu::_on_quit_pressed() {
    screens::click(this);
    // The one place in this class that ends the game; _on_exit_pressed() only brings up the
    // dialog.
    engine::os::quit();
}

void MainMenu::_on_close_quit_pressed() {
    screens::click(this);
    show(engine::NodePath("ui/quit"), false);
}

// Off the phones _ready() removes `ui/achievements` and `ui/achv`, so this is meant for phones
// alone.
void MainMenu::_on_achv_pressed() { engine::GameServices::show_achievements(); }

// A layer or a control alike.
void MainMenu::show(const engine::NodePath& path, bool shown) {
    // Setting the property by name spares a cast to either kind of node. A path that leads nowhere
    // is skipped, so a scene may lack a dialog without breaking its buttons.
    if (engine::Node* node = get_node_or_null(path))
        node->set("visible", shown);
}

void MainMenu::open_coin_flip() {
    screens::click(this, screens::CLICK_DOUBLE);
    screens::open(this, "tao_ibon", COIN_FLIP_MISSING);
}

}  // namespace game
