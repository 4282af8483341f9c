/*
 * Body-entry handlers pass the entering body to `frame`, which decides whether the trigger counts,
 * and a beat starts only if it does. `beat` appends a name to `fired` and sends the new goal text;
 * the guarded beat puts a wait between those two steps. Seeing the sign sets `primed`, which the
 * armed trigger hands to `frame` on each entry. The end area also locks the player and starts the
 * closing animation.
 */
#include "game/tests/mission_frame.h"

#include "engine/scene/animation_player.h"
#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(MissionFrameFixture, "tests/mission_frame")

namespace {
constexpr double FIRST_GOAL_AFTER = 1.0;   // s
constexpr double GUARDED_BEAT_WAIT = 0.5;  // s
}  // namespace

void MissionFrameFixture::bind(engine::Binder<MissionFrameFixture>& b) {
    BIND_SETTING(b, unlocks_as, "");
    BIND_SETTING(b, fired, engine::Array());
    BIND_SETTING(b, primed, false);
    BIND_SETTING(b, counted, 0);
    BIND_SETTING(b, ticks, 0);
    BIND_METHOD(b, endgame);
    BIND_METHOD(b, fail);
    BIND_METHOD(b, message);
    BIND_METHOD(b, tick);
    BIND_METHOD(b, _on_guarded_body_shape_entered);
    BIND_METHOD(b, _on_player_only_body_shape_entered);
    BIND_METHOD(b, _on_spent_by_first_body_shape_entered);
    BIND_METHOD(b, _on_any_body_body_shape_entered);
    BIND_METHOD(b, _on_armed_body_shape_entered);
    BIND_METHOD(b, _on_counting_body_shape_entered);
    BIND_METHOD(b, _on_end_body_shape_entered);
    BIND_METHOD(b, _on_sign_screen_entered);
    BIND_METHOD(b, _on_player_player_died);
}

void MissionFrameFixture::_ready() {
    frame.start();
    frame.show_first_goal("Walk on past the posts", FIRST_GOAL_AFTER);
}

void MissionFrameFixture::endgame() { frame.endgame_as(unlocks_as, {"loop"}); }
void MissionFrameFixture::fail() { frame.fail(); }
void MissionFrameFixture::message(const std::string& text) { frame.message(text); }
void MissionFrameFixture::tick() { ++ticks; }

void MissionFrameFixture::_on_guarded_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // The handler does not wait for the beat's task, so other triggers can fire during its pause.
    if (frame.fires("area_triggers/guarded", Trigger::GUARDED, body))
        guarded_beat();
}

void MissionFrameFixture::_on_player_only_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (frame.fires("area_triggers/player_only", Trigger::PLAYER_ONLY, body))
        beat("player_only");
}

void MissionFrameFixture::_on_spent_by_first_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (frame.fires("area_triggers/spent_by_first", Trigger::SPENT_BY_FIRST, body))
        beat("spent_by_first");
}

void MissionFrameFixture::_on_any_body_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (frame.fires("any_body", Trigger::ANY_BODY, body))
        beat("any_body");
}

void MissionFrameFixture::_on_armed_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // Within this class `primed` is set only by the sign's handler and is not cleared again, so
    // one sighting arms the trigger for the rest of the scene.
    if (frame.fires_armed("area_triggers/armed", primed, body))
        beat("armed");
}

void MissionFrameFixture::_on_counting_body_shape_entered(int64_t, engine::Node* body, int, int) {
    if (frame.counts("area_triggers/counting", COUNT_LIMIT, body, true)) {
        // Raised only for entries that `counts` accepts, next to the beat, so from a fresh start
        // `counted` equals the number of "counting" entries in `fired`.
        ++counted;
        beat("counting");
    }
}

void MissionFrameFixture::_on_end_body_shape_entered(int64_t, engine::Node* body, int, int) {
    // A refused entry must end here: the lock and the animation below would otherwise follow for a
    // body that is not the player.
    if (!frame.fires("area_triggers/end", Trigger::PLAYER_ONLY, body))
        return;
    beat("end");
    frame.lock_player(PlayerLock::STAND_STILL, true);
    // If `act` is absent or of another type the cast gives null: the beat and the lock still
    // happen, but no animation plays.
    if (auto* act = dynamic_cast<engine::AnimationPlayer*>(frame.child("act")))
        act->play("ending");
}

void MissionFrameFixture::_on_sign_screen_entered() {
    if (!frame.sighted("visual_triggers/sign"))
        return;
    // Set after the check, so a sighting that `frame` refuses does not arm the trigger.
    primed = true;
    beat("sign");
}

void MissionFrameFixture::_on_player_player_died() { fail(); }

// The name goes into `fired` whether or not there is a goal banner to update. For "end" the list
// gains "end" and the goal reads "Passed: end".
void MissionFrameFixture::beat(const std::string& name) {
    fired.push_back(name);
    call_if_offered(frame.child("goal"), "update_goal", {"Passed: " + name});
}

// The goal changes only after a wait, when the banner may be gone: it is looked up again then.
engine::Task MissionFrameFixture::guarded_beat() {
    // Recorded before the wait, to keep `fired` in starting order. If another trigger fires within
    // the 0.5 s, "guarded" still stands ahead of it, although its goal text is sent later.
    fired.push_back("guarded");
    co_await frame.beat_wait(GUARDED_BEAT_WAIT);
    call_if_offered(frame.child("goal"), "update_goal", {"Passed: guarded, after a wait"});
}

}  // namespace game
