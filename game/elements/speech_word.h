#pragma once

#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "game/script/speech_bubble.h"

namespace game {

/// The live speech bubble: pops the text up word by word, a click for each, in lines of at most
/// 24 characters that grow upward, and hides it `decay` seconds after the last word.
class SpeechWord : public SpeechBubble {
    GCLASS(SpeechWord, SpeechBubble)

public:
    static constexpr double PITCH_LOW = 0.95, PITCH_HIGH = 1.4;

    /// Shows the text; `word_delays` sets the step time of the first tokens one by one.
    void say(const std::string& text_to_display, double decay, const engine::Array& word_delays);
    /// How long token `index` stays before the next one pops up (s).
    double step_time(size_t index) const;

    static void bind(engine::Binder<SpeechWord>& b);

private:
    void show_next() override;

    std::vector<speech::Token> tokens;
    size_t next_token = 0;
    engine::Array word_delays;
};

}  // namespace game
