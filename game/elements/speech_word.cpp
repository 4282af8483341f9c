/*
 * Splits the text into tokens and pops up one per call of `show_next`, which then starts the step
 * timer for the next. The call that finds no token left finishes the bubble.
 */
#include "game/elements/speech_word.h"

#include <cmath>

namespace game {

REGISTER_CLASS(SpeechWord, "elements/speech_word")

void SpeechWord::bind(engine::Binder<SpeechWord>& b) { BIND_METHOD(b, say, 1.0, engine::Array()); }

void SpeechWord::say(const std::string& text_to_display, double decay, const engine::Array& delays) {
    word_delays = delays;
    tokens = speech::tokenize(text_to_display);
    next_token = 0;
    start_over(decay);
}

double SpeechWord::step_time(size_t index) const {
    // Given delays come first, the word's own time after them: with delays {0.5, 0} and three
    // words, the steps are 0.5, `MIN_POP_TIME` and the third word's time.
    if (index < word_delays.size()) {
        // A given step of no time takes the shortest one, so the bubble never stalls.
        const double given = word_delays[index].as_float();
        return std::isfinite(given) && given > 0.0 ? given : speech::MIN_POP_TIME;
    }
    return index < tokens.size() ? speech::word_step_time(tokens[index].word) : speech::MIN_POP_TIME;
}

void SpeechWord::show_next() {
    if (next_token >= tokens.size()) {
        finish_showing();
        return;
    }
    const speech::Token& token = tokens[next_token];
    const int length = static_cast<int>(speech::characters(token.word).size());
    const bool spaced = token.space_before && line_length() > 0;
    // With 20 characters on the line, a spaced word of 3 just fits (20 + 3 + 1 = 24) and one of 4
    // wraps. A word longer than a line is not split: on an empty line it is added whole.
    if (line_length() > 0 && line_length() + length + (spaced ? 1 : 0) > speech::MAX_CHARS_PER_LINE) {
        new_line();  // the new line starts with the word, without its space
        add_text(token.word, length);
    } else {
        add_text(spaced ? " " + token.word : token.word, length + (spaced ? 1 : 0));
    }
    beep(PITCH_LOW, PITCH_HIGH);
    const double step = step_time(next_token);
    ++next_token;
    if (engine::Timer* timer = step_timer())
        timer->start(step);
}

}  // namespace game
