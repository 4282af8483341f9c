/*
 * Labels its prompt with the object and action names on _ready, shows or hides that prompt on
 * request, and passes the notice on when used.
 */
#include "game/elements/notice_board.h"

#include "engine/core/console.h"
#include "game/script/g.h"
#include "game/ui/interact.h"

namespace game {

REGISTER_CLASS(NoticeBoard, "elements/notice_board")

void NoticeBoard::bind(engine::Binder<NoticeBoard>& b) {
    BIND_SETTING(b, object_name, "Notice board");
    BIND_SETTING(b, action_name, "Read");
    BIND_SETTING(b, notice, "");
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
}

void NoticeBoard::_ready() { name_interact_prompt(this, object_name, action_name); }

void NoticeBoard::show_interact_ui() { show_interact_prompt(this, true); }
void NoticeBoard::hide_interact_ui() { show_interact_prompt(this, false); }

void NoticeBoard::interacted() {
    engine::console::print(notice);
    // The toast needs a G; without one the notice still reaches the console.
    if (G* g = G::of(this))
        g->message(notice);
}

}  // namespace game
