/*
 * Fires once, when a player or player simulator enters the area: it drops the area, emits the
 * signal, and then plays the caption and the sound where they are set. The labels are filled by a
 * deferred `update_text` after ready; texts changed later need another call to show.
 */
#include "game/elements/touchdown.h"

#include "engine/scene/animation_player.h"
#include "engine/ui/label.h"
#include "game/script/audio.h"
#include "game/script/service.h"

namespace game {

REGISTER_CLASS(Touchdown, "elements/touchdown")

void Touchdown::bind(engine::Binder<Touchdown>& b) {
    BIND_SETTING(b, main_text, "");
    BIND_SETTING(b, sub_text, "");
    BIND_SETTING(b, date, "");
    BIND_SETTING(b, sound_effect, "");
    BIND_SIGNAL(b, touchdown);
    BIND_METHOD(b, update_text);
    BIND_METHOD(b, _on_area_body_shape_entered);
}

void Touchdown::_ready() { call_deferred("update_text"); }

void Touchdown::update_text() {
    const std::pair<const char*, const std::string*> texts[] = {
        {"canvas/main_text", &main_text}, {"canvas/sub_text", &sub_text}, {"canvas/date", &date}};
    for (const auto& [path, text] : texts)
        if (auto* label = get_node_as<engine::Label>(path))
            label->set_text(*text);
}

void Touchdown::_on_area_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (!fired && body && (body->is_in_group("player") || body->is_in_group("player_simulator")))
        touched();
}

void Touchdown::touched() {
    // Set first, because the area outlives `queue_free` for a while and may report another shape,
    // and a signal handler may lead back here.
    fired = true;
    if (engine::Node* area = get_node_or_null("area"))
        area->queue_free();
    emit_signal("touchdown");
    // A date alone does not start the caption.
    if (!main_text.empty() || !sub_text.empty())
        if (auto* anim = get_node_as<engine::AnimationPlayer>("anim"))
            anim->play("present");
    if (!sound_effect.empty())
        if (auto* audio = find_service<Audio>(this, "audio"))
            audio->sound(sound_effect, get_global_position());
}

}  // namespace game
