/*
 * Two ways lead off the card: the timed wait begun in _ready() takes the exit node, while the play
 * button changes straight to play_scene. The wait is a coroutine, so the buttons answer while it
 * runs.
 */
#include "game/scenes/early_access.h"

#include "engine/core/console.h"
#include "engine/platform/os.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/scene_tree.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(EarlyAccess, "scenes/early_access")

void EarlyAccess::bind(engine::Binder<EarlyAccess>& b) {
    BIND_SETTING(b, play_scene, "");
    BIND_SETTING(b, updates_url, "https://insurrecto.example/updates");
    BIND_METHOD(b, _on_play_pressed);
    BIND_METHOD(b, _on_updates_pressed);
    BIND_METHOD(b, _on_play_mouse_entered);
    BIND_METHOD(b, _on_play_mouse_exited);
}

void EarlyAccess::_ready() {
    engine::os::set_fullscreen(true);
    wait_then_leave();
}

// Play leaves at once; the card's own wait then goes with the card.
void EarlyAccess::_on_play_pressed() {
    screens::click(this);
    // With no scene set the press only logs a line; the card stays up and its wait still ends at
    // the exit.
    if (play_scene.empty()) {
        engine::console::print("Play scene not set!");
        return;
    }
    get_tree()->change_scene(play_scene);
}

void EarlyAccess::_on_updates_pressed() {
    if (!updates_url.empty())
        engine::os::open_link(updates_url);
}

// Hovering shrinks the button from 6.0 to 5.8, about 3 percent, and leaving restores it.
void EarlyAccess::_on_play_mouse_entered() { scale_play(PLAY_SCALE_HOVERED); }
void EarlyAccess::_on_play_mouse_exited() { scale_play(PLAY_SCALE); }

engine::Task EarlyAccess::wait_then_leave() {
    co_await engine::wait(this, WAIT);
    screens::leave_by(this, "exit");
}

void EarlyAccess::scale_play(double by) {
    // A scene without this node just loses the hover effect.
    if (engine::Node* play = get_node_or_null("early_access/play"))
        play->set("scale", engine::Vector2(by, by));
}

}  // namespace game
