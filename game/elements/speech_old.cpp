/*
 * Types one character per call of `show_next`, which restarts the step timer with the time of the
 * character just shown. The call after the last character finishes the bubble, so an empty text
 * finishes on its first call.
 */
#include "game/elements/speech_old.h"

namespace game {

REGISTER_CLASS(SpeechOld, "elements/speech_old")

void SpeechOld::bind(engine::Binder<SpeechOld>& b) { BIND_METHOD(b, say); }

void SpeechOld::say(const std::string& text_to_display, double decay) {
    chars = speech::characters(text_to_display);
    next_char = 0;
    start_over(decay);
}

void SpeechOld::show_next() {
    if (next_char >= chars.size()) {
        finish_showing();
        return;
    }
    break_before_word(chars, next_char);
    const std::string& ch = chars[next_char++];
    add_text(ch, 1);
    beep(PITCH_LOW, PITCH_HIGH);
    if (engine::Timer* timer = step_timer())
        timer->start(speech::letter_step_time(ch));
}

}  // namespace game
