/*
 * Adds a game services check, an achievement and changing tips to the loading screen. _enter_tree
 * notes whether the plugin is there before _ready calls androidAuthentication, which reads that
 * note. _ready replaces the base version without calling it, so a step added to Loading::_ready
 * must be added here too. The tips run as a chain: each timeout shows one and starts the timer
 * again.
 */
#include "game/ui/loading_main.h"

#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/platform/game_services.h"
#include "engine/scene/timer.h"
#include "game/script/g.h"
#include "game/script/mission_frame.h"

namespace game {

REGISTER_CLASS(LoadingMain, "ui/loading_main")

namespace {
constexpr double FIRST_TIP_SHORTEST = 0.5, FIRST_TIP_LONGEST = 1.0;  // s
constexpr double TIP_SHORTEST = 1.0, TIP_LONGEST = 3.0;              // s
}  // namespace

void LoadingMain::bind(engine::Binder<LoadingMain>& b) {
    BIND_SETTING(b, loading_texts, engine::Array());
    BIND_SETTING(b, _last_text, "");
    BIND_METHOD(b, androidAuthentication);
    BIND_METHOD(b, _on_text_change_timeout);
}

// The services' plugin is looked for first, before anything of the screen starts.
void LoadingMain::_enter_tree() { plugin_present = engine::GameServices::is_available(); }

void LoadingMain::_ready() {
    androidAuthentication();
    const G* g = G::of(this);
    if (g && g->day_ones && get_node_or_null("achievements"))
        MissionFrame::unlock_achievement(Achievement::DAY_ONE);
    set_animation();
    process_mobile();
    if (engine::Node* label = get_node_or_null("canvas/loading"))
        label->set("text", LOADING);
    restart_tips(FIRST_TIP_SHORTEST, FIRST_TIP_LONGEST);
    warm_up_after_first_wait();
}

// Off a phone there is no plugin: that is the desktop's normal way, so a plain line.
void LoadingMain::androidAuthentication() {
    if (!plugin_present) {
        engine::console::print("Plugin not found.");
        return;
    }
    engine::console::print("Plugin found");
    engine::GameServices::is_signed_in();
}

void LoadingMain::_on_text_change_timeout() {
    // With no tips the timer is not started again, and the LOADING text stays.
    if (loading_texts.empty())
        return;
    std::string tip;
    // Draws again while the tip repeats the last one; a single tip is let through, or the loop
    // would never end. With three tips the index runs from 0 to 2.
    do {
        tip = loading_texts[size_t(engine::rng().randi_range(0, int64_t(loading_texts.size()) - 1))].to_string();
    } while (tip == _last_text && loading_texts.size() > 1);
    _last_text = tip;
    if (engine::Node* label = get_node_or_null("canvas/loading"))
        label->set("text", tip);
    restart_tips(TIP_SHORTEST, TIP_LONGEST);
}

void LoadingMain::restart_tips(double shortest, double longest) {
    // Each wait is drawn anew: 0.5 to 1 s before the first tip, 1 to 3 s between later ones.
    if (auto* timer = get_node_as<engine::Timer>("text_change"))
        timer->start(engine::rng().randf_range(shortest, longest));
}

}  // namespace game
