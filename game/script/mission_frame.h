#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/variant.h"
#include "engine/scene/node.h"
#include "engine/scene/task.h"

namespace game {

/// What the player carries into a mission beyond the scene's own setup.
struct StartKit {
    enum class Gold { KEEP, SET, ADD };
    Gold gold = Gold::KEEP;
    int amount = 0;                                  // the gold set or added
    std::vector<std::pair<std::string, int>> items;  // given by `obtain_item`, in order
    std::string held;                                // an item put in the hand; empty: none
};

/// How a beat takes control from the player.
enum class PlayerLock {
    INPUT,        // all of its input and its movement node's; its horizontal speed 0
    STAND_STILL,  // the same, and it stands at once ("stand")
    MOVEMENT,     // walking, running, crouching and jumping only; aiming and the keys still work
};

/// The one-shot triggers of a scene: how an entry into the trigger fires it.
enum class Trigger {
    GUARDED,         // any entry while it still stands
    PLAYER_ONLY,     // only the player's; other bodies leave it standing
    SPENT_BY_FIRST,  // the first body spends it; the beat only when that body is the player
    ANY_BODY,        // the first entry of any body
};

/// The achievements of the game-services account.
enum class Achievement { DAY_ONE, MEET_THE_GENERAL, GRANARY_UNARMED, COIN_FLIP_STREAK_10, COIN_FLIP_STREAK_50 };

/// The parts every mission and cutscene root is assembled from: its named children, the start
/// kit, the player's locks, one-shot triggers, beat waits, the ending with its level unlocks, the
/// fail and retreat exits, toasts and achievements. A root (`scenes/<name>`) holds one and calls it
/// from its own start, handlers and track methods:
///
///     MissionFrame frame{this};
///     void _ready() override { frame.start(); frame.give_start_kit(KIT); }
///     void _on_ford_body_shape_entered(int64_t, Node* body, int, int) {
///         if (frame.fires("area_triggers/ford", Trigger::PLAYER_ONLY, body)) play_crossing(); }
///     void endgame() { frame.endgame(); }
///
/// Every node a part touches is looked up when it is touched and skipped when gone.
class MissionFrame {
public:
    explicit MissionFrame(engine::Node* root) : root(root) {}
    MissionFrame(const MissionFrame&) = delete;
    MissionFrame& operator=(const MissionFrame&) = delete;

    /// The root's child at `path`; none when it was never placed, is gone or is on its way out.
    engine::Node* child(const std::string& path) const;
    /// The base name of the root's scene ("el_deposito" of "scenes/el_deposito").
    std::string scene() const;
    /// The child `player`; none without one.
    engine::Node* player() const { return child("player"); }

    /// The root's start work, once its children have started: hooks up the player's signals and
    /// the placed level-flow nodes to the root's handlers by name (see mission_hooks.h).
    void start();
    /// Gold first (so a kit that sets it overrides the saved amount), then the items, then the hand.
    void give_start_kit(const StartKit& kit);
    /// Shows the first objective `after` seconds from now, on the goal banner.
    engine::Task show_first_goal(std::string text, double after);
    /// A beat's wait: it stands still while the game is paused and is dropped with the scene. The
    /// beat tests its nodes again after it.
    engine::WaitSeconds beat_wait(double seconds) const;

    /// Takes control away (`locked`) or gives it back.
    void lock_player(PlayerLock how, bool locked);
    /// Forces the gait: `walk` makes the player walk whatever its walk key says; `can_jump` false
    /// stops jumping.
    void force_gait(bool walk, bool can_jump);

    /// Takes the usable object at `path` out of use (no prompt, no use) until `offer` puts it back.
    void hold_back(const std::string& path);
    void offer(const std::string& path);

    /// Whether the entry of `body` into the trigger at `path` starts its beat. A trigger fires
    /// once: it is spent then, and removed at the end of the frame.
    bool fires(const std::string& path, Trigger kind, engine::Node* body);
    /// An armed trigger: it does nothing and stays until `armed`; then any body's entry fires it.
    bool fires_armed(const std::string& path, bool armed, engine::Node* body);
    /// A counting trigger: whether the entering body is counted (`takes`: the beat accepts it),
    /// until `limit` are counted; the next entry then removes the trigger. A body is counted once,
    /// however many of its shapes enter.
    bool counts(const std::string& path, int limit, engine::Node* body, bool takes);
    /// An on-screen notifier: whether it comes into view for the first time (it is removed then).
    bool sighted(const std::string& path);

    /// The normal end: unlocks the scene's row of the unlock table, in order (each new key saves
    /// the profile), stops the named animation players and starts the exit `exit`. Nothing once
    /// the scene is leaving.
    void endgame(const std::vector<std::string>& stop_players = {});
    /// The same, unlocking the row of `scene` (a base name under scenes/).
    void endgame_as(const std::string& scene, const std::vector<std::string>& stop_players = {});
    /// Leaves through the exit `fail` or `retreat`, unlocking nothing; nothing once leaving.
    void fail() { leave_by("fail"); }
    void retreat() { leave_by("retreat"); }
    /// Whether one of the scene's exits has started.
    bool leaving() const;

    /// A toast that outlives the scene.
    void message(const std::string& text) const;
    /// Unlocks an achievement of the game-services account; a repeated unlock is the service's.
    static void unlock_achievement(Achievement achievement);
    /// The account's identifier of an achievement.
    static std::string achievement_id(Achievement achievement);

private:
    bool spent(const engine::Node* trigger) const;
    void spend(engine::Node* trigger);
    void leave_by(const std::string& exit);

    engine::Node* root;
    std::set<engine::ObjectID> spent_triggers;
    std::unordered_map<engine::ObjectID, std::set<engine::ObjectID>> counted;  // trigger -> bodies taken
};

/// Calls the hook `hook` (`entered_station`, `chunk_triggered`, `spawn_relocate`) that a placed
/// node asks of `owner`, the mission root or a spawner's owner. An optional hook is called only
/// where the owner offers it; a required one the owner lacks is an error of the scene, told once
/// per call. Whether it was called.
bool call_mission_hook(engine::Node* owner, const std::string& hook, const engine::Array& args, bool required);

}  // namespace game
