// The player's poses and the operations that its animations and the missions call by name: the
// pose table of its two animation players, riding, steps, the group call on soldiers and its
// refusal of engine internals, speech by rank, soldier counts, the toast, the timed boost, and the
// blocker that missions remove.

#include "engine/physics/static_body_2d.h"
#include "game/elements/player_blocker.h"
#include "game/script/units.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

/// A soldier that answers a mission's calls by name: it counts its retreats and keeps what it
/// is told to say.
class SoldierDouble : public engine::Node2D {
    GCLASS(SoldierDouble, engine::Node2D)
public:
    std::string team = "foe";
    int retreats = 0;
    std::string said;
    void retreat() { ++retreats; }
    // Keeps the latest text alone, so a second call overwrites the first; the unnamed number is
    // accepted but ignored.
    void say(const std::string& what, double) { said = what; }
    // Only team, retreat and say are bound for use by name. The retreat count and the last text
    // stay plain C++ fields that the tests read directly.
    static void bind(engine::Binder<SoldierDouble>& b) {
        BIND_SETTING(b, team, "foe");
        BIND_METHOD(b, retreat);
        BIND_METHOD(b, say);
    }
};
REGISTER_CLASS(SoldierDouble, "tests/soldier_double")

/// Another soldier kind that has no retreat of its own.
class SteadySoldierDouble : public engine::Node2D {
    GCLASS(SteadySoldierDouble, engine::Node2D)
public:
    std::string team = "foe";
    static void bind(engine::Binder<SteadySoldierDouble>& b) { BIND_SETTING(b, team, "foe"); }
};
REGISTER_CLASS(SteadySoldierDouble, "tests/steady_soldier_double")

class PoseTest : public PlayerTest {
protected:
    // The second of the two animation players, found by its node name; player->anim() gives the
    // first.
    engine::AnimationPlayer* peace() { return player->get_node_as<engine::AnimationPlayer>("anim_peace"); }

    // Puts a new soldier of kind T beside the player. Team and position are set before it enters
    // the tree, so that it enters with its final values.
    template <class T = SoldierDouble>
    T* soldier(const std::string& team, Vector2 at) {
        auto* s = new T();
        s->team = team;
        s->position = at;
        player->get_parent()->add_child(s);
        // The doubles do not register themselves, so the helper does it for them.
        Units::of(player)->add_soldier(s);
        return s;
    }
    /// The sound scenes under the root named `name`.
    int sounds_named(const std::string& name) {
        // Looks at the root's direct children only. Earlier sounds may still be there, so callers
        // compare a count taken before with one taken after.
        int n = 0;
        for (engine::Node* child : root()->get_children())
            n += child->get_scene_file_path() == name;
        return n;
    }
};

// The animations with a null pose must leave the earlier pose alone, while some others share one
// pose: "yawn", for example, gives "stand".
TEST_F(PoseTest, EachAnimationPlaysAndGivesItsPoseOrLeavesIt) {
    struct Case {
        const char* animation;
        const char* pose;  // nullptr: the pose stays
    };
    const Case cases[] = {
        {"stand", "stand"}, {"toStand", "stand"}, {"yawn", "stand"}, {"scan", "stand"},
        {"stare", "stand"}, {"run", "run"},       {"crouch", "crouch"}, {"kneel", "kneel"},
        {"pray", nullptr},  {"jump", nullptr},    {"riding", nullptr}, {"walk", nullptr},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // Asking for the animation that already plays changes nothing, so without this stop a row
        // could find its own animation running and keep "wounded".
        player->anim()->stop();
        // No row expects "wounded" by name, so a pose that was left alone can be told from one
        // that was set.
        player->pose = "wounded";
        player->anim_play(c.animation);
        EXPECT_EQ(player->anim()->get_current_animation(), c.animation);
        EXPECT_EQ(player->pose, c.pose ? c.pose : "wounded");
    }
    EXPECT_FALSE(printed_containing("no animation"));
}

TEST_F(PoseTest, PlayingTheAnimationThatPlaysChangesNothingAtAll) {
    start();
    player->anim_play("run");
    // Moves the animation away from its start, so that a restart would show as a position back at
    // the beginning.
    step(10);
    const double at = player->anim()->get_current_animation_position();
    player->pose = "wounded";
    player->anim_play("run");
    EXPECT_EQ(player->pose, "wounded");
    // No step runs between the two readings, so they must match exactly.
    EXPECT_DOUBLE_EQ(player->anim()->get_current_animation_position(), at);
}

