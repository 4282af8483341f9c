/*
 * Shows objective text and makes it swell briefly at each change. _ready settles the resting scale
 * in base_scale, which update_goal then uses as the start and end of its tween.
 */
#include "game/elements/goal.h"

#include "engine/audio/audio_stream_player.h"
#include "engine/ui/label.h"
#include "game/script/g.h"

namespace game {

REGISTER_CLASS(Goal, "elements/goal")

void Goal::bind(engine::Binder<Goal>& b) {
    BIND_SETTING(b, mobile_scale, 0.4);
    BIND_METHOD(b, update_goal);
}

void Goal::_ready() {
    auto* text = get_node_as<engine::Label>("text");
    if (!text)
        return;
    if (const G* g = G::of(this); g && g->is_mobile) {
        text->set_font_size(MOBILE_FONT_SIZE);
        text->scale = engine::Vector2(mobile_scale, mobile_scale);
    }
    // Read after the mobile scaling, so that a swelling on mobile goes from 0.4 to 0.46 and back
    // to 0.4, not to full size.
    base_scale = text->scale;
}

void Goal::update_goal(const std::string& what) {
    auto* text = get_node_as<engine::Label>("text");
    if (text)
        text->set_text(what);
    if (auto* sound = get_node_as<engine::AudioStreamPlayer>("new_mission"))
        sound->play(0.0);
    if (swelling)
        swelling->kill();
    if (!text)
        return;
    // A killed tween leaves the text at a size in between; this puts it back before the next
    // swelling.
    text->scale = base_scale;
    swelling = create_tween();
    swelling->tween_property(text, "scale", base_scale * SWELL, SWELL_UP)
        ->set_trans(engine::Tween::TRANS_SINE)
        ->set_ease(engine::Tween::EASE_OUT);
    swelling->tween_property(text, "scale", base_scale, SWELL_DOWN)
        ->set_trans(engine::Tween::TRANS_SINE)
        ->set_ease(engine::Tween::EASE_IN);
}

}  // namespace game
