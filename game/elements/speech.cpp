/*
 * Works out how long the bubble must stay by adding up the step times of its characters, then lets
 * `show_next` lay out the stored text in one pass and finish at once. `say` must store the text
 * before `start_over`, because `show_next` reads it from the member.
 */
#include "game/elements/speech.h"

#include <cstdio>

#include "engine/core/console.h"

namespace game {

REGISTER_CLASS(Speech, "elements/speech")

void Speech::bind(engine::Binder<Speech>& b) { BIND_METHOD(b, say); }

void Speech::say(const std::string& text_to_display, double decay) {
    // An overlap is only logged, by the new text's first word; the new text still replaces the old
    // one.
    if (busy) {
        const engine::Timer* timer = decay_timer();
        char line[64];
        std::snprintf(line, sizeof line, "%.2f", timer ? timer->get_time_left() : 0.0);
        engine::console::print("Overlap called with '" + text_to_display.substr(0, text_to_display.find(' ')) +
                               "' | " + line + " s left on previous bubble");
    }
    double typing = 0.0;
    for (const std::string& ch : speech::characters(text_to_display))
        typing += speech::letter_step_time(ch);
    text = text_to_display;
    busy = true;
    start_over(typing + decay);
}

// The whole text at once, at the end of the frame of `say`.
void Speech::show_next() {
    const std::vector<std::string> chars = speech::characters(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        break_before_word(chars, i);
        add_text(chars[i], 1);
    }
    beep(PITCH_LOW, PITCH_HIGH);
    finish_showing();
}

}  // namespace game
