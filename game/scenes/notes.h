#pragma once

#include <string>
#include <vector>

#include "engine/scene/task.h"
#include "engine/ui/panel.h"
#include "game/script/patch_entry.h"

namespace engine {
class Label;
}

namespace game {

/// The patch-notes panel `scenes/notes`: one release at a time in the labels `version`, `date`
/// and `notes`, the newest first; `left` and `right` step to older and newer ones. A release comes
/// in scrambled, letters settling into the new text over a few ticks, the newest typed out
/// instead when `type_mode` is "typing". The newest display always wins: older effects stop.
class Notes : public engine::Panel {
    GCLASS(Notes, engine::Panel)

public:
    static constexpr int SCRAMBLE_TICKS = 6;
    static constexpr double TICK_DELAY = 0.05;       // s
    static constexpr double TYPE_TICK_DELAY = 0.03;  // s
    static constexpr const char* CHARS = "abcdefghijklmnopqrstuvwxyz   ";

    engine::Array patches;  // PatchEntry records, the newest last
    std::string type_mode = "gibberish";
    int current_index = 0;
    int request_id = 0;

    void _ready() override;

    void update_details();
    void show_patch(int index);
    /// What a label scrambling from `from` to `to` shows at `tick` (before the last one).
    static std::string scramble_step(const std::string& from, const std::string& to, int tick);
    engine::Task scramble_label(engine::Label* label, std::string to, int request);
    engine::Task type_label(engine::Label* label, std::string to, int request);
    void update_buttons();

    void _on_left_pressed();
    void _on_right_pressed();

    static void bind(engine::Binder<Notes>& b);

    const std::vector<PatchEntry>& visible_patches() const { return shown; }

private:
    std::vector<PatchEntry> shown;
};

}  // namespace game
