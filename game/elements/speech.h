#pragma once

#include <string>

#include "game/script/speech_bubble.h"

namespace game {

/// The all-at-once speech bubble: lays the whole text out at once, with one click, and keeps it
/// up as long as typing it letter by letter would have taken, plus `decay`.
class Speech : public SpeechBubble {
    GCLASS(Speech, SpeechBubble)

public:
    static constexpr double PITCH_LOW = 0.93, PITCH_HIGH = 1.6;

    void say(const std::string& text_to_display, double decay);

    static void bind(engine::Binder<Speech>& b);

private:
    void show_next() override;
    void on_hidden() override { busy = false; }

    std::string text;
    bool busy = false;  // from `say` until the bubble hides
};

}  // namespace game
