#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"
#include "engine/scene/tween.h"

namespace game {

/// What world items, coins and food pieces share: they arm a second after they enter the scene,
/// glide to the collector that draws them in, bob their picture once armed, and keep the
/// collectors that touch them for as long as the touch lasts, so one that could not take them
/// at first takes them as soon as it can. Each pickup owns one; it acts only for that pickup,
/// and nothing it started runs once the pickup is stopped or gone.
class PickupMotion {
public:
    static constexpr double ARMING_DELAY = 1.0;  // s of game time
    static constexpr double GLIDE_TIME = 0.5;    // s
    static constexpr double BOB_HEIGHT = 5.0;    // px above and below the rest height
    static constexpr double BOB_LEG = 1.2;       // s each way

    /// Calls `armed` once ARMING_DELAY has passed (not counting pauses), unless stopped first.
    void arm(engine::Node* owner, std::function<void()> armed);
    /// Glides `owner` to world point `to`, cubic, easing in; then calls `ended` (when given).
    void glide(engine::Node2D& owner, engine::Vector2 to, std::function<void()> ended = nullptr);
    bool gliding() const { return glide_tween && glide_tween->is_valid(); }
    /// Bobs `picture` of `owner` up and down about its rest height, for ever.
    void bob(engine::Node2D& owner, engine::Node2D* picture);
    /// Ends the arming wait, the glide and the bob for good.
    void stop();

    void touch(engine::Node* body);
    void untouch(engine::Node* body);
    /// The bodies touching now, first come first.
    std::vector<engine::Node*> touching() const;

private:
    engine::Task wait_then_arm(engine::Node* owner, std::function<void()> armed);

    bool stopped = false;
    std::shared_ptr<engine::Tween> glide_tween, bob_tween;
    std::vector<engine::Handle<engine::Node>> touches;
};

/// The bodies in the area `area` of `owner` now (what an arming pickup finds already there).
std::vector<engine::Node*> bodies_in(const engine::Node& owner, const char* area);

}  // namespace game
