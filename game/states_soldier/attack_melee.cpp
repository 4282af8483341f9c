#include "game/elements/dynamic_soldier.h"
#include "game/script/damageable.h"
#include "game/script/state_soldier.h"
#include "game/states_soldier/combat.h"

namespace game {

/// A strike at the enemy in reach: a blade's swing, a firearm's butt stroke, or a kick when the
/// firearm has no stock to strike with or the hand is empty. The strike lasts at most a second.
class attack_melee : public SoldierState {
    GCLASS(attack_melee, SoldierState)
public:
    static constexpr double STRIKE_TIME = 1.0;  // s: the longest strike
    static constexpr double AIM_RAISE = -9.0;   // px: the blade or stock goes for the chest

    static void bind(engine::Binder<attack_melee>& b) { BIND_METHOD(b, _on_timer_timeout); }

    void enter(const engine::Dictionary& p) override {
        if (!begin(p, "attack_melee"))
            return;
        if (engine::Node2D* foe = me->enemy_node())
            me->face(foe);
        me->velocity.x = 0.0;
        strike();
        // A kick asked for above is the state now: this strike has no time of its own to count.
        if (is_current())
            combat::start(*this, "timer", STRIKE_TIME);
    }

    void physics_update(double) override {
        if (me && combat::is_aim_step(*this) && me->weapon_in_hand())
            if (engine::Node2D* foe = me->enemy_node())
                me->aim_weapon(engine::Variant(foe), "+", AIM_RAISE);
    }

    void exit() override { combat::stop(*this, "timer"); }

    void _on_timer_timeout() {
        if (me && is_current())
            me->change_state("decide_context");
    }

private:
    void strike() {
        const std::string category = me->get_weapon_category();
        engine::Node* held = me->weapon.get();
        if (category == "melee") {
            call_if_offered(held, "use");
        } else if (category == "ranged" && held->has_method("melee_attack")) {
            if (me->canAttack)
                held->call("melee_attack");
        } else if (category == "ranged") {
            me->face(me->enemy_node());
            me->change_state("kick");
        } else if (category == "none") {
            me->change_state("kick");
        }
    }
};

REGISTER_CLASS(attack_melee, "states_soldier/attack_melee")

}  // namespace game
