/*
 * Shows a text step by step in a bubble that rises line by line, then hides it after a delay. The
 * free functions split the text and time the steps. start_over resets everything and defers the
 * first show_next; the step timer's timeouts lead to the later ones. Steps build up the label and
 * the line count through add_text, break_before_word and new_line, and finish_showing starts the
 * decay timer whose timeout hides the bubble.
 */
#include "game/script/speech_bubble.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/rng.h"
#include "engine/render/canvas.h"

namespace game {

namespace speech {

namespace {

// Strings rather than single bytes, because the ellipsis takes three bytes in UTF-8 and has to
// match whole.
constexpr std::array<const char*, 20> SYMBOLS = {"!", "?", ".", ",", ";", ":", "-", "\"", "'", "(",
                                                 ")", "[", "]", "{", "}", "\u2026", "*", "#", "@", "/"};

// After typing a letter, the letter-by-letter bubble waits (s):
constexpr double PAUSE_AFTER_PUNCTUATION = 0.18;  // ! ? . ,
constexpr double PAUSE_AFTER_SPACE = 0.08;
constexpr double PAUSE_AFTER_LETTER = 0.05;

/// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    // ASCII and stray continuation bytes both count as 1, never 0, so a walk over broken text
    // still moves forward.
    return 1;
}

}  // namespace

std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // A sequence cut off by the end of the text is clamped to what is left: a final lone 0xE2
        // asks for 3 bytes and gets 1.
        const size_t n = std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool is_symbol(const std::string& ch) {
    return std::find(SYMBOLS.begin(), SYMBOLS.end(), ch) != SYMBOLS.end();
}

// "Hi, you" gives "Hi", "," and "you", with space_before set on "you" alone. Spaces at the end
// give no token, because the flag is stored only with the token that follows.
std::vector<Token> tokenize(const std::string& text) {
    std::vector<Token> tokens;
    std::string word;
    bool pending_space = false;
    const auto end_word = [&] {
        // Returning here also keeps pending_space, which a symbol that follows a space still
        // needs.
        if (word.empty())
            return;
        tokens.push_back({word, pending_space});
        word.clear();
        pending_space = false;
    };
    for (const std::string& ch : characters(text)) {
        if (ch == " " || ch == "\t") {
            end_word();
            pending_space = true;
        } else if (is_symbol(ch)) {
            end_word();
            tokens.push_back({ch, pending_space});
            pending_space = false;
        } else {
            word += ch;  // a line break too
        }
    }
    // The last word has no separator behind it to end it.
    end_word();
    return tokens;
}

double word_step_time(const std::string& word) {
    if (is_symbol(word))
        return SYMBOL_POP_TIME;
    // Counts characters, not bytes, so accented letters take no longer. Two letters give 0.104 s,
    // raised to 0.12; five give 0.26 s.
    return std::max(MIN_POP_TIME, DEFAULT_POP_TIME_PER_LETTER * static_cast<double>(characters(word).size()));
}

double letter_step_time(const std::string& ch) {
    if (ch == "!" || ch == "?" || ch == "." || ch == ",")
        return PAUSE_AFTER_PUNCTUATION;
    return ch == " " ? PAUSE_AFTER_SPACE : PAUSE_AFTER_LETTER;
}

}  // namespace speech

namespace {
const engine::Color BUBBLE_FILL{1, 1, 1, 0.92};
const engine::Color BUBBLE_EDGE{0.1, 0.1, 0.1, 1};
constexpr double TAIL_WIDTH = 12.0;  // px: the point under the bubble towards the speaker
constexpr double TAIL_HEIGHT = 10.0;
}  // namespace

void SpeechBubble::bind(engine::Binder<SpeechBubble>& b) {
    BIND_METHOD(b, _on_timer_timeout);
    BIND_METHOD(b, _on_decay_timer_timeout);
    BIND_METHOD(b, _show_first);
    BIND_SIGNAL(b, finished_displaying);
}

void SpeechBubble::_ready() {
    const engine::Rect2 r = get_rect();
    // The centre is remembered instead of the left edge: a bubble at x 10 and 16 wide has its
    // centre at 18, and at 40 wide its left edge moves to -2.
    home_x = r.position.x + r.size.x / 2.0;
    start_height = r.position.y;
    hide();
}

