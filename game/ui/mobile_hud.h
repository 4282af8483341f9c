#pragma once

#include "engine/ui/control.h"

namespace game {

/// The separate drop button `ui/mobile_hud`: `action_q` is held pressed while its control
/// `drop` is pressed, quietly (its scene connects the control's `button_down` and `button_up`).
class MobileHud : public engine::Control {
    GCLASS(MobileHud, engine::Control)

public:
    void _on_drop_button_down();
    void _on_drop_button_up();

    static void bind(engine::Binder<MobileHud>& b);
};

}  // namespace game
