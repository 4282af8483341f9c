/*
 * Starts the card's animation on entry and turns its three buttons into a link, a change of scene
 * and the way home.
 */
#include "game/scenes/more_soon.h"

#include "engine/platform/os.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(MoreSoon, "scenes/more_soon")

void MoreSoon::bind(engine::Binder<MoreSoon>& b) {
    BIND_SETTING(b, social_url, "https://insurrecto.example/videos");
    BIND_METHOD(b, _on_social_pressed);
    BIND_METHOD(b, _on_login_pressed);
    BIND_METHOD(b, _on_home_pressed);
}

void MoreSoon::_ready() {
    // Without an `act` node the card just stands still.
    if (auto* act = get_node_as<engine::AnimationPlayer>("act"))
        act->play("start");
}

void MoreSoon::_on_social_pressed() {
    screens::click(this);
    // Opening the link changes no scene, so the card is still there afterwards.
    engine::os::open_link(social_url);
}

void MoreSoon::_on_login_pressed() {
    screens::click(this);
    get_tree()->change_scene("scenes/login");
}

void MoreSoon::_on_home_pressed() { screens::home(this); }

}  // namespace game
