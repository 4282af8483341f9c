#include "engine/core/rng.h"
#include "engine/scene/timer.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// The calm soldier's rest: it stands still, weapon lowered unless it has an enemy, and on guard
/// its `guard_timer` now and then plays an idle (a steady guard stares, scans or yawns; a turning
/// one stares or scans, then always looks the other way).
class stand : public SoldierState {
    GCLASS(stand, SoldierState)
public:
    static constexpr double IDLE_CHANCE = 0.5;
    static constexpr double GUARD_MIN = 8.2, GUARD_MAX = 12.0;  // s between two looks round

    engine::Array steady_idles{"stare", "scan", "yawn"};
    engine::Array turning_idles{"stare", "scan"};

    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "stand"))
            return;
        me->velocity.x = 0.0;
        me->anim_play("stand");
        if (!me->enemy_node())
            me->event_weaponDown();
        if (me->context == "guard")
            restart_guard_timer();
    }

    void exit() override {
        if (engine::Timer* timer = guard_timer())
            timer->stop();
    }

    void _on_guard_timer_timeout() {
        if (!me || !is_current())
            return;
        const std::string& guard_type = me->guard_type;
        if (guard_type == "steady") {
            maybe_idle(steady_idles);
        } else if (guard_type == "turning") {
            maybe_idle(turning_idles);
            me->turnBehind();
        }
        restart_guard_timer();
    }

    void _on_dynamic_soldier_yawn_done() { back_to_standing(); }
    void _on_dynamic_soldier_stare_done() { back_to_standing(); }
    void _on_dynamic_soldier_scan_done() { back_to_standing(); }

    static void bind(engine::Binder<stand>& b) {
        BIND_SETTING(b, steady_idles, (engine::Array{"stare", "scan", "yawn"}));
        BIND_SETTING(b, turning_idles, (engine::Array{"stare", "scan"}));
        BIND_METHOD(b, _on_guard_timer_timeout);
        BIND_METHOD(b, _on_dynamic_soldier_yawn_done);
        BIND_METHOD(b, _on_dynamic_soldier_stare_done);
        BIND_METHOD(b, _on_dynamic_soldier_scan_done);
    }

private:
    engine::Timer* guard_timer() const { return dynamic_cast<engine::Timer*>(get_node_or_null("guard_timer")); }

    void restart_guard_timer() {
        if (engine::Timer* timer = guard_timer())
            timer->start(engine::rng().randf_range(GUARD_MIN, GUARD_MAX));
    }

    void maybe_idle(const engine::Array& pool) {
        engine::Rng& random = engine::rng();
        if (!pool.empty() && random.randf() < IDLE_CHANCE)
            me->anim_play(random.pick(pool).as_string());
    }

    void back_to_standing() {
        if (me && is_current())
            me->anim_play("stand");
    }
};

REGISTER_CLASS(stand, "states_soldier/stand")

}  // namespace game
