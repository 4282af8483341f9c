#pragma once

#include "game/script/held_item.h"

namespace game {

/// A seed in the hand (`elements/hold_seed_<crop>`): used, it drops out of the hand; landing on
/// fertile ground (group `soil`) it grows into the crop `elements/crop_<crop>`, and when its
/// `decay` timer runs out first it turns back into a seed item. A seed dropped without being used
/// is not valid: it neither plants nor decays and lies until picked up again.
class Seed : public HeldItem {
    GCLASS(Seed, HeldItem)

public:
    static constexpr double DROP_SPEED = 100.0;  // px/s straight down as it leaves the hand
    static constexpr double CROP_DEPTH = 6.0;    // px the crop stands below the seed

    bool valid = false;  // may plant: set once held, cleared when it plants

    void _ready() override;
    void _process(double delta) override;
    void use();
    void _on_area_body_entered(engine::Node* body);
    void _on_decay_timeout();
    void _plant();

    static void bind(engine::Binder<Seed>& b);

private:
    std::string crop_scene() const;
};

}  // namespace game
