/*
 * _ready() only starts the wait, which runs on as a coroutine and leaves through process_eula()
 * when its time is up.
 */
#include "game/scenes/boot.h"

#include "engine/platform/os.h"
#include "game/script/screens.h"

namespace game {

REGISTER_CLASS(Boot, "scenes/boot")

void Boot::bind(engine::Binder<Boot>& b) { BIND_METHOD(b, process_eula); }

void Boot::_ready() {
    engine::os::set_fullscreen(true);
    wait_then_leave();
}

void Boot::process_eula() { screens::leave_by(this, "early_access"); }

engine::Task Boot::wait_then_leave() {
    co_await engine::wait(this, WAIT);
    process_eula();
}

}  // namespace game
