// The mission frame headless, on its fixture (a walk past one trigger of each kind) and on the
// three scenes that are a start kit alone: the ending's unlocks and saves, the trigger kinds, the
// exit latch between ending and failing, the beat waits, the hooks of placed nodes, and progress
// that cannot be saved.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/platform/files.h"
#include "engine/ui/label.h"
#include "game/script/mission_frame.h"
#include "game/tests/mission_frame.h"
#include "tests/game/scenes/mission_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Node;

constexpr const char* FIXTURE = "tests/mission_frame";
constexpr double EXIT_TIME = 1.0;  // s: an exit's leaving animation, with room to spare

// Builds an Array because `unlocked_levels` is one, so the two can be compared whole, order
// included.
Array keys(const std::vector<std::string>& names) {
    Array list;
    for (const std::string& name : names)
        list.push_back(name);
    return list;
}

class MissionFrameTest : public MissionTest {
protected:
    // Null when there is no stage or when the stage is another scene, such as one of the kit
    // scenes.
    MissionFrameFixture* fixture() { return dynamic_cast<MissionFrameFixture*>(stage); }

    /// The fixture on a profile that holds `held` after "training".
    MissionFrameFixture* open_fixture(const std::vector<std::string>& held = {}) {
        // The keys go in behind what the profile already holds and are written out at once, so
        // opening a fixture itself leaves a save file behind.
        open(FIXTURE, [&](G& g) {
            for (const std::string& key : held)
                g.unlocked_levels.push_back(key);
            g.save();
        });
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // method has one to return. After a failed open the caller gets null.
        EXPECT_NE(fixture(), nullptr);
        return fixture();
    }
    // Tells a save by the file's existence, so it means something only after `forget_save()`;
    // `open_fixture()` has already written the file once.
    bool saved_since_forgotten() const { return engine::files::exists(SAVE_FILE); }
    void forget_save() { engine::files::remove(SAVE_FILE); }
    // Gives an empty string when the stage or its label is missing, so a check that the text
    // differs passes then too; pair it with one that expects a text.
    std::string goal_text() {
        auto* text = stage ? stage->get_node_as<engine::Label>("goal/text") : nullptr;
        return text ? text->get_text() : "";
    }
};

// ---------------------------------------------------------------- endgame

struct EndgameCase {
    const char* as;                           // the row of the unlock table the ending plays
    std::vector<std::string> held;            // after "training", before the ending
    // Keys already held keep their place and new ones are appended. Holding "battle_of_manila_3",
    // the "first_shot" row adds only "granary" behind it, though the row itself names "granary"
    // first.
    std::vector<std::string> unlocked_after;  // after "training"
    // False both when the row opens nothing and when every key of it is already held: an ending
    // with nothing new must not write the file.
    bool saves;
};

TEST_F(MissionFrameTest, TheEndingUnlocksItsRowInOrderOnceSavingOnlyWhatIsNewAndLeaves) {
    const EndgameCase cases[] = {
        {"briefing", {}, {"awol", "first_shot"}, true},
        {"first_shot", {}, {"granary", "battle_of_manila_3"}, true},
        {"first_shot", {"battle_of_manila_3"}, {"battle_of_manila_3", "granary"}, true},
        {"first_shot", {"granary", "battle_of_manila_3"}, {"granary", "battle_of_manila_3"}, false},
        {"reassemble", {}, {"rabid_dog_2"}, true},
        {"granary", {}, {}, false},  // a mission that opens nothing
        {"", {}, {}, false},
    };
    for (const EndgameCase& c : cases) {
        SCOPED_TRACE(std::string(c.as) + " holding " + std::to_string(c.held.size()));
        MissionFrameFixture* root = open_fixture(c.held);
        root->unlocks_as = c.as;
        // Has to come after `open_fixture()`, which saves, and before the ending; otherwise the
        // file from the setup would pass for one written by the ending.
        forget_save();
        root->endgame();
        root->endgame();  // a second ending neither unlocks again nor starts another exit
        std::vector<std::string> expected = {"training"};
        expected.insert(expected.end(), c.unlocked_after.begin(), c.unlocked_after.end());
        EXPECT_EQ(g()->unlocked_levels, keys(expected));
        EXPECT_EQ(saved_since_forgotten(), c.saves);
        const int ticks = root->ticks;
        // The scene changes during these steps and takes the fixture with it, so nothing may be
        // read through `root` from here on.
        step_seconds(EXIT_TIME);
        EXPECT_EQ(current_scene(), "scenes/level_select");
        EXPECT_LE(ticks, 1);  // the looping track was stopped by the ending (one tick at most, its first)
        // Checked a second time because the way out must not add keys either.
        EXPECT_EQ(g()->unlocked_levels, keys(expected));
        // The level select would otherwise still be there when the next case opens its fixture.
        // Freeing is only queued, so a step has to follow.
        tree().get_current_scene()->queue_free();
        step();
    }
}

