/*
 * Carries out the common steps of a mission on behalf of its root node: start-up, player control,
 * triggers and leaving. Children are found again by path at each use, so scenes may omit them or
 * remove them midway. Triggers are remembered by instance id, in one set for the spent ones and
 * one map for the bodies each has counted. Endings go through a check that an exit has not already
 * started, then hand over to an exit node.
 */
#include "game/script/mission_frame.h"

#include "engine/core/console.h"
#include "engine/platform/game_services.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/exit.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/level_unlocks.h"
#include "game/script/mission_hooks.h"

namespace game {

namespace {
constexpr const char* SCENES_FOLDER = "scenes/";
}  // namespace

std::string MissionFrame::scene() const {
    // Only a leading folder is cut, so a path elsewhere comes back whole. The result must equal a
    // row's scene name in the unlock table for the normal ending to unlock anything.
    std::string scene = root->get_scene_file_path();
    if (scene.rfind(SCENES_FOLDER, 0) == 0)
        scene.erase(0, std::string(SCENES_FOLDER).size());
    return scene;
}

// A node queued for deletion can still be found by path until it is freed, hence the second test.
engine::Node* MissionFrame::child(const std::string& path) const {
    engine::Node* node = root->get_node_or_null(engine::NodePath(path));
    return node && !node->is_queued_for_deletion() ? node : nullptr;
}

void MissionFrame::start() { connect_mission_hooks(root); }

void MissionFrame::give_start_kit(const StartKit& kit) {
    // KEEP ignores `amount`. SET with 200 calls change_gold(200, "="), while ADD with 200 passes
    // "+" and raises the present gold.
    if (kit.gold != StartKit::Gold::KEEP)
        if (G* g = G::of(root))
            g->change_gold(kit.amount, kit.gold == StartKit::Gold::SET ? "=" : "+");
    engine::Node* p = player();
    for (const auto& [item, quantity] : kit.items)
        call_if_offered(p, "obtain_item", {item, quantity});
    if (!kit.held.empty())
        call_if_offered(p, "spawn_item", {kit.held, true});
}

// `text` is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's string. The goal node is looked up after the wait, as it may have gone
// meanwhile.
engine::Task MissionFrame::show_first_goal(std::string text, double after) {
    co_await beat_wait(after);
    call_if_offered(child("goal"), "update_goal", {text});
}

engine::WaitSeconds MissionFrame::beat_wait(double seconds) const {
    return engine::wait(root, seconds, /*process_always=*/false);
}

// Release with the kind used to lock: MOVEMENT touches only the movement node's `input`, while the
// other two go through the player's `change_input`. Unlocking from STAND_STILL plays no animation.
void MissionFrame::lock_player(PlayerLock how, bool locked) {
    engine::Node* p = player();
    if (!p)
        return;
    if (how == PlayerLock::MOVEMENT) {
        if (engine::Node* movement = p->get_node_or_null("movement"))
            movement->set("input", !locked);
        return;
    }
    call_if_offered(p, "change_input", {!locked});
    if (how == PlayerLock::STAND_STILL && locked)
        call_if_offered(p, "anim_play", {"stand"});
}

// Passing false for `walk` clears both the gait and its lock, so force_gait(false, true) lifts the
// restrictions. Jumping is set on the player itself, even without a movement node.
void MissionFrame::force_gait(bool walk, bool can_jump) {
    engine::Node* p = player();
    if (!p)
        return;
    if (engine::Node* movement = p->get_node_or_null("movement")) {
        movement->set("walking", walk);
        movement->set("walkLocked", walk);
    }
    p->set("canJump", can_jump);
}

void MissionFrame::hold_back(const std::string& path) {
    if (engine::Node* usable = child(path)) {
        usable->remove_from_group("interactable");
        // Leaving the group does not itself clear a prompt already on screen, so it is hidden
        // explicitly. `offer` restores only the group and shows no prompt.
        call_if_offered(usable, "hide_interact_ui");
    }
}

void MissionFrame::offer(const std::string& path) {
    if (engine::Node* usable = child(path))
        usable->add_to_group("interactable");
}

// Suppose a crate enters first. PLAYER_ONLY returns false and leaves the trigger standing,
// SPENT_BY_FIRST spends it but returns false, and GUARDED and ANY_BODY spend it and return true. A
// null `body` counts as not the player.
bool MissionFrame::fires(const std::string& path, Trigger kind, engine::Node* body) {
    engine::Node* trigger = child(path);
    if (!trigger || spent(trigger))
        return false;
    const bool by_player = body && body->is_in_group("player");
    if (kind == Trigger::PLAYER_ONLY && !by_player)
        return false;
    spend(trigger);
    return kind != Trigger::SPENT_BY_FIRST || by_player;
}

bool MissionFrame::fires_armed(const std::string& path, bool armed, engine::Node* body) {
    // `armed` is tested first, so an entry before arming does not spend the trigger.
    return armed && fires(path, Trigger::ANY_BODY, body);
}

// With a limit of 2, bodies A and B each return true. A coming back returns false and changes
// nothing, and C then spends the trigger and returns false.
bool MissionFrame::counts(const std::string& path, int limit, engine::Node* body, bool takes) {
    engine::Node* trigger = child(path);
    if (!trigger || spent(trigger))
        return false;
    std::set<engine::ObjectID>& taken = counted[trigger->get_instance_id()];
    if (body && taken.count(body->get_instance_id()))
        return false;
    // Tested before `takes`, so a full trigger is removed even by a body the beat would refuse.
    if (int(taken.size()) >= limit) {
        spend(trigger);
        return false;
    }
    if (!takes || !body)
        return false;
    taken.insert(body->get_instance_id());
    return true;
}

// No body is involved in coming into view; ANY_BODY is the kind that accepts a null one.
bool MissionFrame::sighted(const std::string& path) { return fires(path, Trigger::ANY_BODY, nullptr); }

void MissionFrame::endgame(const std::vector<std::string>& stop_players) {
    endgame_as(scene(), stop_players);
}

// The unlocks come before the exit starts, because once it has started the check above turns
// further calls away. `scene` selects only the unlock row; the animation players and the exit are
// still children of this root.
void MissionFrame::endgame_as(const std::string& scene, const std::vector<std::string>& stop_players) {
    if (leaving())
        return;
    if (G* g = G::of(root))
        for (const std::string& key : level_unlocks::keys_of(scene))
            g->unlock_level(key);
    for (const std::string& name : stop_players)
        if (auto* anim = dynamic_cast<engine::AnimationPlayer*>(child(name)))
            anim->stop();
    leave_by("exit");
}

bool MissionFrame::leaving() const { return Exit::scene_is_leaving(root); }

void MissionFrame::message(const std::string& text) const {
    if (G* g = G::of(root))
        g->message(text);
}

void MissionFrame::unlock_achievement(Achievement achievement) {
    engine::GameServices::unlock_achievement(achievement_id(achievement));
}

// These strings are the identifiers passed to the game service, so they must match the ones
// registered there. A new enumerator needs its own case, or it falls through to the empty string.
std::string MissionFrame::achievement_id(Achievement achievement) {
    switch (achievement) {
    case Achievement::DAY_ONE: return "day_one_player";
    case Achievement::MEET_THE_GENERAL: return "meet_the_general";
    case Achievement::GRANARY_UNARMED: return "granary_without_a_weapon";
    case Achievement::COIN_FLIP_STREAK_10: return "coin_flip_streak_10";
    case Achievement::COIN_FLIP_STREAK_50: return "coin_flip_streak_50";
    }
    return "";
}

// A trigger removed by a beat stands until the end of the frame: its own spent mark keeps two
// entries of that frame from firing it twice.
bool MissionFrame::spent(const engine::Node* trigger) const {
    return spent_triggers.count(trigger->get_instance_id()) > 0;
}

// The mark works at once, whereas queue_free removes the node later; both are needed to stop a
// second firing in the same frame.
void MissionFrame::spend(engine::Node* trigger) {
    spent_triggers.insert(trigger->get_instance_id());
    trigger->queue_free();
}

void MissionFrame::leave_by(const std::string& exit) {
    if (!leaving())
        call_if_offered(child(exit), "exit");
}

// A null owner returns false without an error even when the hook is required. A missing optional
// hook is silent too, so callers can use the result to choose a fallback.
bool call_mission_hook(engine::Node* owner, const std::string& hook, const engine::Array& args, bool required) {
    if (!owner)
        return false;
    if (call_if_offered(owner, hook, args))
        return true;
    if (required)
        engine::console::error(owner->get_scene_file_path() + ": \"" + owner->get_name() + "\" offers no \"" + hook +
                               "\", which a node placed in it calls");
    return false;
}

}  // namespace game
