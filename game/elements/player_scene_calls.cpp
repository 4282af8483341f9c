// The player's faces toward the scene: the interact key, the poses that animations and missions
// set, and the operations that the player scene's animation tracks and the mission scenes call by
// name (many have no caller in the code).

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/player.h"
#include "game/elements/player_interact.h"
#include "game/script/audio.h"
#include "game/script/g.h"
#include "game/script/script_methods.h"
#include "game/script/service.h"
#include "game/script/units.h"

namespace game {

namespace {

using engine::Node;
using engine::Node2D;

// The pose each body animation gives; any other animation leaves the pose as it is.
constexpr std::array<std::pair<const char*, const char*>, 8> ANIMATION_POSES = {{
    {"stand", "stand"},
    {"toStand", "stand"},
    {"yawn", "stand"},
    {"scan", "stand"},
    {"stare", "stand"},
    {"run", "run"},
    {"crouch", "crouch"},
    {"kneel", "kneel"},
}};

// The mission poses of `anim_peace` that are also the pose's name.
constexpr std::array<const char*, 4> PEACE_POSES = {"crouch", "run", "stand", "kneel"};

constexpr const char* FATAL_ERROR_MESSAGE = "FATAL ERROR ON PLAYER";

bool of_team(const Node& soldier, const std::string& team) {
    return soldier.has_member("team") && soldier.get("team").as_string() == team;
}

/// The allied soldiers that still exist, nearest to `from` first.
std::vector<Node2D*> allies_by_distance(const Units& units, engine::Vector2 from) {
    std::vector<Node2D*> allies;
    for (Node* soldier : Units::existing(units.soldiers))
        if (auto* placed = dynamic_cast<Node2D*>(soldier); placed && of_team(*placed, "ally"))
            allies.push_back(placed);
    std::stable_sort(allies.begin(), allies.end(), [from](const Node2D* a, const Node2D* b) {
        return a->get_global_position().distance_squared_to(from) < b->get_global_position().distance_squared_to(from);
    });
    return allies;
}

/// Plays the sound scene at the player's feet while it stands on the floor.
void sound_on_floor(Player& player, const char* scene) {
    if (!player.is_on_floor())
        return;
    if (auto* audio = find_service<Audio>(&player, "audio"))
        audio->sound(scene, player.get_global_position());
}

}  // namespace

void Player::bind_scene_calls(engine::Binder<Player>& b) {
    BIND_SETTING(b, crouching, false);
    BIND_SETTING(b, regen_amount, 0.2);
    BIND_METHOD(b, interact_nearest);
    BIND_METHOD(b, anim_play);
    BIND_METHOD(b, anim_peace_play);
    BIND_METHOD(b, animation_kneel);
    BIND_METHOD(b, change_pose);
    BIND_METHOD(b, sound_step);
    BIND_METHOD(b, sound_run);
    BIND_METHOD(b, crouchTrue);
    BIND_METHOD(b, crouchFalse);
    BIND_METHOD(b, inputFalse);
    BIND_METHOD(b, kulam_unit);
    BIND_METHOD(b, proximity_say);
    BIND_METHOD(b, count_soldiers);
    BIND_METHOD(b, fatal_error);
    BIND_METHOD(b, effect_heal);
    BIND_METHOD(b, regenerate);
    BIND_METHOD(b, cripple);
    BIND_METHOD(b, effect_boostRegen);
}

// ---------------------------------------------------------------- interact

void Player::interact_nearest() {
    // Any visible prompt counts, however far: normally the scanner shows only the nearest one.
    Node2D* prompt = nearest_in_group(get_tree(), "interact", get_global_position(), [](Node2D* n) {
        return n->is_visible_in_tree() && n->has_method("interact");
    });
    if (prompt)
        prompt->call("interact");
}

// ---------------------------------------------------------------- poses

void Player::anim_play(const std::string& what) {
    engine::AnimationPlayer* a = anim();
    if (!a || a->get_current_animation() == what)
        return;
    a->play(what);
    for (const auto& [animation, stance] : ANIMATION_POSES)
        if (what == animation)
            pose = stance;
}

void Player::anim_peace_play(const std::string& what) {
    if (auto* peace = get_node_as<engine::AnimationPlayer>("anim_peace"))
        peace->play(what);
    if (std::find(PEACE_POSES.begin(), PEACE_POSES.end(), what) != PEACE_POSES.end())
        pose = what;
}

void Player::animation_kneel() {
    pose = "kneel";
    if (engine::AnimationPlayer* a = anim())
        a->play("kneel");
}

void Player::change_pose(const std::string& what) { pose = what; }

// ---------------------------------------------------------------- animation tracks

void Player::sound_step() { sound_on_floor(*this, "elements/sound_steps"); }
void Player::sound_run() { sound_on_floor(*this, "elements/sound_run"); }

void Player::crouchTrue() { crouching = true; }
void Player::crouchFalse() { crouching = false; }
void Player::inputFalse() { input = false; }

// ---------------------------------------------------------------- missions

void Player::kulam_unit(const std::string& target_team, const std::string& method) {
    if (!is_script_method(method)) {
        engine::console::error("kulam_unit: no soldier's script offers \"" + method + "\"; nothing called");
        return;
    }
    const Units* units = Units::of(this);
    if (!units)
        return;
    // Held weakly: a call may free other soldiers.
    std::vector<engine::Handle<Node>> soldiers;
    for (Node* soldier : Units::existing(units->soldiers))
        soldiers.emplace_back(soldier);
    for (const engine::Handle<Node>& handle : soldiers) {
        Node* soldier = handle.get();
        if (soldier && of_team(*soldier, target_team) && offers_script_method(*soldier, method))
            soldier->call(method);
    }
}

void Player::proximity_say(int rank, const std::string& what, double duration) {
    const Units* units = Units::of(this);
    if (!units || rank < 1)
        return;
    const std::vector<Node2D*> allies = allies_by_distance(*units, get_global_position());
    if (size_t(rank) > allies.size())
        return;
    Node2D* speaker = allies[size_t(rank) - 1];
    if (speaker->has_method("say"))
        speaker->call("say", what, duration);
}

int Player::count_soldiers(const std::string& query_team) const {
    const Units* units = Units::of(this);
    return units ? units->count_soldiers_by_team(query_team) : 0;
}

void Player::fatal_error() {
    if (G* g = G::of(this))
        g->message(FATAL_ERROR_MESSAGE);
}

// Healing and crippling have no effect on this player; the earlier variants keep theirs.
void Player::effect_heal(double) {}
void Player::regenerate() {}
void Player::cripple() {}

engine::Task Player::effect_boostRegen(double amount, double duration) {
    regen_amount += amount;
    co_await engine::wait(this, duration);
    regen_amount -= amount;
}

}  // namespace game