// ---------------------------------------------------------------- the latch

struct LatchCase {
    const char* name;
    std::vector<std::string> calls;  // in one frame
    // Set by the first call alone: `endgame` leads to the level select, `fail` to the training
    // ground.
    const char* lands_in;
    bool unlocks;
};

TEST_F(MissionFrameTest, TheFirstWayOutOfASceneWins) {
    const LatchCase cases[] = {
        {"ending, then failing", {"endgame", "fail"}, "scenes/level_select", true},
        {"failing, then ending", {"fail", "endgame"}, "scenes/training_ground", false},
        {"failing twice", {"fail", "fail"}, "scenes/training_ground", false},
    };
    for (const LatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        MissionFrameFixture* root = open_fixture();
        // This row opens "hoof_therapy", so whether that key is held afterwards shows if an ending
        // took effect.
        root->unlocks_as = "tutorial";
        // No step runs between the calls, so the second one arrives while the first exit is still
        // under way.
        for (const std::string& call : c.calls)
            root->callv(call, Array());
        step_seconds(EXIT_TIME);
        EXPECT_EQ(current_scene(), c.lands_in);
        EXPECT_EQ(g()->unlocked_levels.has("hoof_therapy"), c.unlocks);
        // All cases share one tree, so a pause left over from a way out would hold the next case
        // still.
        tree().set_pause(false);
        tree().get_current_scene()->queue_free();
        step();
    }
}

TEST_F(MissionFrameTest, ThePlayersDeathFailsTheFixture) {
    MissionFrameFixture* root = open_fixture();
    root->unlocks_as = "tutorial";
    // No step separates this from the ending below, so the failure must have claimed the exit by
    // the time the emit returns.
    player->emit_signal("player_died");
    root->endgame();  // too late: the failure leaves first
    step_seconds(EXIT_TIME);
    EXPECT_EQ(current_scene(), "scenes/training_ground");
    EXPECT_FALSE(g()->unlocked_levels.has("hoof_therapy"));
}

TEST_F(MissionFrameTest, ProgressThatCannotBeSavedIsToldAndTheMissionStillLeaves) {
    MissionFrameFixture* root = open_fixture();
    root->unlocks_as = "briefing";
    // Only after the fixture is open, because opening it saves. Clearing the lines next leaves
    // just what the ending prints to be counted.
    make_user_dir_read_only();
    clear_lines();
    root->endgame();
    step();
    EXPECT_EQ(g()->unlocked_levels, keys({"training", "awol", "first_shot"}));  // held for this run
    int told = 0;
    for (const std::string& line : lines())
        told += line == "The profile could not be saved." ? 1 : 0;
    // The "briefing" row brings two new keys, "awol" and "first_shot", and each has its own failed
    // save.
    EXPECT_EQ(told, 2);  // once for each new key
    EXPECT_NE(std::find(toasts().begin(), toasts().end(), "The profile could not be saved."), toasts().end());
    step_seconds(EXIT_TIME);
    EXPECT_EQ(current_scene(), "scenes/level_select");
}

// ---------------------------------------------------------------- triggers

struct TriggerCase {
    const char* name;
    const char* handler;
    const char* path;                  // the trigger, from the root
    std::vector<std::string> entries;  // "player" or a body's name, all in one frame
    bool primed;                       // the sign has been seen (the armed trigger works)
    std::vector<std::string> fired;
    // Whether the trigger still exists one step after the entries. A trigger can outlive its beat:
    // the counting one fires for "a" and "player" and still stands, and goes only when further
    // bodies enter.
    bool stays;
};

