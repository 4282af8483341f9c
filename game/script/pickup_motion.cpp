/*
 * Runs a pickup's arming wait, its glide and bob tweens, and its list of touching bodies. The flag
 * set by stop is never cleared here: after it a pending wait ends without calling back, and glide
 * and bob return at once. The touch list is independent of that flag and holds handles, so a body
 * freed while touching drops out by itself.
 */
#include "game/script/pickup_motion.h"

#include <algorithm>

#include "engine/physics/area_2d.h"

namespace game {

void PickupMotion::arm(engine::Node* owner, std::function<void()> armed) { wait_then_arm(owner, std::move(armed)); }

engine::Task PickupMotion::wait_then_arm(engine::Node* owner, std::function<void()> armed) {
    // Game time: a paused game does not arm what lies about. A freed owner never resumes here.
    co_await engine::wait(owner, ARMING_DELAY, false);
    // stop does not cancel the wait, so the flag has to be checked once the wait is over.
    if (!stopped)
        armed();
}

void PickupMotion::glide(engine::Node2D& owner, engine::Vector2 to, std::function<void()> ended) {
    if (stopped)
        return;
    // A new target replaces the running glide; otherwise two tweens would write global_position at
    // once.
    if (glide_tween)
        glide_tween->kill();
    glide_tween = owner.create_tween();
    glide_tween->tween_property(&owner, "global_position", to, GLIDE_TIME)
        ->set_trans(engine::Tween::TRANS_CUBIC)
        ->set_ease(engine::Tween::EASE_IN);
    if (ended)
        glide_tween->tween_callback(engine::Callable(&owner, [ended](const engine::Array&) {
            ended();
            return engine::Variant();
        }));
}

void PickupMotion::bob(engine::Node2D& owner, engine::Node2D* picture) {
    if (stopped || !picture)
        return;
    // The rest height is read once and both legs aim at fixed heights around it, so the bob cannot
    // drift. With a rest of 100 they aim at 95 and 105: the first leg covers 5 px, the later ones
    // 10.
    const double rest = picture->position.y;
    bob_tween = owner.create_tween();
    bob_tween->set_loops(0)->set_trans(engine::Tween::TRANS_SINE)->set_ease(engine::Tween::EASE_IN_OUT);
    bob_tween->tween_property(picture, "position:y", rest - BOB_HEIGHT, BOB_LEG);
    bob_tween->tween_property(picture, "position:y", rest + BOB_HEIGHT, BOB_LEG);
}

void PickupMotion::stop() {
    stopped = true;
    for (auto* tween : {&glide_tween, &bob_tween})
        if (*tween)
            (*tween)->kill();
}

void PickupMotion::touch(engine::Node* body) {
    // A body already listed keeps its place, which preserves the first-come order.
    if (body && std::none_of(touches.begin(), touches.end(), [&](const auto& h) { return h.get() == body; }))
        touches.emplace_back(body);
}

void PickupMotion::untouch(engine::Node* body) {
    // Handles of freed bodies are cleared out here as well.
    std::erase_if(touches, [&](const auto& h) { return !h.get() || h.get() == body; });
}

std::vector<engine::Node*> PickupMotion::touching() const {
    std::vector<engine::Node*> now;
    for (const auto& h : touches)
        if (engine::Node* body = h.get())
            now.push_back(body);
    return now;
}

std::vector<engine::Node*> bodies_in(const engine::Node& owner, const char* area) {
    // Without an area of that name the result is empty, the same as for an area with nothing in
    // it.
    auto* watcher = owner.get_node_as<engine::Area2D>(area);
    return watcher ? watcher->overlapping_nodes(false) : std::vector<engine::Node*>();
}

}  // namespace game
