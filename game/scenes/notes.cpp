/*
 * Shows one patch entry at a time in three labels and animates the change of text.
 * update_details() filters the records into shown, and show_patch() then starts one coroutine per
 * label, which types the text out or scrambles the old into the new. request_id ties each
 * coroutine to the display that began it: every valid show_patch() raises the number, and a
 * coroutine that finds another number stops before writing.
 */
#include "game/scenes/notes.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "engine/core/rng.h"
#include "engine/ui/label.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Notes, "scenes/notes")

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // getline() gives no empty line after a final newline, so it is added here: "a\n" becomes "a"
    // and "", while an empty text has no lines.
    if (!text.empty() && text.back() == '\n')
        lines.push_back("");
    return lines;
}

// The cast matters for bytes of multi-byte letters, which may be negative as char and are not
// valid input for isdigit().
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

char scrambled(char was, char becomes, size_t at, int tick) {
    if (at == 0 && becomes == '-')
        return '-';
    if (at == 1 && becomes == ' ')
        return ' ';
    if (was == becomes)
        return becomes;
    // Digits count towards their target: halfway through, a '2' on its way to '8' shows '5'.
    if (is_digit(was) && is_digit(becomes))
        return char(was + int(double(tick) / Notes::SCRAMBLE_TICKS * (becomes - was)));
    // Other characters flicker for ticks 0 to 3 and are settled from tick 4, while digits keep
    // counting.
    if (tick >= 4)
        return becomes;
    if (becomes == ' ')
        return ' ';
    return Notes::CHARS[engine::rng().randi_range(0, int64_t(std::strlen(Notes::CHARS)) - 1)];
}

}  // namespace

void Notes::bind(engine::Binder<Notes>& b) {
    BIND_SETTING(b, patches, engine::Array());
    BIND_SETTING(b, type_mode, "gibberish");
    BIND_SETTING(b, current_index, 0);
    BIND_SETTING(b, request_id, 0);
    BIND_METHOD(b, update_details);
    BIND_METHOD(b, show_patch);
    BIND_METHOD(b, update_buttons);
    BIND_METHOD(b, _on_left_pressed);
    BIND_METHOD(b, _on_right_pressed);
}

void Notes::_ready() { call_deferred("update_details"); }

void Notes::update_details() {
    shown.clear();
    for (const engine::Variant& record : patches)
        if (PatchEntry entry = PatchEntry::from(record); entry.visible)
            shown.push_back(entry);
    // With nothing visible, labels and buttons stay as they are.
    if (shown.empty())
        return;
    // The display opens on the last visible entry, whatever index was set before.
    current_index = int(shown.size()) - 1;
    show_patch(current_index);
}

void Notes::show_patch(int index) {
    if (index < 0 || size_t(index) >= shown.size())
        return;
    const int request = ++request_id;
    const PatchEntry& entry = shown[size_t(index)];
    // Only the last entry is ever typed out, and only in "typing" mode; the rest are scrambled.
    const bool typed = size_t(index) + 1 == shown.size() && type_mode == "typing";
    // Pointers into shown are enough here, as each coroutine takes its own copy of the text.
    const std::pair<const char*, const std::string*> labels[] = {
        {"version", &entry.version}, {"date", &entry.date}, {"notes", &entry.notes}};
    for (const auto& [name, text] : labels)
        if (auto* label = get_node_as<engine::Label>(name)) {
            if (typed)
                type_label(label, *text, request);
            else
                scramble_label(label, *text, request);
        }
    update_buttons();
}

std::string Notes::scramble_step(const std::string& from, const std::string& to, int tick) {
    const std::vector<std::string> old_lines = lines_of(from), new_lines = lines_of(to);
    std::string shown_text;
    for (size_t i = 0; i < new_lines.size(); ++i) {
        if (i > 0)
            shown_text += '\n';
        const std::string& becomes = new_lines[i];
        const std::string was = i < old_lines.size() ? old_lines[i] : "";
        // The result has the new text's lines and lengths from the first tick; places the old text
        // lacks count as spaces.
        for (size_t at = 0; at < becomes.size(); ++at)
            shown_text += scrambled(at < was.size() ? was[at] : ' ', becomes[at], at, tick);
    }
    return shown_text;
}

// The label is looked at again after each tick: a newer display, or the panel gone, ends it.
engine::Task Notes::scramble_label(engine::Label* label, std::string to, int request) {
    // The label may be freed during a wait, and the handle then yields null where a raw pointer
    // would dangle.
    const engine::Handle<engine::Label> held(label);
    const std::string from = label->get_text();
    for (int tick = 0;; ++tick) {
        if (request != request_id || !held.get())
            co_return;
        // The last pass writes the exact text, since the digit steps round short of their target.
        if (tick == SCRAMBLE_TICKS) {
            held.get()->set_text(to);
            co_return;
        }
        held.get()->set_text(scramble_step(from, to, tick));
        co_await engine::wait(this, TICK_DELAY);
    }
}

engine::Task Notes::type_label(engine::Label* label, std::string to, int request) {
    const engine::Handle<engine::Label> held(label);
    label->set_text("");
    // An empty text skips the loop and leaves the label cleared.
    for (size_t shown_chars = 0; shown_chars < to.size();) {
        co_await engine::wait(this, TYPE_TICK_DELAY);
        if (request != request_id || !held.get())
            co_return;
        // One character more, whole: a letter of several bytes comes in at once.
        do
            ++shown_chars;
        while (shown_chars < to.size() && (static_cast<unsigned char>(to[shown_chars]) & 0xC0) == 0x80);
        held.get()->set_text(to.substr(0, shown_chars));
    }
}

void Notes::update_buttons() {
    // With a single entry both buttons are hidden.
    if (engine::Node* left = get_node_or_null("left"))
        left->set("visible", current_index > 0);
    if (engine::Node* right = get_node_or_null("right"))
        right->set("visible", size_t(current_index) + 1 < shown.size());
}

void Notes::_on_left_pressed() {
    screens::click(this);
    // The limit is checked again because the bound method can be called while its button is
    // hidden.
    if (current_index > 0)
        show_patch(--current_index);
}

void Notes::_on_right_pressed() {
    screens::click(this);
    if (size_t(current_index) + 1 < shown.size())
        show_patch(++current_index);
}

}  // namespace game
