#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"
#include "game/script/overlap_order.h"

namespace game {

/// A hand blade (`script/weapon_melee`): using it swings once ("use" on `anim`, "slash" on
/// `sprite/slash`, the swing sound `sound`), and the swing's track calls `hurt()` at the moment of
/// impact, striking the one body part that came first into `hurt_sector`. The struck person
/// decides what the part costs. `damage` is never dealt: droppers know a blade by it.
class Blade : public engine::Node2D {
    GCLASS(Blade, engine::Node2D)

public:
    static constexpr double HEAD_TO_BODY_CHANCE = 0.75;  // a head strike lands on the body instead

    double attack_rate = 0.1;  // s
    std::string category = "melee";
    std::string fire_mode = "semi";
    std::string type;  // outline of the dropped blade
    std::string weapon_name;
    double damage = 1.0;
    bool random_pitch = true;
    double min_pitch = 0.7;
    double max_pitch = 1.3;

    bool input = true;
    bool equippedByPlayer = true;
    engine::Handle<engine::Node> wielder;

    void _ready() override;

    void use();
    void hurt();
    void update_team();
    void update_ammo_ui() {}
    void input_true() { input = true; }
    void input_false() { input = false; }

    static void bind(engine::Binder<Blade>& b);

private:
    OverlapOrder in_reach;

    bool swinging() const;
    void play_swing_sound();
};

}  // namespace game
