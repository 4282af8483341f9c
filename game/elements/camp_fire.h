#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// The camp fire (`elements/camp_fire`): the player lights it through its prompt, once, and the
/// camp opens (`lit` of `lv`): the vendors beside it (`shop_tools`, then `shop_weapons`) come and
/// the `camp` beside it plays "activate". Lit, it throws embers every 12 to 30 s, and fuel thrown
/// into its `burner` flares up and is gone.
class CampFire : public engine::Node2D {
    GCLASS(CampFire, engine::Node2D)

public:
    static constexpr double MIN_EMBERS = 12.0, MAX_EMBERS = 30.0;  // s between bursts

    bool lit = false;

    void _ready() override;

    // The interactable protocol, offered while unlit.
    void interacted();
    void show_interact_ui();
    void hide_interact_ui();

    void _on_baga_timer_timeout();
    void _on_burner_body_entered(engine::Node* body);

    static void bind(engine::Binder<CampFire>& b);

private:
    void light();
    void open_camp();
};

}  // namespace game
