#pragma once

#include "engine/scene/node2d.h"

namespace game {

/// A pit covered with mulch (`elements/pitfall`): a soldier who can drop through the ground
/// (`terrain_negate`) and steps on its `trigger` falls in. Once it has taken `max_victims` it lies
/// open, and the player may cover it again through its prompt, `max_rearm` times in all.
class Pitfall : public engine::Node2D {
    GCLASS(Pitfall, engine::Node2D)

public:
    static constexpr double MULCH_SPREAD = 80.0, MULCH_RISE = 110.0;  // where the earth flies

    int max_victims = 1;
    int max_rearm = 3;
    int victims = 0;
    int rearms_used = 0;
    bool triggered_once = false;  // the earth has flown since it was last covered

    void _ready() override;

    void _on_trigger_body_entered(engine::Node* body);

    // The interactable protocol, offered while it lies open and may be covered again.
    void interacted();
    void show_interact_ui();
    void hide_interact_ui();

    static void bind(engine::Binder<Pitfall>& b);

private:
    void set_trigger(bool on);
    void play_cover(const char* animation, bool when_cover_shown);
};

}  // namespace game
