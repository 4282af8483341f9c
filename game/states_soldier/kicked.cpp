#include "engine/core/rng.h"
#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"
#include "game/states_soldier/combat.h"

namespace game {

/// Taking a kick: knocked up and back (or forward, from behind), sliding to a halt, until the
/// kicked animation ends or 1.1 s pass. Kicked from behind, it turns to face its kicker. A foe
/// sometimes loses its weapon to the kick and stays slower for good.
class kicked : public SoldierState {
    GCLASS(kicked, SoldierState)
public:
    static constexpr double KNOCKBACK = 450.0;  // px/s
    static constexpr double KNOCK_UP = 100.0;   // px/s
    static constexpr double GRIP = 6.7;         // how fast the slide eases, per second
    static constexpr double STUCK_TIME = 1.1;   // s
    static constexpr double HEAD_SIZE = 1.1;    // the head is easier to hit from the first kick on
    static constexpr double DROP_CHANCE = 0.05;
    static constexpr double SLOWED = 0.8;  // of its speed, for good
    static constexpr const char* FROM_FRONT = "kicked_from_front";
    static constexpr const char* FROM_BACK = "kicked_from_back";

    std::string direction;

    static void bind(engine::Binder<kicked>& b) {
        BIND_SETTING(b, direction, "");
        BIND_METHOD(b, _on_dynamic_soldier_kicked_done);
        BIND_METHOD(b, _on_stuck_timer_timeout);
    }

    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "kicked"))
            return;
        direction = p.get("direction", engine::Variant("")).as_string();
        if (!direction.empty())
            knock();
        me->resize_head(HEAD_SIZE);
        combat::start(*this, "stuck_timer", STUCK_TIME);
        if (me->team == "foe" && engine::rng().randf() < DROP_CHANCE) {
            me->dropWeapon();
            me->speed *= SLOWED;
        }
    }

    void physics_update(double delta) override {
        if (me)
            me->velocity.x += (0.0 - me->velocity.x) * GRIP * delta;
    }

    void exit() override {
        if (me)
            me->velocity.x = 0.0;
        combat::stop(*this, "stuck_timer");
    }

    void _on_dynamic_soldier_kicked_done() {
        if (!me || !is_current())
            return;
        if (direction == FROM_BACK)
            me->turnBehind();  // toward the kicker
        me->change_state("decide_context");
    }

    void _on_stuck_timer_timeout() {
        if (me && is_current())
            me->change_state("decide_context");
    }

private:
    void knock() {
        me->velocity.y = -KNOCK_UP;
        me->anim_play(direction);
        const double facing = me->facingRight ? 1.0 : -1.0;
        me->velocity.x = (direction == FROM_BACK ? facing : -facing) * KNOCKBACK;
    }
};

REGISTER_CLASS(kicked, "states_soldier/kicked")

}  // namespace game
