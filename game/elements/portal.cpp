/*
 * Ties a prompt to a change of scene. On entering the level it may pass its own texts to the
 * prompt, and showing and hiding are handed on to the shared prompt helper. On use, units in two
 * groups are told to update before the new scene is requested.
 */
#include "game/elements/portal.h"

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/scene_tree.h"
#include "game/script/damageable.h"
#include "game/ui/interact.h"

namespace game {

REGISTER_CLASS(Portal, "elements/portal")

void Portal::bind(engine::Binder<Portal>& b) {
    BIND_SETTING(b, path, "");
    BIND_SETTING(b, object_name, DEFAULT_OBJECT_NAME);
    BIND_SETTING(b, action_name, DEFAULT_ACTION_NAME);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
}

void Portal::_ready() {
    // Texts left at their defaults leave the prompt its own; one changed text brings both.
    if (object_name == DEFAULT_OBJECT_NAME && action_name == DEFAULT_ACTION_NAME)
        return;
    if (Interact* prompt = interact_prompt_of(this)) {
        prompt->object_name = object_name;
        prompt->action_name = action_name;
        prompt->text_update();
    }
}

void Portal::show_interact_ui() { show_interact_prompt(this, true); }
void Portal::hide_interact_ui() { show_interact_prompt(this, false); }

void Portal::interacted() {
    // Without a target scene nothing happens, not even the update of the units.
    if (path.empty())
        return;
    engine::SceneTree* tree = get_tree();
    for (const char* group : {"infected", "soldier"}) {
        // The members are gathered as handles before the first call, so one that is freed during
        // the updates is not reached through a dangling pointer.
        std::vector<engine::Handle<engine::Node>> members;
        for (engine::Node* member : tree->get_nodes_in_group(group))
            members.emplace_back(member);
        for (const engine::Handle<engine::Node>& member : members)
            call_if_offered(member.get(), "update_census");
    }
    tree->change_scene(path);
}

}  // namespace game
