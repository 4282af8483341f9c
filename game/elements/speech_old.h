#pragma once

#include <string>
#include <vector>

#include "game/script/speech_bubble.h"

namespace game {

/// The letter-by-letter speech bubble: types the text one character at a time, a click for each,
/// pausing longer after punctuation and spaces, and hides it `decay` seconds after the last one.
class SpeechOld : public SpeechBubble {
    GCLASS(SpeechOld, SpeechBubble)

public:
    static constexpr double PITCH_LOW = 0.93, PITCH_HIGH = 1.6;

    void say(const std::string& text_to_display, double decay);

    static void bind(engine::Binder<SpeechOld>& b);

private:
    void show_next() override;

    std::vector<std::string> chars;
    size_t next_char = 0;
};

}  // namespace game
