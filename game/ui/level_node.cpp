/*
 * Sets up one level of the map and turns its button into a signal. _ready queues four steps by
 * name, so each must stay bound in bind: picture and title, lock, lines to other levels, exit. The
 * node's name is the key for the picture, the unlock check and the default destination. A press
 * only emits level_pressed; leaving happens in enter_level, which relies on process_exit having
 * aimed the exit before.
 */
#include "game/ui/level_node.h"

#include "engine/core/console.h"
#include "engine/render/line_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/base_button.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/service.h"

namespace game {

REGISTER_CLASS(LevelNode, "ui/level_node")

namespace {

constexpr const char* SOON = "soon";
constexpr double HOVER_SCALE = 1.05;
constexpr double CONNECTION_WIDTH = 8.0;  // px of the map
constexpr int CONNECTION_DEPTH = -1;      // under the level nodes

}  // namespace

void LevelNode::bind(engine::Binder<LevelNode>& b) {
    BIND_SETTING(b, other_scene, "");
    BIND_SETTING(b, level_title, "");
    BIND_SETTING(b, briefing, "");
    BIND_SETTING(b, location, "");
    BIND_SETTING(b, guide_visible, false);
    BIND_SETTING(b, soon_mode, false);
    BIND_SETTING(b, lock_mode, "global");
    BIND_SETTING(b, locked, true);
    BIND_SETTING(b, mobile_allowed, true);
    BIND_SETTING(b, connected, engine::Array());
    BIND_SETTING(b, connection_meanings, engine::Array());
    BIND_SETTING(b, sound, "elements/sound_click_double");
    BIND_SETTING(b, dev_notes, "");
    BIND_METHOD(b, process_art);
    BIND_METHOD(b, process_lock);
    BIND_METHOD(b, draw_connections);
    BIND_METHOD(b, process_exit);
    BIND_METHOD(b, enter_level);
    BIND_METHOD(b, _on_button_pressed);
    BIND_METHOD(b, _on_button_mouse_entered);
    BIND_METHOD(b, _on_button_mouse_exited);
    BIND_SIGNAL(b, level_pressed);
}

engine::Color LevelNode::connection_color(const std::string& meaning) {
    if (meaning == "temporary")
        return engine::Color::hex(0x616161ff);
    if (meaning == SOON)
        return engine::Color::hex(0x272727ff);
    // Any other meaning, the empty one included, gives plain white.
    return engine::Color(1, 1, 1, 1);
}

// The map is whole by the end of the first frame: every node it connects to is in place then.
void LevelNode::_ready() {
    for (const char* step : {"process_art", "process_lock", "draw_connections", "process_exit"})
        call_deferred(step);
}

void LevelNode::process_art() {
    auto* sprite = get_node_as<engine::Sprite2D>("sprite");
    if (!sprite || get_name().empty()) {
        engine::console::print("sprite node or art STRING not found");
    } else {
        // A node named "harbor" shows "sprites/level_harbor"; in soon mode the name gives way to
        // "sprites/level_soon".
        sprite->texture = "sprites/level_" + (soon_mode ? std::string(SOON) : get_name());
        sprite->queue_redraw();
    }
    // The picture is drawn from the name alone, so a caption says which level it is.
    if (engine::Node* title = get_node_or_null("title"))
        title->set("text", level_title);
    if (auto* dashed = get_node_as<engine::CanvasItem>("dashed"))
        dashed->visible = soon_mode;
}

void LevelNode::process_lock() {
    const G* g = G::of(this);
    // The mobile block only adds a lock: a level unlocked in the profile is still locked on a
    // phone when mobile_allowed is false. Without a `G` nothing is blocked, but the global mode
    // then locks the level.
    const bool blocked = g && g->is_mobile && !mobile_allowed;
    bool is_locked;
    // In a mode other than these two the method returns before touching `lock` or `button`, so
    // mobile_allowed has no say there.
    if (lock_mode == "manual")
        is_locked = locked || blocked;
    else if (lock_mode == "global")
        is_locked = !(g && g->unlocked_levels.has(get_name())) || blocked;
    else
        return;
    if (auto* lock = get_node_as<engine::CanvasItem>("lock"))
        lock->visible = is_locked;
    if (auto* button = get_node_as<engine::BaseButton>("button"))
        button->set_disabled(is_locked);
}

void LevelNode::draw_connections() {
    auto* parent = dynamic_cast<engine::Node2D*>(get_parent());
    if (!parent)
        return;
    for (size_t i = 0; i < connected.size(); ++i) {
        // A path that leads to no Node2D is skipped, but i still counts on, so later meanings keep
        // their places.
        auto* other = dynamic_cast<engine::Node2D*>(get_node_or_null(connected[i].as_node_path()));
        if (!other)
            continue;
        // Meanings may be fewer than connections: with three paths and one meaning, the last two
        // come out empty and are drawn white, or as soon lines in soon mode. A meaning that is
        // given wins over soon mode.
        std::string meaning = i < connection_meanings.size() ? connection_meanings[i].to_string() : "";
        if (soon_mode && meaning.empty())
            meaning = SOON;
        auto* line = new engine::Line2D();
        // The line becomes a child of the parent, so both ends are turned into the parent's space.
        // They are fixed here, and another call adds further lines.
        line->points = {parent->to_local(get_global_position()), parent->to_local(other->get_global_position())};
        line->width = CONNECTION_WIDTH;
        line->default_color = connection_color(meaning);
        line->z_index = CONNECTION_DEPTH;
        parent->add_child(line);
    }
}

void LevelNode::process_exit() {
    if (engine::Node* exit = get_node_or_null("exit"))
        exit->set("destination", get_name());
}

void LevelNode::enter_level() {
    engine::Node* exit = get_node_or_null("exit");
    if (!exit)
        return;
    // Replaces the level key that process_exit put there; with no other_scene that key stands.
    if (!other_scene.empty())
        exit->set("destination", other_scene);
    call_if_offered(exit, "exit");
}

void LevelNode::_on_button_pressed() {
    if (!sound.empty())
        if (auto* audio = find_service<Audio>(this, "audio"))
            audio->sound(sound, get_global_position());
    emit_signal("level_pressed", this);
}

void LevelNode::_on_button_mouse_entered() { scale = engine::Vector2(HOVER_SCALE, HOVER_SCALE); }
void LevelNode::_on_button_mouse_exited() { scale = engine::Vector2(1, 1); }

}  // namespace game
