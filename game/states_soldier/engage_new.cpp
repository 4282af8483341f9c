#include "game/elements/dynamic_soldier.h"
#include "game/script/state_soldier.h"

namespace game {

/// How to fight the enemy: with whatever is in reach, by closing in with a blade, by aiming from
/// within range, or by a shot on the move toward it; an unarmed soldier goes looking for a weapon.
class engage_new : public SoldierState {
    GCLASS(engage_new, SoldierState)
public:
    void enter(const engine::Dictionary& p) override {
        if (begin(p, "engage"))
            defer_decision();
    }

protected:
    void decide() override {
        engine::Node2D* foe = me->enemy_node();
        if (!foe) {
            me->change_state("decide_context");
            return;
        }
        if (!me->has_weapon()) {
            me->change_state("find_weapon");
            return;
        }
        if (!me->weapon_in_hand())
            me->equip_weapon();
        const std::string category = me->get_weapon_category();
        const double foe_x = foe->get_global_position().x;
        const double side = foe_x > me->get_global_position().x ? 1.0 : foe_x < me->get_global_position().x ? -1.0 : 0.0;
        if (me->is_enemy_in_melee_range()) {
            me->velocity.x = 0.0;
            me->change_state("attack_melee");
        } else if (category == "melee") {
            close_in(foe_x - side * me->melee_range);
        } else if (category == "ranged" && me->is_enemy_in_fire_range()) {
            me->velocity.x = 0.0;
            me->change_state("attack_range");
        } else if (category == "ranged") {
            me->fire_on_the_move(foe->get_global_position());
            close_in(foe_x - side * me->fire_range);
        } else {
            me->change_state("decide_context");
        }
    }

private:
    void close_in(double x) {
        engine::Dictionary move;
        move.set("target_position", x);
        me->change_state("context_move", move);
    }
};

REGISTER_CLASS(engage_new, "states_soldier/engage_new")

}  // namespace game
