#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"

namespace game {

/// The weapon crate (`elements/weapon_crate`), an interactable used once: opening it emits
/// `opened` and throws `quantity` dropped weapons of its `weapon_name` up out of it, each with the
/// crate's sound. A crate whose scene names no weapon draws one from `possible_weapons` at start.
class WeaponCrate : public engine::Node2D {
    GCLASS(WeaponCrate, engine::Node2D)

public:
    static constexpr double THROW_SPEED = 400.0;  // px/s upward
    static constexpr double THROW_RISE = 10.0;    // px above the crate's origin

    std::string weapon_name;
    int quantity = 1;
    engine::Array possible_weapons;

    void _ready() override;

    void show_interact_ui();
    void hide_interact_ui();
    void interacted();
    void throw_weapon();

    /// The draw list: one entry drawn uniformly, so repetition is weight.
    static engine::Array default_weapons();
    static void bind(engine::Binder<WeaponCrate>& b);
};

}  // namespace game
