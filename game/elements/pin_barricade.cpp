/*
 * Trims a ready-made fence to the wanted length, scatters what remains and can start an animation.
 * The order in _ready matters: update_length marks the surplus pieces for deletion, and
 * randomize_x then skips them.
 */
#include "game/elements/pin_barricade.h"

#include <algorithm>
#include <cstring>

#include "engine/core/rng.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/canvas_item.h"

namespace game {

REGISTER_CLASS(PinBarricade, "elements/pin_barricade")

void PinBarricade::bind(engine::Binder<PinBarricade>& b) {
    BIND_SETTING(b, length, 1);
    BIND_SETTING(b, start_onready, false);
    BIND_METHOD(b, update_length);
    BIND_METHOD(b, randomize_x);
    BIND_METHOD(b, anim_play);
}

void PinBarricade::_ready() {
    update_length();
    randomize_x();
    if (start_onready)
        anim_play("start");
}

void PinBarricade::update_length() {
    engine::Node* base = get_node_or_null("base");
    if (!base)
        return;
    if (auto* post = base->get_node_as<engine::CanvasItem>("a"))
        post->show();
    // A length of 3 keeps the pairs b and c and frees d to g; a length of 1 or less leaves just
    // the post.
    const int pairs = std::max(length - 1, 0);
    for (int i = 0; i < int(std::strlen(PAIRS)); ++i)
        for (const char* side : {"1", "2"}) {
            auto* piece = base->get_node_as<engine::CanvasItem>(std::string(1, PAIRS[i]) + side);
            if (!piece)
                continue;
            if (i < pairs)
                piece->show();
            else
                piece->queue_free();
        }
}

void PinBarricade::randomize_x() {
    engine::Node* base = get_node_or_null("base");
    if (!base)
        return;
    for (engine::Node* child : base->get_children())
        if (auto* piece = dynamic_cast<engine::Node2D*>(child))
            if (piece->get_name() != "a" && !piece->is_queued_for_deletion())
                piece->position.x += engine::rng().randf_range(-SCATTER, SCATTER);
}

void PinBarricade::anim_play(const std::string& what) {
    if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
        anim->play(what);
}

}  // namespace game
