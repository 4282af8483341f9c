/*
 * Throws a spent casing once as it enters the tree: it sounds, gets a random spin and velocity,
 * and is freed after LIFETIME.
 */
#include "game/script/casing.h"

#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "game/script/damageable.h"
#include "game/script/service.h"

namespace game {

namespace {

constexpr const char* TIN_SOUND = "elements/sound_tin";

}  // namespace

REGISTER_CLASS(Casing, "script/casing")

void Casing::bind(engine::Binder<Casing>& b) {
    BIND_SETTING(b, facing, "right");
    BIND_SETTING(b, minimum, 100);
    BIND_SETTING(b, maximum, 300);
}

void Casing::_ready() {
    call_if_offered(find_service<engine::Node>(this, "audio"), "sound", {TIN_SOUND, get_global_position()});
    if (facing != "right" && facing != "left")
        engine::console::warn(get_name() + ": unknown facing \"" + facing + "\", thrown as if facing right");
    engine::Rng& random = engine::rng();
    set_angular_velocity(random.randf_range(MIN_SPIN, MAX_SPIN));
    // Away from the way the gun faces, and up.
    const double back = random.randf_range(minimum, maximum) * (facing == "left" ? 1.0 : -1.0);
    // Y grows downward, so the minus sends it up. With the defaults, a casing facing right may get
    // (-180, -250), that is, left and up.
    set_linear_velocity(engine::Vector2(back, -random.randf_range(minimum, maximum)));
    // Not awaited: _ready ends at once while the casing waits out its time.
    remove_later();
}

engine::Task Casing::remove_later() {
    co_await engine::wait(this, LIFETIME, false);
    queue_free();
}

}  // namespace game