// Unlike anim_play, which leaves some poses alone, each of the four names here sets the pose that
// has the same name.
TEST_F(PoseTest, MissionPosesOfTheSecondPlayerAndTheDirectPoses) {
    struct Case {
        const char* animation;
        const char* pose;
    };
    const Case cases[] = {{"crouch", "crouch"}, {"run", "run"}, {"stand", "stand"}, {"kneel", "kneel"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        player->pose = "wounded";
        player->anim_peace_play(c.animation);
        EXPECT_EQ(peace()->get_current_animation(), c.animation);
        EXPECT_EQ(player->pose, c.pose);
    }
    // The last row left "kneel"; the marker pose is put back so that an unchanged pose can be
    // seen.
    player->pose = "wounded";
    player->anim_peace_play("salute");  // not one of the four: the pose stays
    EXPECT_EQ(player->pose, "wounded");

    // This direct operation sets the pose and also plays on the first animation player, not on the
    // second.
    player->animation_kneel();
    EXPECT_EQ(player->pose, "kneel");
    EXPECT_EQ(player->anim()->get_current_animation(), "kneel");
    player->change_pose("sitting");
    EXPECT_EQ(player->pose, "sitting");
}

TEST_F(PoseTest, RidingHidesTheRightLegAndPlaysTheRidingPose) {
    start();
    auto* leg = player->get_node_as<engine::CanvasItem>("sprite/hip/leg_right");
    // A pose other than "stand" shows both halves: mounting keeps "run", and dismounting replaces
    // it with "stand".
    player->pose = "run";
    player->rideMode(true);
    EXPECT_FALSE(leg->is_visible());
    EXPECT_EQ(player->anim()->get_current_animation(), "riding");
    EXPECT_EQ(player->pose, "run");
    player->rideMode(false);
    EXPECT_TRUE(leg->is_visible());
    EXPECT_EQ(player->anim()->get_current_animation(), "stand");
    EXPECT_EQ(player->pose, "stand");
}

TEST_F(PoseTest, StepsSoundOnlyOnTheFloorAndWalkingAndRunningSoundThem) {
    struct Case {
        const char* operation;
        const char* sound;
    };
    start();
    land();
    // Each operation runs once on the floor and once in the air. The count must rise by one and
    // then stay at before + 1.
    for (const Case& c : {Case{"sound_step", "elements/sound_steps"}, Case{"sound_run", "elements/sound_run"}}) {
        SCOPED_TRACE(c.operation);
        const int before = sounds_named(c.sound);
        player->call(c.operation);
        EXPECT_EQ(sounds_named(c.sound), before + 1);
        lift(200);
        player->call(c.operation);
        EXPECT_EQ(sounds_named(c.sound), before + 1);
        // Back on the floor for the next row, and after the last row for the run below.
        land();
    }
    // Counted afresh, because the loop has already added a run sound of its own.
    const int steps = sounds_named("elements/sound_run");
    hold("action_right");
    step_seconds(0.5);
    let_go("action_right");
    // A lower bound only: how many steps fall into half a second depends on the animation's
    // timing.
    EXPECT_GE(sounds_named("elements/sound_run"), steps + 1);
}

// The player and its movement part each hold their own crouching and input. The operations called
// here write the player's pair and must not leak into the other, which the crouched execution test
// sets directly.
TEST_F(PoseTest, AnimationFlagsTouchOnlyThePlayersOwn) {
    start();
    player->crouchTrue();
    EXPECT_TRUE(player->crouching);
    EXPECT_FALSE(movement()->crouching);
    player->crouchFalse();
    EXPECT_FALSE(player->crouching);
    player->inputFalse();
    EXPECT_FALSE(player->input);
    EXPECT_TRUE(movement()->input);
}

TEST_F(PoseTest, TheGroupCallReachesTheTeamsSoldiersThatOfferItAndRefusesEngineInternals) {
    start();
    SoldierDouble* foe = soldier("foe", {300, 0});
    SoldierDouble* ally = soldier("ally", {-300, 0});
    // A foe without a retreat: the call must pass over it silently, yet it still counts as a
    // soldier.
    soldier<SteadySoldierDouble>("foe", {400, 0});
    SoldierDouble* gone = soldier("foe", {500, 0});
    // Deleted after it was registered, so the group call and the counts both meet a soldier that
    // no longer exists.
    delete gone;
    player->call("kulam_unit", "foe", "retreat");
    EXPECT_EQ(foe->retreats, 1);
    EXPECT_EQ(ally->retreats, 0);
    EXPECT_FALSE(printed_containing("kulam_unit"));

    struct Case {
        const char* method;
    };
    for (const Case& c : {Case{"queue_free"}, Case{"free"}, Case{"add_child"}, Case{"set_script"}}) {
        SCOPED_TRACE(c.method);
        // The comparison below is with the whole list of lines, so nothing may remain from an
        // earlier row.
        clear_lines();
        player->call("kulam_unit", "foe", c.method);
        // Lets a deferred deletion take effect, so that a soldier wrongly freed would be missing
        // from the counts at the end.
        step();
        EXPECT_EQ(lines(), std::vector<std::string>{std::string("ERROR: kulam_unit: no soldier's script offers \"") +
                                                    c.method + "\"; nothing called"});
    }
    // The two living foes are one of each kind; the deleted one is not counted, and the refused
    // calls removed nobody.
    EXPECT_EQ(player->count_soldiers("foe"), 2);
    EXPECT_EQ(player->count_soldiers("ally"), 1);
}

TEST_F(PoseTest, SpeechByRankGoesToTheAllyAtThatPlaceByDistance) {
    struct Case {
        int rank;
        const char* speaker;  // nullptr: nobody speaks
    };
    // Two allies exist, so rank 3 is past the end, and ranks below 1 name nobody.
    const Case cases[] = {{1, "near"}, {2, "far"}, {3, nullptr}, {0, nullptr}, {-1, nullptr}};
    start();
    land();
    const Vector2 at = player->get_global_position();
    // Registered before the nearer ally, so taking the soldiers in order of registration would
    // give the wrong speaker for rank 1.
    SoldierDouble* far = soldier("ally", at + Vector2(-400, 0));
    SoldierDouble* near = soldier("ally", at + Vector2(150, 0));
    // Nearer than both allies at 10 px, but of the other team, so it must not take a rank.
    soldier("foe", at + Vector2(10, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // The doubles keep their last text, so both are cleared or one row's speech would be read
        // in the next.
        near->said.clear();
        far->said.clear();
        player->proximity_say(c.rank, "Sulong!", 2.0);
        EXPECT_EQ(near->said, c.speaker && std::string(c.speaker) == "near" ? "Sulong!" : "");
        EXPECT_EQ(far->said, c.speaker && std::string(c.speaker) == "far" ? "Sulong!" : "");
    }
}

TEST_F(PoseTest, ASingleAllyIsNoSecondSpeaker) {
    start();
    SoldierDouble* only = soldier("ally", {100, 0});
    // Rank 2 must stay silent here and not fall back to the only ally.
    player->proximity_say(2, "Sulong!", 2.0);
    EXPECT_EQ(only->said, "");
}

TEST_F(PoseTest, TheFatalErrorToastAndTheTimedRegenerationBoost) {
    start();
    player->fatal_error();
    // The toast is expected as the newest child of the root, so nothing else may be added there in
    // between.
    engine::Node* toast = root()->get_children().back();
    ASSERT_TRUE(toast->is_class("ui/message"));
    EXPECT_EQ(toast->get_node("text")->get("text").to_string(), "FATAL ERROR ON PLAYER");

    const double health = g()->player_health;
    // Adds 0.5 to the usual 0.2 for one second: still 0.7 after 0.9 s, and back to 0.2 after 1.1
    // s.
    player->call("effect_boostRegen", 0.5, 1.0);
    EXPECT_DOUBLE_EQ(player->regen_amount, 0.7);
    step_seconds(0.9);
    EXPECT_DOUBLE_EQ(player->regen_amount, 0.7);
    step_seconds(0.2);
    EXPECT_DOUBLE_EQ(player->regen_amount, 0.2);
    // These three are called by name as well, and the health must afterwards equal the value read
    // before the boost.
    player->call("effect_heal", 30.0);
    player->call("regenerate");
    player->call("cripple");
    EXPECT_DOUBLE_EQ(g()->player_health, health);
}

TEST_F(PoseTest, TheBlockerGoesWithWhatItHoldsAtTheEndOfTheFrame) {
    start();
    auto* blocker = new PlayerBlocker();
    auto* wall = new engine::StaticBody2D();
    blocker->add_child(wall);
    player->get_parent()->add_child(blocker);
    // A handle, because the wall is freed during the test; it gives null once its node is gone.
    engine::Handle<engine::Node> held(wall);
    blocker->call("destroy");
    // Destruction is deferred: the blocker stays in the tree until the step, which then takes the
    // wall with it.
    EXPECT_TRUE(blocker->is_inside_tree());
    step();
    EXPECT_EQ(held.get(), nullptr);
}

}  // namespace
}  // namespace game::testing
