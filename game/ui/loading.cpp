/*
 * Runs the screen's animation and the warm-up of scenes side by side. _ready starts the warm-up
 * without awaiting it, and nothing here makes dynamic_endgame wait for its end. A subclass changes
 * the first wait and the place of the scenes through two virtual methods.
 */
#include "game/ui/loading.h"

#include "engine/scene/animation_player.h"
#include "engine/scene/packed_scene.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Loading, "ui/loading")

void Loading::bind(engine::Binder<Loading>& b) {
    BIND_SETTING(b, anim_speed, 0.5);
    BIND_SETTING(b, load_scenes, engine::Array());
    BIND_SETTING(b, early_access, engine::NodePath());
    BIND_METHOD(b, set_animation);
    BIND_METHOD(b, process_mobile);
    BIND_METHOD(b, dynamic_endgame);
}

void Loading::_ready() {
    set_animation();
    process_mobile();
    warm_up_after_first_wait();
}

void Loading::set_animation() {
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim")) {
        anim->speed_scale = anim_speed;
        anim->play("start");
    }
}

void Loading::process_mobile() { screens::show_mobile_header(this, early_access); }

engine::Task Loading::warm_up_after_first_wait() {
    co_await engine::wait(this, first_wait());
    co_await load_all();
}

engine::Task Loading::load_all() {
    if (load_scenes.empty())
        co_return;
    // Eight scenes come 0.5 s apart, so after the first wait of 0.5 s the last one comes at about
    // 4.5 s. An empty list has returned above, so the divisor is never 0.
    const double delay = WARM_UP / double(load_scenes.size());
    const engine::Array scenes = load_scenes;
    for (const engine::Variant& name : scenes) {
        co_await engine::wait(this, delay);
        engine::Node* made = engine::instantiate_scene(name.to_string());
        if (!made)
            continue;
        // Added first, as a global position is worked out through the parent.
        add_child(made);
        if (auto* placed = dynamic_cast<engine::Node2D*>(made))
            placed->set_global_position(out_of_sight());
    }
}

void Loading::dynamic_endgame() { screens::leave_by(this, "exit"); }

}  // namespace game
