#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"
#include "game/script/mission_frame.h"

namespace game {

/// The root of the mission-frame fixture `tests/mission_frame`: a walk past one trigger of each
/// kind, an on-screen notifier that arms the armed trigger, and an end area whose animation ends
/// in `endgame`. Its death is a failure: the `fail` exit. `fired` lists the beats in the order
/// they started.
class MissionFrameFixture : public engine::Node2D {
    GCLASS(MissionFrameFixture, engine::Node2D)

public:
    static constexpr int COUNT_LIMIT = 2;  // bodies the counting trigger takes

    std::string unlocks_as;  // the scene whose unlock row the ending plays; empty: none
    engine::Array fired;
    bool primed = false;     // the notifier has been seen: the armed trigger works
    int counted = 0;
    int ticks = 0;           // steps of the looping animation `loop`

    void _ready() override;

    void endgame();
    void fail();
    void message(const std::string& text);
    void tick();

    void _on_guarded_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_player_only_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_spent_by_first_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_any_body_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_armed_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_counting_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_end_body_shape_entered(int64_t rid, engine::Node* body, int shape, int local);
    void _on_sign_screen_entered();
    void _on_player_player_died();

    static void bind(engine::Binder<MissionFrameFixture>& b);

private:
    void beat(const std::string& name);
    engine::Task guarded_beat();

    MissionFrame frame{this};
};

}  // namespace game
