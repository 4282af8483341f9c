/*
 * Drives the chapter map and the briefing shown over it. The arrow handlers go through
 * `step_chapter`, which changes `current_chapter_index`, then has `apply_chapter` move the camera
 * and `update_nav_buttons` show or hide the arrows. A pressed level node is remembered by name in
 * `selected`; the play and guide handlers read that name later, so they do nothing useful until
 * `_on_level_pressed` has run. Child nodes are looked up at each use, and a missing one is
 * skipped.
 */
#include "game/elements/level_select.h"

#include <algorithm>
#include <cctype>

#include "engine/input/input_event.h"
#include "engine/platform/os.h"
#include "engine/render/camera_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/ui/texture_rect.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/level_unlocks.h"
#include "game/script/screens.h"
#include "game/ui/level_node.h"

namespace game {

REGISTER_CLASS(LevelSelect, "elements/level_select")

namespace {

constexpr double PHONE_HOME_SCALE = 6.0;

// Builds one row with the four keys `apply_chapter` reads. The default chapters differ only in
// name and place; they share zoom 0.6 and have no turn.
engine::Dictionary chapter(const char* name, engine::Vector2 position) {
    engine::Dictionary row;
    row["name"] = name;
    row["position"] = position;
    row["zoom"] = engine::Vector2(0.6, 0.6);
    row["rotation"] = 0.0;
    return row;
}

engine::Array default_chapters() {
    return engine::Array{chapter("Katipunan", {-2910, -7740}), chapter("Arrival", {1416, -2196}),
                         chapter("Americans", {6750, -2196}), chapter("Aswang", {10194, -4812}),
                         chapter("Bonus", {17472, -2196})};
}

/// "Battle of Manila" -> "battle_of_manila": level keys are lower case without blanks.
std::string as_level_key(std::string name) {
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

}  // namespace

void LevelSelect::bind(engine::Binder<LevelSelect>& b) {
    BIND_SETTING(b, chapters, default_chapters());
    BIND_SETTING(b, current_chapter_index, 0);
    BIND_SETTING(b, selected, "");
    BIND_SETTING(b, survey_url, "https://insurrecto.example/survey");
    BIND_SETTING(b, rails_guide_url, "https://insurrecto.example/guides/rails");
    BIND_SETTING(b, frontlines_guide_url, "https://insurrecto.example/guides/frontlines");
    BIND_METHOD(b, apply_chapter, true);
    BIND_METHOD(b, update_nav_buttons);
    BIND_METHOD(b, _on_left_pressed);
    BIND_METHOD(b, _on_right_pressed);
    BIND_METHOD(b, _on_level_pressed);
    BIND_METHOD(b, _on_play_pressed);
    BIND_METHOD(b, _on_button_pressed);
    BIND_METHOD(b, _on_guide_pressed);
    BIND_METHOD(b, _on_survey_pressed);
    BIND_METHOD(b, _on_home_pressed);
    BIND_METHOD(b, _on_back_2_pressed);
}

void LevelSelect::_ready() {
    // Without animation the map opens already standing at the first chapter instead of gliding
    // there.
    apply_chapter(0, false);
    update_nav_buttons();
    const G* g = G::of(this);
    if (g && g->is_mobile)
        if (auto* home = get_node_as<engine::CanvasItem>("canvas/home"))
            home->set("scale", engine::Vector2(PHONE_HOME_SCALE, PHONE_HOME_SCALE));
}

// A developer's way to every level: the lock icons follow at the next visit of the map.
void LevelSelect::_input(const engine::InputEvent& event) {
    if (event.is_action_pressed("action_rally"))
        unlock_all();
}

void LevelSelect::apply_chapter(int index, bool animate) {
    // An index outside the list leaves the label and camera as they are; with the five default
    // chapters, 0 to 4 pass.
    if (index < 0 || size_t(index) >= chapters.size())
        return;
    const engine::Dictionary row = chapters[size_t(index)].as_dictionary();
    if (engine::Node* label = get_node_or_null("canvas/chapter"))
        label->set("text", row.get("name", std::string()));
    auto* cam = get_node_as<engine::Camera2D>("cam");
    if (!cam)
        return;
    const engine::Vector2 position = row.get("position", engine::Vector2());
    const engine::Vector2 zoom = row.get("zoom", engine::Vector2(1, 1));
    const double rotation = row.get("rotation", 0.0);
    // A move still under way is stopped before either a jump or a new glide. Otherwise two tweens
    // would write the same camera properties, as when an arrow is pressed twice within 0.6 s.
    if (camera_move)
        camera_move->kill();
    if (!animate) {
        cam->position = position;
        cam->zoom = zoom;
        cam->rotation = rotation;
        // A camera with smoothing would otherwise drift over from its old place after the jump.
        cam->reset_smoothing();
        return;
    }
    camera_move = create_tween();
    // Parallel mode runs the three tweens below together; one after another they would take 1.8 s
    // instead of 0.6 s.
    camera_move->set_parallel(true)->set_trans(engine::Tween::TRANS_CUBIC)->set_ease(engine::Tween::EASE_IN_OUT);
    camera_move->tween_property(cam, "position", position, CHAPTER_MOVE);
    camera_move->tween_property(cam, "zoom", zoom, CHAPTER_MOVE);
    camera_move->tween_property(cam, "rotation", rotation, CHAPTER_MOVE);
}

void LevelSelect::update_nav_buttons() {
    if (auto* left = get_node_as<engine::CanvasItem>("canvas/left"))
        left->visible = current_chapter_index > 0;
    // Adding one to the index, rather than taking one from the unsigned size, keeps an empty list
    // from wrapping around. With five chapters the right arrow disappears at index 4.
    if (auto* right = get_node_as<engine::CanvasItem>("canvas/right"))
        right->visible = size_t(current_chapter_index) + 1 < chapters.size();
}

void LevelSelect::_on_left_pressed() { step_chapter(-1); }
void LevelSelect::_on_right_pressed() { step_chapter(+1); }

void LevelSelect::_on_level_pressed(engine::Node* node) {
    auto* level = dynamic_cast<LevelNode*>(node);
    if (!level)
        return;
    // The node name is kept unchanged: the guide handler compares it as it stands, and the play
    // handler turns it into a key.
    selected = level->get_name();
    if (level->soon_mode) {
        // The empty title clears the one a previously pressed level left behind.
        show_briefing("", SOON_BRIEFING, "sprites/level_soon");
    } else {
        show_briefing(level->level_title, level->briefing, "sprites/level_" + level->get_name());
        call_if_offered(get_node_or_null("canvas/map_mini"), "ping", {level->location});
    }
    // Both buttons are set on every level press, in either direction, because the level pressed
    // before may have left them hidden or shown.
    if (auto* guide = get_node_as<engine::CanvasItem>("canvas/briefing/guide"))
        guide->visible = !level->soon_mode && level->guide_visible;
    if (auto* play = get_node_as<engine::CanvasItem>("canvas/briefing/play"))
        play->visible = !level->soon_mode;
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play("in");
}

void LevelSelect::_on_play_pressed() {
    screens::click(this);
    if (selected.empty())
        return;
    // A selected "Battle of Manila" leads to the node `nodes/battle_of_manila`; a name already in
    // key form, such as "rails", passes through unchanged.
    call_if_offered(get_node_or_null(engine::NodePath("nodes/" + as_level_key(selected))), "enter_level");
}

void LevelSelect::_on_button_pressed() {
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play("out");
    call_if_offered(get_node_or_null("paper"), "play");
}

void LevelSelect::_on_guide_pressed() {
    // Only these two exact names have a guide to open; for other levels the press does nothing.
    if (selected == "rails")
        engine::os::open_link(rails_guide_url);
    else if (selected == "frontlines")
        engine::os::open_link(frontlines_guide_url);
}

void LevelSelect::_on_survey_pressed() { engine::os::open_link(survey_url); }
void LevelSelect::_on_home_pressed() { screens::open(this, "main_menu", "The main menu is not there yet."); }
void LevelSelect::_on_back_2_pressed() { screens::open(this, "play_modes", "Play modes are not there yet."); }

void LevelSelect::step_chapter(int by) {
    const int next = current_chapter_index + by;
    // The first and last chapters are hard ends with no wrap-around: a step of -1 from index 0
    // returns before the index, camera or arrows change.
    if (next < 0 || size_t(next) >= chapters.size())
        return;
    current_chapter_index = next;
    apply_chapter(next, true);
    update_nav_buttons();
}

void LevelSelect::show_briefing(const std::string& title, const std::string& text, const std::string& picture) {
    if (engine::Node* label = get_node_or_null("canvas/title"))
        label->set("text", title);
    if (engine::Node* txt = get_node_or_null("canvas/briefing/txt"))
        txt->set("text", text);
    if (auto* art = get_node_as<engine::TextureRect>("canvas/level_art"))
        art->set_texture(picture);
}

void LevelSelect::unlock_all() {
    G* g = G::of(this);
    if (!g)
        return;
    engine::Array keys;
    for (const std::string& key : level_unlocks::full_unlock())
        keys.push_back(key);
    g->unlock_levels(keys);
}

}  // namespace game