TEST_F(MissionFrameTest, EachTriggerKindFiresOnceForTheBodiesItTakes) {
    const TriggerCase cases[] = {
        {"guarded by a body", "_on_guarded_body_shape_entered", "area_triggers/guarded", {"a"}, false, {"guarded"}, false},
        {"guarded, two at once", "_on_guarded_body_shape_entered", "area_triggers/guarded", {"player", "a"}, false,
         {"guarded"}, false},
        {"player only, a body", "_on_player_only_body_shape_entered", "area_triggers/player_only", {"a"}, false, {},
         true},
        {"player only, a body then the player", "_on_player_only_body_shape_entered", "area_triggers/player_only",
         {"a", "player", "player"}, false, {"player_only"}, false},
        {"spent by a body before the player", "_on_spent_by_first_body_shape_entered", "area_triggers/spent_by_first",
         {"a", "player"}, false, {}, false},
        {"spent by the player", "_on_spent_by_first_body_shape_entered", "area_triggers/spent_by_first",
         {"player", "a"}, false, {"spent_by_first"}, false},
        {"any body", "_on_any_body_body_shape_entered", "any_body", {"a", "player"}, false, {"any_body"}, false},
        {"armed, not yet", "_on_armed_body_shape_entered", "area_triggers/armed", {"player", "a"}, false, {}, true},
        {"armed, primed", "_on_armed_body_shape_entered", "area_triggers/armed", {"a", "player"}, true, {"armed"},
         false},
        {"counting two, one body twice", "_on_counting_body_shape_entered", "area_triggers/counting",
         {"a", "a", "player"}, false, {"counting", "counting"}, true},
        {"counting two, a third body", "_on_counting_body_shape_entered", "area_triggers/counting",
         {"a", "player", "b", "c"}, false, {"counting", "counting"}, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        MissionFrameFixture* root = open_fixture();
        root->primed = c.primed;
        // A handle gives null once its node is freed, so it can be asked about the trigger after
        // the step, when a plain pointer might dangle.
        engine::Handle<Node> trigger(root->get_node_or_null(engine::NodePath(c.path)));
        ASSERT_NE(trigger.get(), nullptr);
        // One name is one body for the whole case, made at its first mention. The entries "a",
        // "a", "player" are therefore two bodies, and the counting trigger fires twice, not three
        // times.
        std::map<std::string, Node*> bodies = {{"player", player}};
        for (const std::string& who : c.entries) {
            if (!bodies.count(who))
                bodies[who] = body_at(-400);
            // Calls the handler directly, without physics. With all entries in one frame, a
            // trigger that has only queued its freeing can still be entered again, so its handler
            // has to refuse the second body itself.
            root->callv(c.handler, Array{int64_t(0), bodies[who], 0, 0});
        }
        // Lets queued frees happen; before this, a spent trigger could still be found.
        step();
        Array fired;
        for (const std::string& beat : c.fired)
            fired.push_back(beat);
        EXPECT_EQ(root->fired, fired);
        EXPECT_EQ(trigger.get() != nullptr, c.stays);
        stage->queue_free();
        step();
    }
}

TEST_F(MissionFrameTest, ANotifierFiresTheFirstTimeItComesIntoViewAndArmsTheArmedTrigger) {
    MissionFrameFixture* root = open_fixture();
    root->_on_sign_screen_entered();
    root->_on_sign_screen_entered();
    step();
    EXPECT_EQ(root->fired, Array{"sign"});
    // The same flag that the armed trigger's cases set by hand.
    EXPECT_TRUE(root->primed);
    EXPECT_EQ(root->get_node_or_null("visual_triggers/sign"), nullptr);
}

TEST_F(MissionFrameTest, WalkingThroughTheFixtureFiresItsTriggersAndEndsTheMission) {
    MissionFrameFixture* root = open_fixture();
    root->unlocks_as = "tutorial";
    land();
    hold("action_right");
    // At most 1800 steps, 30 s at 60 a second, so a walk that gets stuck fails the checks below
    // instead of hanging.
    for (int i = 0; i < 60 * 30 && !root->fired.has("end"); ++i)
        step();
    // The sign comes into view somewhere among the first posts; the armed post comes after it.
    std::vector<std::string> fired;
    for (const engine::Variant& beat : root->fired)
        fired.push_back(beat.to_string());
    // The beat's index in firing order. A missing beat gets `fired.size()`, later than any found
    // one, so a comparison with it on the right still holds; the count of eight below is what
    // catches the loss.
    const auto at = [&](const std::string& beat) { return std::find(fired.begin(), fired.end(), beat) - fired.begin(); };
    EXPECT_EQ(fired.size(), 8u) << root->fired.size();
    EXPECT_LT(at("guarded"), at("player_only"));
    EXPECT_LT(at("player_only"), at("spent_by_first"));
    EXPECT_LT(at("spent_by_first"), at("any_body"));
    EXPECT_LT(at("any_body"), at("counting"));  // the player alone is counted
    EXPECT_LT(at("sign"), at("armed"));
    EXPECT_EQ(fired.back(), "end");
    // Read before the loop below, in which the scene may change and take `root` along.
    EXPECT_EQ(root->counted, 1);
    for (int i = 0; i < 60 * 5 && current_scene() == FIXTURE; ++i)
        step();
    EXPECT_EQ(current_scene(), "scenes/level_select");
    EXPECT_EQ(g()->unlocked_levels, keys({"training", "hoof_therapy"}));
}

// ---------------------------------------------------------------- waits

TEST_F(MissionFrameTest, ABeatsWaitStandsStillWhileThePauseLastsAndIsDroppedWithTheScene) {
    MissionFrameFixture* root = open_fixture();
    root->_on_guarded_body_shape_entered(0, player, 0, 0);
    step();
    tree().set_pause(true);
    // Longer than the 0.6 s granted after the resume, so a wait that ran on during the pause would
    // already have set the text.
    step_seconds(1.0);
    EXPECT_NE(goal_text(), "Passed: guarded, after a wait");
    tree().set_pause(false);
    step_seconds(0.6);
    EXPECT_EQ(goal_text(), "Passed: guarded, after a wait");

    open_fixture();
    // Goes through `fixture()` because `root` belongs to the scene opened before.
    fixture()->_on_guarded_body_shape_entered(0, player, 0, 0);
    fixture()->fail();
    step_seconds(EXIT_TIME);  // the fixture is gone before its beat wakes: nothing is resumed
    EXPECT_EQ(current_scene(), "scenes/training_ground");
}

// ---------------------------------------------------------------- start kits

struct KitCase {
    const char* scene;
    int gold_before;
    // A kit with gold replaces the saved sum: from 500 the result is 24, not 524. A kit without
    // gold leaves it alone, so 500 stays 500.
    int gold_after;
    std::vector<std::pair<std::string, int>> items;
};

TEST_F(MissionFrameTest, AKitSceneGivesItsKitOverTheSavedGold) {
    const KitCase cases[] = {
        {"scenes/el_deposito", 0, 24, {{"ammo_light", 24}}},
        {"scenes/el_deposito", 500, 24, {{"ammo_light", 24}}},
        {"scenes/not_our_fight", 0, 24, {{"ammo_light", 24}, {"ammo_heavy", 24}}},
        {"scenes/not_our_fight", 500, 24, {{"ammo_light", 24}, {"ammo_heavy", 24}}},
        {"scenes/old_the_old_man", 0, 0, {{"seed_rice", 80}}},
        {"scenes/old_the_old_man", 500, 500, {{"seed_rice", 80}}},
    };
    for (const KitCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " from " + std::to_string(c.gold_before));
        // The gold has to be in the profile before the scene gives its kit, or there would be
        // nothing for the kit to override.
        open(c.scene, [&](G& g) {
            g.gold = c.gold_before;
            g.save();
        });
        ASSERT_NE(player, nullptr);
        step();
        EXPECT_EQ(g()->gold, c.gold_after);
        // An item the player lacks reads as 0 and fails as a wrong quantity. Items beyond the
        // listed ones are not looked at.
        for (const auto& [item, quantity] : c.items)
            EXPECT_EQ(player->inventory.get(item, 0), quantity) << item;
        stage->queue_free();
        step();
    }
}

