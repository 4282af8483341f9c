/*
 * Both layout buttons end in switch_layout(), which shows one set of fields and hides the other in
 * the same pass.
 */
#include "game/scenes/login.h"

#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Login, "scenes/login")

void Login::bind(engine::Binder<Login>& b) {
    BIND_METHOD(b, _on_create_pressed);
    BIND_METHOD(b, _on_already_have_pressed);
    BIND_METHOD(b, _on_home_pressed);
}

void Login::_on_home_pressed() { screens::home(this); }

void Login::switch_layout(bool creating) {
    engine::Node* panel = get_node_or_null("canvas/panel");
    if (!panel)
        return;
    // The two lists share no name. A new field belongs in one of them, or the switch leaves it as
    // it is; a name not found is skipped.
    for (const char* field : {"logo", "username", "username2", "password", "password2", "create", "login"})
        if (engine::Node* node = panel->get_node_or_null(field))
            node->set("visible", !creating);
    for (const char* field :
         {"username3", "username4", "password3", "password4", "password5", "password6", "already", "create2"})
        if (engine::Node* node = panel->get_node_or_null(field))
            node->set("visible", creating);
}

}  // namespace game
