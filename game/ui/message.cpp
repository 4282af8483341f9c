/*
 * Gives a toast a free row, then plays its life animation and removes it when that ends. The row
 * is taken once, so the toasts left do not move up when another goes.
 */
#include "game/ui/message.h"

#include <set>

#include "engine/scene/animation_player.h"

namespace game {

namespace {
constexpr const char* LIFE_ANIMATION = "out";
}  // namespace

REGISTER_CLASS(Message, "ui/message")

void Message::bind(engine::Binder<Message>& b) { BIND_METHOD(b, _on_anim_animation_finished); }

void Message::_ready() {
    take_free_row();
    auto* anim = get_node_as<engine::AnimationPlayer>("anim");
    if (anim && anim->has_animation(LIFE_ANIMATION))
        anim->play(LIFE_ANIMATION);
    else
        queue_free();  // a toast without its life would stay on screen for good
}

void Message::_on_anim_animation_finished(const std::string& name) {
    if (name == LIFE_ANIMATION)
        queue_free();
}

void Message::take_free_row() {
    std::set<int> taken;
    if (engine::Node* parent = get_parent())
        for (engine::Node* sibling : parent->get_children())
            if (auto* toast = dynamic_cast<Message*>(sibling); toast && toast != this && !toast->is_queued_for_deletion())
                taken.insert(toast->row);
    // With rows 0 and 2 held the loop stops at 1, which puts the toast 44 px down. A toast already
    // queued for deletion holds no row.
    row = 0;
    while (taken.count(row))
        ++row;
    offset.y = row * ROW_HEIGHT;
}

}  // namespace game
