#pragma once

#include <string>
#include <vector>

#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"

namespace game {

// The text rules of the speech bubbles: how a text splits into tokens and characters, how long
// each piece stays before the next one pops up, and where a line breaks.
namespace speech {

inline constexpr int MAX_CHARS_PER_LINE = 24;  // a single longer word still stands whole
inline constexpr double LINE_STEP = 35.0;      // how far the bubble rises for each extra line

// The live bubble's step times (s).
inline constexpr double DEFAULT_POP_TIME_PER_LETTER = 0.052;  // per character of a word
inline constexpr double MIN_POP_TIME = 0.12;                  // the shortest step of a word
inline constexpr double SYMBOL_POP_TIME = 0.2;

/// A word, a symbol or a run of other characters, and whether a space stood before it.
struct Token {
    std::string word;
    bool space_before = false;
};

/// The characters (UTF-8 code points) of `text`, one string each.
std::vector<std::string> characters(const std::string& text);
/// Whether `ch` is one of the twenty characters that pop up on their own.
bool is_symbol(const std::string& ch);
/// Splits into words and symbols: runs of spaces and tabs count as one, a symbol sticks to what
/// precedes it unless a space stood between them.
std::vector<Token> tokenize(const std::string& text);
/// How long a word stays alone before the next token pops up (s).
double word_step_time(const std::string& word);
/// How long the letter-by-letter bubble waits after typing `ch` (s).
double letter_step_time(const std::string& ch);

}  // namespace speech

/// What the three speech bubbles share: the scene (`margin/label`, the step `timer`, the
/// `decay_timer` and the `beep`), growing line by line upward from where the bubble starts, and
/// hiding when the decay timer runs out. The bubble scene is a margin container that grows to
/// fit its text; it sits over the speaker's head and is hidden until it speaks.
class SpeechBubble : public engine::MarginContainer {
    GCLASS(SpeechBubble, engine::MarginContainer)

public:
    static constexpr double MAX_WIDTH = 16.0;  // px: the size every text starts from
    static constexpr double START_HEIGHT = 21.0;

    void _ready() override;
    void _draw(engine::Canvas& canvas) override;
    void _on_timer_timeout();
    void _on_decay_timer_timeout();
    void _show_first(int for_serial);

    static void bind(engine::Binder<SpeechBubble>& b);

protected:
    engine::Label* label() const;
    engine::Timer* step_timer() const;
    engine::Timer* decay_timer() const;

    /// Clears what the bubble shows, shows it empty at its starting place and queues the first
    /// step to the end of the frame; `up_for` is how long the full text will stay up.
    void start_over(double up_for);
    /// One step of showing the text: the first at the end of the frame of `say`, the others when
    /// the step timer runs out.
    virtual void show_next() {}
    /// Adds `piece` (`chars` characters long) to the label and to the current line.
    void add_text(const std::string& piece, int chars);
    /// Breaks the line when the word that starts at `chars[i]` would make it too long.
    void break_before_word(const std::vector<std::string>& chars, size_t i);
    void new_line();
    int line_length() const { return line_chars; }
    /// Plays the beep at a pitch drawn from `low` to `high`.
    void beep(double low, double high);
    /// The whole text is up: tells the listeners and starts counting down to hiding.
    void finish_showing();
    /// The variants' own state to forget when the bubble hides.
    virtual void on_hidden() {}

private:
    void hide_text();
    void place(double height);

    int serial = 0;  // each `say` gets a new one, so a step queued for an earlier text does nothing
    double home_x = 0.0;  // the bubble's centre, where it grows from both sides
    double start_height = 0.0;
    int line_chars = 0;  // characters of the current line
    double line_offset = 0.0;
};

}  // namespace game
