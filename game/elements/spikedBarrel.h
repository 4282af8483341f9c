#pragma once

#include <string>

#include "engine/physics/rigid_body_2d.h"

namespace game {

/// A barrel studded with spikes (`elements/spikedBarrel`), set down by the player from the hand
/// to roll down a slope: rolling at `min_velocity` or faster it hurts each person of the other side
/// that it runs into, five times, and then shatters into spikes. Come to rest whole, it is a
/// "spikedBarrel" to pick up again.
class SpikedBarrel : public engine::RigidBody2D {
    GCLASS(SpikedBarrel, engine::RigidBody2D)

public:
    static constexpr double DAMAGE_WITHOUT_DEFAULT = 200.0;  // for victims who name no amount
    static constexpr int FRAGMENTS = 4;
    static constexpr const char* CRACK_SOUND = "elements/sound_bamboo_crack";

    std::string team = "ally";
    double min_velocity = 80.0;  // units per second
    int damage_units = 5;        // hits left
    bool shattered = false;

    void _ready() override;

    void _on_hurtbox_body_entered(engine::Node* body);
    void _on_rest_timer_timeout();

    static void bind(engine::Binder<SpikedBarrel>& b);

private:
    bool rolling() const;
    void shatter();
};

}  // namespace game
