#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"
#include "game/states_soldier/combat.h"

namespace game {

/// Aims at the enemy for `combat` seconds, following it five times a second, then fires once
/// and decides again. A crouched soldier whose line of fire is blocked stands up to fire over it.
class attack_range : public SoldierState {
    GCLASS(attack_range, SoldierState)
public:
    static constexpr double AIM_TIME = 1.0;  // s, times the soldier's `combat`

    static void bind(engine::Binder<attack_range>& b) { BIND_METHOD(b, _on_aim_delay_timeout); }

    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "attack_range"))
            return;
        if (!me->crouching)
            me->crouch_chance();
        combat::start(*this, "aim_delay", AIM_TIME * me->combat);
        stand_if_blocked();
    }

    void physics_update(double) override {
        if (me && combat::is_aim_step(*this) && me->weapon_in_hand())
            if (engine::Node2D* foe = me->enemy_node())
                me->aim_weapon(engine::Variant(foe));
    }

    void exit() override { combat::stop(*this, "aim_delay"); }

    void _on_aim_delay_timeout() {
        if (!me || !is_current())
            return;
        if (me->weapon_in_hand())
            me->event_useWeapon();
        stand_if_blocked();
        me->change_state("decide_context");
    }

private:
    void stand_if_blocked() {
        if (me->check_blocker() && me->crouching && me->velocity.x == 0.0)
            me->anim_play("toStand");
    }
};

REGISTER_CLASS(attack_range, "states_soldier/attack_range")

}  // namespace game
