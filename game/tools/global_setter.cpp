/*
 * Copies the scene's settings into the shared `g`, then has the HUD redraw, in two deferred steps.
 * `_ready` queues `set_values`, which in turn queues `update_ui`, so the values are in place
 * before the HUD is asked to read them.
 */
#include "game/tools/global_setter.h"

#include "engine/core/console.h"
#include "engine/scene/scene_tree.h"
#include "game/script/g.h"

namespace game {

REGISTER_CLASS(GlobalSetter, "tools/global_setter")

void GlobalSetter::bind(engine::Binder<GlobalSetter>& b) {
    BIND_SETTING(b, game_mode, "campaign");
    BIND_SETTING(b, player_rank, 14);
    BIND_SETTING(b, player_rank_bg, "blue");
    bind_order_permissions(b);
    BIND_METHOD(b, set_values);
    BIND_METHOD(b, update_ui);
}

void GlobalSetter::_ready() { call_deferred("set_values"); }

void GlobalSetter::set_values() {
    // The values are copied without conditions: a permission left false here is switched off in
    // `g`, whatever it was before. Without `g` nothing is written, but the HUD step is still
    // queued.
    if (G* g = G::of(this)) {
        g->game_mode = game_mode;
        g->player_rank = player_rank;
        g->player_rank_bg = player_rank_bg;
        g->canFuego = canFuego;
        g->canRally = canRally;
        g->canHold = canHold;
        g->canAim = canAim;
        g->canCharge = canCharge;
        g->canArtillery = canArtillery;
        g->canWedge = canWedge;
        g->canPost = canPost;
    }
    call_deferred("update_ui");
}

void GlobalSetter::update_ui() {
    engine::SceneTree* tree = get_tree();
    engine::Node* hud = tree ? tree->get_first_node_in_group("ui_hud_main") : nullptr;
    if (!hud) {
        engine::console::print("no main hud found");
        return;
    }
    // The HUD is reached by group and method name, so one that lacks `update_rank` is passed over
    // without a message.
    if (hud->has_method("update_rank"))
        hud->call_deferred("update_rank");
}

}  // namespace game