TEST_F(MissionFrameTest, AKitSceneEndsAtItsWayOutWithoutUnlocking) {
    open("scenes/el_deposito");
    stage->call("_on_way_out_touchdown");
    step_seconds(EXIT_TIME);
    EXPECT_EQ(current_scene(), "scenes/level_select");
    EXPECT_EQ(g()->unlocked_levels, Array{"training"});
}

// ---------------------------------------------------------------- hooks of placed nodes

class StationRoot : public engine::Node2D {
    GCLASS(StationRoot, engine::Node2D)
public:
    int entered = 0;
    void entered_station() { ++entered; }
    // The hook is looked up by name, so the method has to be bound to be found.
    static void bind(engine::Binder<StationRoot>& b) { BIND_METHOD(b, entered_station); }
};

TEST_F(MissionFrameTest, AHookIsCalledWhereOfferedAndARequiredOneMissingIsAnErrorOfTheScene) {
    auto* station = add(new StationRoot());
    EXPECT_TRUE(call_mission_hook(station, "entered_station", {}, true));
    EXPECT_EQ(station->entered, 1);
    auto* plain = add(new engine::Node2D());
    // The error is expected to name the node, so it needs a known name.
    plain->set_name("rails");
    clear_lines();
    // The last argument says whether the hook is required. A missing optional hook returns false
    // and prints nothing; a missing required one also returns false but prints one line.
    EXPECT_FALSE(call_mission_hook(plain, "chunk_triggered", {}, false));
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(call_mission_hook(plain, "entered_station", {}, true));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find("\"rails\" offers no \"entered_station\""), std::string::npos) << lines()[0];
    // A null node counts as a hook not called, even when it is required; only the result is
    // checked here, not what is printed.
    EXPECT_FALSE(call_mission_hook(nullptr, "spawn_relocate", {}, true));
}

}  // namespace
}  // namespace game::testing