void SpeechBubble::_draw(engine::Canvas& canvas) {
    const engine::Rect2 box(engine::Vector2(), get_size());
    canvas.draw_rect(box, BUBBLE_FILL, true);
    canvas.draw_rect(box, BUBBLE_EDGE, false, 2.0);
    const double mid = box.size.x / 2.0, bottom = box.size.y;
    // The tail hangs below the box, outside the bubble's own size, so it does not count in the
    // layout.
    canvas.draw_colored_polygon({{mid - TAIL_WIDTH / 2, bottom}, {mid + TAIL_WIDTH / 2, bottom}, {mid, bottom + TAIL_HEIGHT}},
                                BUBBLE_FILL);
}

void SpeechBubble::_on_timer_timeout() { show_next(); }

void SpeechBubble::_on_decay_timer_timeout() { hide_text(); }

void SpeechBubble::_show_first(int for_serial) {
    if (for_serial == serial)
        show_next();
}

engine::Label* SpeechBubble::label() const { return get_node_as<engine::Label>("margin/label"); }
engine::Timer* SpeechBubble::step_timer() const { return get_node_as<engine::Timer>("timer"); }
engine::Timer* SpeechBubble::decay_timer() const { return get_node_as<engine::Timer>("decay_timer"); }

void SpeechBubble::start_over(double up_for) {
    // Makes any first step still queued for the previous text stale; _show_first compares the
    // number it was queued with.
    ++serial;
    if (engine::Label* text = label())
        text->set_text("");
    line_chars = 0;
    line_offset = 0.0;
    // The size is reset before placing, since place works out the left edge from the current
    // width.
    set_size(engine::Vector2(MAX_WIDTH, START_HEIGHT));
    place(start_height);
    show();
    if (engine::Timer* timer = step_timer())
        timer->stop();
    // Only the wait time is set here; the countdown starts in finish_showing, so typing time does
    // not eat into it.
    if (engine::Timer* timer = decay_timer()) {
        timer->stop();
        timer->wait_time = up_for;
    }
    call_deferred("_show_first", serial);
}

void SpeechBubble::add_text(const std::string& piece, int chars) {
    if (engine::Label* text = label())
        text->set_text(text->get_text() + piece);
    line_chars += chars;
}

void SpeechBubble::break_before_word(const std::vector<std::string>& chars, size_t i) {
    // Only the first character of a word is tested, so a word is never split in the middle. On an
    // empty line there is nothing to gain from a break, and a word longer than the limit stays
    // whole.
    const bool starts_word = chars[i] != " " && (i == 0 || chars[i - 1] == " ");
    if (!starts_word || line_chars == 0)
        return;
    size_t end = i;
    // Only a space ends the word, so punctuation attached to it counts too. With 20 characters on
    // the line, a word of 4 fits exactly in 24 and one of 5 moves to the next line.
    while (end < chars.size() && chars[end] != " ")
        ++end;
    if (line_chars + static_cast<int>(end - i) > speech::MAX_CHARS_PER_LINE)
        new_line();
}

void SpeechBubble::new_line() {
    if (engine::Label* text = label())
        text->set_text(text->get_text() + "\n");
    line_chars = 0;
    // Height grows downward, so the offset is subtracted: after two breaks the bubble stands 70
    // above its start.
    line_offset += speech::LINE_STEP;
    place(start_height - line_offset);
}

void SpeechBubble::beep(double low, double high) {
    if (auto* sound = get_node_as<engine::AudioStreamPlayer>("beep")) {
        sound->pitch_scale = engine::rng().randf_range(low, high);
        sound->play(0.0);
    }
}

void SpeechBubble::finish_showing() {
    emit_signal("finished_displaying");
    if (engine::Timer* timer = decay_timer())
        timer->start();
}

void SpeechBubble::hide_text() {
    if (engine::Label* text = label())
        text->set_text("");
    line_chars = 0;
    line_offset = 0.0;
    place(start_height);
    hide();
    // Called last, when the shared state is already reset and the bubble hidden.
    on_hidden();
}

void SpeechBubble::place(double height) {
    // The bubble grows to both sides of its centre, so only its left edge follows its width.
    set_position(engine::Vector2(home_x - get_size().x / 2.0, height));
}

}  // namespace game
