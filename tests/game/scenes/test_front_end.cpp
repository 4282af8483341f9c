// The front end headless: the start-up chain (boot, early-access card, disclaimer, agreement,
// loading screens with their warm-up and tips) and the main menu with its side screens (restart
// asked first, screens not built yet, the full unlock of the about screen, the patch notes'
// scramble and typing, the roadmap's lines).

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_2d.h"
#include "engine/render/line_2d.h"
#include "engine/scene/timer.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/range.h"
#include "game/scenes/early_access.h"
#include "game/scenes/eula.h"
#include "game/scenes/main_menu.h"
#include "game/scenes/notes.h"
#include "game/script/level_unlocks.h"
#include "game/script/roadmap_nodegd.h"
#include "game/ui/loading_main.h"
#include "tests/game/scenes/mission_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Node;
using engine::Vector2;

// Compared whole, both with printed lines and with toasts, so it has to match the game's wording
// down to the full stop.
constexpr const char* NOT_SAVED = "The profile could not be saved.";

// The helpers look under `stage`, which stays the scene the test opened. Once that scene has given
// way to another, the new one is reached through tree().get_current_scene().
class FrontEndTest : public MissionTest {
protected:
    /// The scene `name` with `change` applied to its root before it enters the tree.
    template <class T, class F>
    T* open_changed(const std::string& name, F&& change) {
        // Unlike open(), a later call here does not put the profile back to its defaults: what an
        // earlier round left in it stays.
        if (!g()) {
            EXPECT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        }
        auto* made = dynamic_cast<T*>(engine::instantiate_scene(name));
        // Null for a scene that cannot be made and also for one whose root is not a `T`. EXPECT
        // does not end the test, hence the return before the pointer is used.
        EXPECT_NE(made, nullptr) << name;
        if (!made)
            return nullptr;
        // Has to come before add_child and the first frame below, since a scene may read its
        // fields as it starts.
        change(*made);
        stage = made;
        root()->add_child(made);
        tree().set_current_scene(made);
        step();
        return made;
    }
    // "" stands for an empty label and for a missing one alike; a comparison with real words also
    // proves that the label exists.
    std::string text_of(const std::string& path) {
        auto* label = stage->get_node_as<engine::Label>(path);
        return label ? label->get_text() : "";
    }
    // Reads the node's own `visible` property. A node that is not there counts as not shown.
    bool shown(const std::string& path) {
        Node* node = stage->get_node_or_null(engine::NodePath(path));
        return node && node->get("visible").as_bool();
    }
    bool toasted(const std::string& words) {
        // Kept in one vector so that begin() and end() belong to the same sequence.
        const std::vector<std::string> all = toasts();
        return std::find(all.begin(), all.end(), words) != all.end();
    }
    // Counts whole equal lines, so a message told twice gives 2 and fails a test that wants it
    // told once.
    int times_printed(const std::string& line) { return int(std::count(lines().begin(), lines().end(), line)); }
    /// Steps until the scene changes (at most `seconds`); the time it took.
    double until_scene_changes(double seconds) {
        // Scenes are told apart by file path; a fresh instance of the same scene does not count as
        // a change.
        const std::string from = current_scene();
        int frames = 0;
        // Without a change the loop ends at the limit: 5.0 s makes 300 frames and returns 5.0,
        // which then misses the time the caller expects.
        while (current_scene() == from && frames < int(seconds * 60)) {
            step();
            ++frames;
        }
        return frames / 60.0;
    }
};

// ---------------------------------------------------------------- the start-up chain

TEST_F(FrontEndTest, TheStartSceneLeavesForTheEarlyAccessCardAfterTwoSeconds) {
    open("scenes/boot");
    // Just short of the two seconds. With the 0.8 s below it makes 2.7 s, enough for the wait and
    // a leaving animation of about 0.6 s.
    step_seconds(1.9);
    EXPECT_EQ(current_scene(), "scenes/boot");
    step_seconds(0.8);  // and the exit's leaving animation
    EXPECT_EQ(current_scene(), "scenes/early_access");
}

TEST_F(FrontEndTest, PlayOnTheCardOpensItsSceneAtOnceAndLeavesNoWaitBehind) {
    open("scenes/early_access");
    // Inside the eight-second wait, so the card's own timer is still running when play is pressed.
    step_seconds(7.0);
    stage->call("_on_play_pressed");
    step();
    EXPECT_EQ(current_scene(), "scenes/disclaimer");
    // The instance is kept, not its path: if the old wait still fired, it would open the
    // disclaimer again, with the same path but as another node.
    Node* disclaimer = tree().get_current_scene();
    step_seconds(3.0);  // past the card's eight seconds
    EXPECT_EQ(tree().get_current_scene(), disclaimer);
}

TEST_F(FrontEndTest, PlayWithoutItsSceneSaysSoAndTheCardStillLeavesAfterEightSeconds) {
    open_changed<EarlyAccess>("scenes/early_access", [](EarlyAccess& card) { card.play_scene = ""; });
    // Drops what the start printed, so that the line checked below comes from the press.
    clear_lines();
    stage->call("_on_play_pressed");
    step();
    EXPECT_TRUE(printed("Play scene not set!"));
    EXPECT_EQ(current_scene(), "scenes/early_access");
    // The card has already run two frames here, one in open_changed and one after the press; the
    // tolerance of 0.1 s, six frames, covers them.
    EXPECT_NEAR(until_scene_changes(10.0), 8.6, 0.1);  // eight seconds, then the leaving animation
    EXPECT_EQ(current_scene(), "scenes/disclaimer");
}

struct ContinueCase {
    bool phone;
    bool accepted;
    const char* leads_to;
};

TEST_F(FrontEndTest, TheDisclaimerLeadsToTheAgreementOnlyOnAPhoneThatHasNotAccepted) {
    const ContinueCase cases[] = {
        {false, false, "scenes/loading_main"},
        {false, true, "scenes/loading_main"},
        {true, false, "scenes/eula"},
        {true, true, "scenes/loading_main"},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(std::string(c.phone ? "phone" : "desktop") + (c.accepted ? ", accepted" : ""));
        open("scenes/disclaimer", [&](G& g) { g.terms_accepted = c.accepted; });
        // Set after the scene has started, so it takes effect only if the handler reads it at the
        // press.
        g()->is_mobile = c.phone;
        stage->call("_on_button_pressed");
        step_seconds(0.8);
        EXPECT_EQ(current_scene(), c.leads_to);
        // open() adds a scene without removing the one before. The disclaimer has already given
        // way, so the scene to free is the current one, not `stage`; the step lets the queued
        // deletion happen.
        tree().get_current_scene()->queue_free();
        step();
    }
}

TEST_F(FrontEndTest, ThePhonesHeaderReadsMobileAccess) {
    // Set ahead of open(), which loads the project, so the services and the scene both start on a
    // phone.
    engine::app_options().mobile = true;
    open("scenes/disclaimer");
    EXPECT_EQ(text_of("early_access/early_access"), "MOBILE ACCESS");
}

// `from` and `page` are page indices from 0 to 7, and `bar` is the percentage expected at the end:
// page * 100 / 7. Page 1 gives about 14.3 and page 7 gives 100; dividing by the eight pages would
// never fill the bar.
struct ScrollCase {
    const char* name;
    int from;
    std::vector<std::string> presses;
    int page;
    double bar;
};

TEST_F(FrontEndTest, TheAgreementScrollsAPageAtATimeWithinItsEightAndTheBarFollows) {
    const ScrollCase cases[] = {
        {"up on the first page", 0, {"up"}, 0, 0.0},
        {"down once", 0, {"down"}, 1, 100.0 / 7},
        {"down on the last page", 7, {"down"}, 7, 100.0},
        {"down twice, up once", 0, {"down", "down", "up"}, 1, 100.0 / 7},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Eula* reader = open_changed<Eula>("scenes/eula", [&](Eula& e) { e.current_index = c.from; });
        auto* bar = reader->get_node_as<engine::Range>("canvas/progress");
        // 50 is none of the expected end values (0, 14.3, 100), so the check halfway can tell a
        // moving bar from one already there.
        bar->set_value(50);  // every scroll animates, also one that stays
        // The presses follow each other without a frame between them, so each scroll must count
        // from the page the last one set, not from where the animation stands: down, down, up goes
        // 0, 1, 2, 1.
        for (const std::string& press : c.presses)
            reader->scroll(press);
        EXPECT_EQ(reader->current_index, c.page);
        // Checked before any frame has run: the camera jumps to the page within the call, and the
        // bar alone takes time.
        EXPECT_EQ(reader->get_node_as<engine::Camera2D>("cam")->position.y, Eula::PAGES[c.page]);
        step_seconds(0.15);
        EXPECT_NE(bar->get_value(), c.bar);  // on its way
        // 0.35 s after the last press the bar must have arrived exactly, not merely be near.
        step_seconds(0.2);
        EXPECT_NEAR(bar->get_value(), c.bar, 1e-6);
        stage->queue_free();
        step();
    }
}

TEST_F(FrontEndTest, DecliningTheAgreementSavesNothingAndQuits) {
    open("scenes/eula");
    // Removes whatever the start may have saved, so a file found below could come only from
    // declining.
    engine::files::remove(SAVE_FILE);
    stage->call("_on_exit_pressed");
    EXPECT_TRUE(tree().is_quitting());
    EXPECT_FALSE(engine::files::exists(SAVE_FILE));
    EXPECT_FALSE(g()->terms_accepted);
}

TEST_F(FrontEndTest, AcceptingSavesTheAgreementAndLeaves) {
    open("scenes/eula");
    stage->call("_on_accept_pressed");
    EXPECT_TRUE(g()->terms_accepted);
    // Read before any frame runs, so the save must happen within the call. The search is on the
    // raw text: no space may follow the colon.
    EXPECT_NE(read_user_file(SAVE_FILE).find("\"terms_accepted\":true"), std::string::npos);
    step_seconds(0.8);
    EXPECT_EQ(current_scene(), "scenes/loading_main");
}

TEST_F(FrontEndTest, AnAgreementThatCannotBeSavedIsToldAndTheGameGoesOn) {
    open("scenes/eula");
    // Made read-only after the scene has started, so that the save on accepting is the one that
    // fails.
    make_user_dir_read_only();
    clear_lines();
    stage->call("_on_accept_pressed");
    EXPECT_EQ(times_printed(NOT_SAVED), 1);
    EXPECT_TRUE(toasted(NOT_SAVED));
    // The failed save must not hold the player back: the screen leaves in the same time as after a
    // good one.
    step_seconds(0.8);
    EXPECT_EQ(current_scene(), "scenes/loading_main");
}

// ---------------------------------------------------------------- loading screens

TEST_F(FrontEndTest, TheWarmUpInstancesItsScenesEvenlyOverFourSecondsFarOutOfSight) {
    // With n scenes the i-th, counted from 1, is due at 0.5 + 4 * i / n seconds: for two, 0.5 + 2
    // = 2.5 and 0.5 + 4 = 4.5. The last is due at 4.5 whatever n is, and an empty list adds
    // nothing.
    const std::pair<int, std::vector<double>> cases[] = {
        {0, {}},
        {1, {4.5}},
        {2, {2.5, 4.5}},
        {4, {1.5, 2.5, 3.5, 4.5}},
    };
    for (const auto& [count, times] : cases) {
        SCOPED_TRACE(count);
        Loading* screen = open_changed<Loading>("scenes/loading", [&](Loading& l) {
            l.anim_speed = 0.1;  // the screen stays for the whole warm-up
            l.load_scenes.clear();
            for (int i = 0; i < count; ++i)
                l.load_scenes.push_back("elements/pin");  // a map pin: inert, placed
        });
        // The screen's own children; whatever is added later comes after them, from index `own`
        // on.
        const size_t own = screen->get_child_count();
        std::vector<double> seen;
        // Six seconds reach past the last scene at 4.5 s, yet end well before the screen leaves:
        // its 1.5 s animation takes 15 s at speed 0.1.
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            step();
            // A loop rather than a single test, so that scenes added in the same frame each get
            // their own entry.
            while (screen->get_child_count() - own > seen.size())
                seen.push_back(frame / 60.0);
        }
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(seen.size(), times.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(seen[i], times[i], 0.05) << i;
        for (int64_t i = int64_t(own); i < screen->get_child_count(); ++i)
            EXPECT_EQ(dynamic_cast<engine::Node2D*>(screen->get_child(i))->get_global_position(), Vector2(60000, 60000));
        stage->queue_free();
        step();
    }
}

TEST_F(FrontEndTest, ALoadingScreenLeavesWhenItsAnimationEndsTwiceItsLengthAtHalfSpeed) {
    open("scenes/loading");
    EXPECT_NEAR(until_scene_changes(5.0), 3.6, 0.1);  // 1.5 s at 0.5, then the exit's animation
    EXPECT_EQ(current_scene(), "scenes/main_menu");
}

TEST_F(FrontEndTest, TheMainLoadingScreenFindsNoPluginOnADesktopAndShowsItsFirstTipSoon) {
    // Cleared before opening, since the plugin line is printed while the screen starts.
    clear_lines();
    open("scenes/loading_main");
    EXPECT_TRUE(printed("Plugin not found."));
    EXPECT_EQ(text_of("canvas/loading"), "Loading...");
    double first_tip = 0;
    // The 90 frames, 1.5 s, reach beyond the latest time allowed, so a tip that never comes leaves
    // 1.5 in `first_tip` and fails the upper bound.
    for (int frame = 1; frame <= 90 && text_of("canvas/loading") == "Loading..."; ++frame) {
        step();
        first_tip = frame / 60.0;
    }
    EXPECT_GE(first_tip, 0.5 - 1e-9);
    EXPECT_LE(first_tip, 1.0 + 1.0 / 60);
    // The wait chosen for the second tip. It is checked against a range because it is not a fixed
    // value.
    const double next = stage->get_node_as<engine::Timer>("text_change")->get_wait_time();
    EXPECT_GE(next, 1.0);
    EXPECT_LE(next, 3.0);
}

TEST_F(FrontEndTest, TipsNeverRepeatBackToBackWhileThereIsAnother) {
    // No tip, a single one that can only repeat, two that must strictly alternate, and five that
    // leave a real choice.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"Sharpening the bolos..."}, {"a...", "b..."}, {"a...", "b...", "c...", "d...", "e..."}};
    for (const std::vector<std::string>& tips : cases) {
        SCOPED_TRACE(tips.size());
        LoadingMain* screen = open_changed<LoadingMain>("scenes/loading_main", [&](LoadingMain& l) {
            l.anim_speed = 0.01;
            l.loading_texts.clear();
            for (const std::string& tip : tips)
                l.loading_texts.push_back(tip);
        });
        auto* timer = screen->get_node_as<engine::Timer>("text_change");
        std::vector<std::string> shown_tips;
        for (int i = 0; i < 40; ++i) {
            // Calling the handler directly gives 40 changes without waiting one to three seconds
            // for each.
            screen->_on_text_change_timeout();
            shown_tips.push_back(text_of("canvas/loading"));
        }
        if (tips.empty()) {
            EXPECT_EQ(shown_tips.back(), "Loading...");
            step_seconds(1.1);  // the first wait ran out: the timer stays stopped
            // Forty calls with an empty list have not started the timer again; with tips, each
            // change sets the next wait, so there it must still be running.
            EXPECT_TRUE(timer->is_stopped());
        } else {
            for (size_t i = 0; i < shown_tips.size(); ++i) {
                EXPECT_NE(std::find(tips.begin(), tips.end(), shown_tips[i]), tips.end());
                if (tips.size() > 1 && i > 0) {
                    EXPECT_NE(shown_tips[i], shown_tips[i - 1]) << i;
                }
            }
            EXPECT_FALSE(timer->is_stopped());
        }
        stage->queue_free();
        step();
    }
}

// ---------------------------------------------------------------- the main menu

TEST_F(FrontEndTest, RestartAsksFirstOnlyTheConfirmResetsTheProfile) {
    for (const char* answer : {"none", "_on_close_restart_pressed", "_on_confirm_restart_pressed"}) {
        SCOPED_TRACE(answer);
        // Both values differ from the defaults (gold 0, gore on), so a reset shows in each. open()
        // restores the defaults first, which gives every round the same start.
        open("scenes/main_menu", [](G& g) {
            g.gold = 300;
            g.gore = false;
            g.save();
        });
        step();
        EXPECT_FALSE(stage->get_node_as<engine::BaseButton>("canvas/gore")->is_pressed());
        // The file just saved is removed, so that finding one later proves that the answer itself
        // saved.
        engine::files::remove(SAVE_FILE);
        stage->call("_on_restart_pressed");
        EXPECT_TRUE(shown("canvas/confirm_restart"));
        EXPECT_EQ(g()->gold, 300);
        EXPECT_FALSE(engine::files::exists(SAVE_FILE));
        const bool confirmed = std::string(answer) == "_on_confirm_restart_pressed";
        if (std::string(answer) != "none") {
            stage->call(answer);
            EXPECT_FALSE(shown("canvas/confirm_restart"));
        }
        EXPECT_EQ(g()->gold, confirmed ? 0 : 300);
        // `confirmed` serves as the expected value too: gore was switched off above and its
        // default is on, so it is on exactly when the reset took place.
        EXPECT_EQ(g()->gore, confirmed);
        EXPECT_EQ(stage->get_node_as<engine::BaseButton>("canvas/gore")->is_pressed(), confirmed);
        // Never changed from its default, so it stays pressed with or without the reset.
        EXPECT_TRUE(stage->get_node_as<engine::BaseButton>("canvas/particles")->is_pressed());
        EXPECT_EQ(engine::files::exists(SAVE_FILE), confirmed);
        stage->queue_free();
        step();
    }
}

TEST_F(FrontEndTest, TheTogglesSaveTheSettingAndAFailedSaveIsTold) {
    open("scenes/main_menu");
    step();
    // Changing the button's state must be enough to change the profile and save it; no handler is
    // called by name.
    stage->get_node_as<engine::BaseButton>("canvas/gore")->set_pressed(false);
    EXPECT_FALSE(g()->gore);
    EXPECT_NE(read_user_file(SAVE_FILE).find("\"gore\":false"), std::string::npos);
    make_user_dir_read_only();
    clear_lines();
    stage->get_node_as<engine::BaseButton>("canvas/particles")->set_pressed(false);
    // The setting holds for the running game even though it could not be written.
    EXPECT_FALSE(g()->particles);
    EXPECT_EQ(times_printed(NOT_SAVED), 1);
}

TEST_F(FrontEndTest, ScreensNotBuiltYetAreAnnouncedAndTheMenuStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"_on_loadout_pressed", "Loadout is not there yet."},
        {"_on_tao_ibon_pressed", "The coin-flip game is not there yet."},
        {"_on_coin_pressed", "The coin-flip game is not there yet."},
    };
    // One menu serves all the cases: no handler may leave it, so `stage` stays usable throughout
    // the loop.
    open("scenes/main_menu");
    for (const auto& [handler, words] : cases) {
        SCOPED_TRACE(handler);
        stage->call(handler);
        step();
        EXPECT_EQ(current_scene(), "scenes/main_menu");
        EXPECT_TRUE(toasted(words));
    }
}

TEST_F(FrontEndTest, PlayLeadsToTheLevelSelectAndTheSideScreensLeadHome) {
    const std::pair<const char*, const char*> cases[] = {
        {"_on_play_pressed", "scenes/level_select"},
        {"_on_mid_panel_pressed", "scenes/roadmap"},
        {"_on_about_pressed", "scenes/about"},
    };
    for (const auto& [handler, scene] : cases) {
        SCOPED_TRACE(handler);
        open("scenes/main_menu");
        stage->call(handler);
        // One frame is enough here: these changes run no leaving animation, unlike those of the
        // start-up chain.
        step();
        EXPECT_EQ(current_scene(), scene);
        tree().get_current_scene()->call("_on_home_pressed");
        step();
        EXPECT_EQ(current_scene(), "scenes/main_menu");
        // The menu reached by going home is a new instance, not `stage`; it is freed so that the
        // next round starts with one menu.
        tree().get_current_scene()->queue_free();
        step();
    }
}

TEST_F(FrontEndTest, OnADesktopNoAchievementControlRemainsOnAPhoneTheyStay) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        // Set before the scene starts, because the menu settles which controls it keeps as it
        // starts.
        open("scenes/main_menu", [&](G& g) { g.is_mobile = phone; });
        step();
        // The controls must be gone from the tree on a desktop, not just hidden.
        EXPECT_EQ(stage->get_node_or_null("ui/achv") != nullptr, phone);
        EXPECT_EQ(stage->get_node_or_null("ui/achievements") != nullptr, phone);
        EXPECT_EQ(text_of("ui/early_access"), phone ? "MOBILE ACCESS" : "EARLY ACCESS");
        stage->queue_free();
        step();
    }
}

TEST_F(FrontEndTest, TheQuitDialogAsksBeforeTheGameEnds) {
    open("scenes/main_menu");
    stage->call("_on_exit_pressed");
    EXPECT_TRUE(shown("ui/quit"));
    // Asking alone must not end the game, unlike declining the agreement, which quits at once.
    // After closing, the dialog can be asked for again.
    EXPECT_FALSE(tree().is_quitting());
    stage->call("_on_close_quit_pressed");
    EXPECT_FALSE(shown("ui/quit"));
    stage->call("_on_exit_pressed");
    stage->call("_on_quit_pressed");
    EXPECT_TRUE(tree().is_quitting());
}

TEST_F(FrontEndTest, TheCoverFadesInOverSixTenthsOfASecondAndASecondFadeIsAtOnceOpaque) {
    auto* menu = dynamic_cast<MainMenu*>(open("scenes/main_menu"));
    menu->fade();
    step_seconds(0.3);
    const double half = menu->get_node_as<engine::CanvasItem>("ui/cover")->modulate.a;
    // Half of 0.6 s gives 0.5. One frame moves the cover by 1/36, about 0.028, so the tolerance
    // allows for one frame more or less.
    EXPECT_NEAR(half, 0.5, 0.04);
    step_seconds(0.35);
    EXPECT_EQ(menu->get_node_as<engine::CanvasItem>("ui/cover")->modulate.a, 1.0);
    EXPECT_FALSE(menu->fading);
    // Cleared by hand: the cover is still opaque from the first fade, and the check after the
    // second would otherwise prove nothing.
    menu->get_node_as<engine::CanvasItem>("ui/cover")->modulate.a = 0.0;
    menu->fade();
    step();
    EXPECT_EQ(menu->get_node_as<engine::CanvasItem>("ui/cover")->modulate.a, 1.0);
}

// ---------------------------------------------------------------- the about screen

TEST_F(FrontEndTest, UnlockAllOpensTheFullUnlockInItsOrderKeepingWhatIsHeld) {
    open("scenes/about", [](G& g) {
        g.unlocked_levels = Array{"training", "hoof_therapy", "fort"};
        g.save();
    });
    stage->call("_on_unlock_all_pressed");
    // Held levels keep their places at the front; the full unlock's keys follow in its order,
    // skipping those already held, so no key appears twice.
    Array expected = {"training", "hoof_therapy", "fort"};
    for (const std::string& key : level_unlocks::full_unlock())
        if (!expected.has(key))
            expected.push_back(key);
    EXPECT_EQ(g()->unlocked_levels, expected);
    // `expected` is built from the same list as the game's result, so these two names pin down its
    // content: index 3 is the first key added after the three held.
    EXPECT_EQ(expected[3].to_string(), "awol");
    EXPECT_EQ(expected.back().to_string(), "pugad_lawin");
}

// ---------------------------------------------------------------- patch notes

TEST_F(FrontEndTest, AScrambleMovesDigitsTowardTheirNewValueAndSettlesByTickFour) {
    // The last digit moves by one each tick: 2 at tick 0, 3 at tick 1, 7 at tick 5, still short of
    // the 9. The table has six entries, so SCRAMBLE_TICKS must not exceed six without a longer
    // one.
    const std::vector<std::string> version = {"1.2", "1.3", "1.4", "1.5", "1.6", "1.7"};
    for (int tick = 0; tick < Notes::SCRAMBLE_TICKS; ++tick)
        EXPECT_EQ(Notes::scramble_step("1.2", "1.9", tick), version[size_t(tick)]) << tick;
    for (int tick = 0; tick < Notes::SCRAMBLE_TICKS; ++tick) {
        const std::string shown_text = Notes::scramble_step("xx qqq", "- rifle", tick);
        // The new text's seven characters are there from tick 0, though the old text has six.
        // Checked with ASSERT because substr(2) below needs them.
        ASSERT_EQ(shown_text.size(), 7u);
        EXPECT_EQ(shown_text.substr(0, 2), "- ") << tick;
        if (tick >= 4) {
            EXPECT_EQ(shown_text, "- rifle");
        }
        // This runs for the settled text as well, so CHARS must contain the letters of "rifle".
        for (char c : shown_text.substr(2))
            EXPECT_TRUE(std::string(Notes::CHARS).find(c) != std::string::npos) << tick << ": " << shown_text;
    }
    // The new text's lines and their lengths, whatever the old text had.
    EXPECT_EQ(Notes::scramble_step("a\nb\nc", "xy", 5), "xy");
    EXPECT_EQ(Notes::scramble_step("p", "p\nqq", 4), "p\nqq");
    EXPECT_EQ(Notes::scramble_step("", "", 0), "");
}

class NotesTest : public FrontEndTest {
protected:
    // Gives the screen releases 0.1, 0.2 and so on, oldest first, with no `visible` key, which
    // must count as visible. The dates have a fixed leading zero, so use at most nine releases.
    Notes* panel(int releases, const std::string& mode) {
        return open_changed<Notes>("scenes/notes", [&](Notes& n) {
            Array patches;
            for (int i = 0; i < releases; ++i) {
                engine::Dictionary entry;
                entry["version"] = "0." + std::to_string(i + 1);
                entry["date"] = "2026-12-0" + std::to_string(i + 1);
                entry["notes"] = "Release " + std::to_string(i + 1) + "\n- item";
                patches.push_back(entry);
            }
            // The hidden release stands last, where the newest belongs: a screen that simply took
            // the last entry would show 9.9.
            engine::Dictionary hidden;
            hidden["visible"] = false;
            hidden["version"] = "9.9";
            patches.push_back(hidden);
            n.patches = patches;
            n.type_mode = mode;
        });
    }
};

TEST_F(NotesTest, TheNewestReleaseShowsFirstAndTheArrowsStepThroughTheVisibleOnes) {
    Notes* notes = panel(3, "gibberish");
    step_seconds(0.4);
    EXPECT_EQ(text_of("version"), "0.3");
    EXPECT_FALSE(shown("right"));
    EXPECT_TRUE(shown("left"));
    // Two presses without a frame between them, so the second arrives while the first display is
    // still beginning: index 2 goes to 1, then to 0.
    notes->_on_left_pressed();
    notes->_on_left_pressed();
    step_seconds(0.4);
    EXPECT_EQ(text_of("version"), "0.1");
    EXPECT_EQ(text_of("notes"), "Release 1\n- item");
    EXPECT_FALSE(shown("left"));
    EXPECT_TRUE(shown("right"));
    notes->_on_left_pressed();  // nothing older
    EXPECT_EQ(notes->current_index, 0);

    stage->queue_free();
    step();
    // With a single visible release there is nothing to step to on either side, hidden entry
    // included.
    panel(1, "gibberish");
    step_seconds(0.4);
    EXPECT_EQ(text_of("version"), "0.1");
    EXPECT_FALSE(shown("left"));
    EXPECT_FALSE(shown("right"));
}

TEST_F(NotesTest, ANewerDisplayStopsTheScrambleUnderWay) {
    Notes* notes = panel(3, "gibberish");
    step_seconds(0.4);
    notes->show_patch(0);
    // Short enough to leave the scramble toward 0.1 unfinished. If it kept running, its later
    // ticks would write over the text of 0.2.
    step_seconds(0.1);
    notes->show_patch(1);
    step_seconds(0.4);
    EXPECT_EQ(text_of("version"), "0.2");
    EXPECT_EQ(text_of("date"), "2026-12-02");
    EXPECT_EQ(text_of("notes"), "Release 2\n- item");
}

TEST_F(NotesTest, TheNewestIsTypedOutAgainFromEmptyEachTimeItIsShown) {
    Notes* notes = panel(2, "typing");
    // One frame has already run in open_changed, and no character may have been typed by then.
    EXPECT_EQ(text_of("version"), "");
    for (int frame = 0; frame < 10 && text_of("version").empty(); ++frame)
        step();
    EXPECT_EQ(text_of("version"), "0");  // one character at a time
    step_seconds(1.0);
    EXPECT_EQ(text_of("notes"), "Release 2\n- item");
    notes->_on_left_pressed();
    step_seconds(0.4);
    EXPECT_EQ(text_of("version"), "0.1");
    notes->_on_right_pressed();
    // No frame has run since the press: the old text must be emptied within the call, before
    // typing starts.
    EXPECT_EQ(text_of("version"), "");
    step_seconds(0.2);
    EXPECT_EQ(text_of("version"), "0.2");
}

// ---------------------------------------------------------------- roadmap

TEST_F(FrontEndTest, ARoadmapStepDrawsEveryLineWhoseTargetExistsAndHidesTheOthers) {
    open("scenes/roadmap");
    auto* steps = stage->get_node_as<engine::Control>("canvas/steps");
    // A step with two lines of its own, taken from a second copy of the screen.
    std::unique_ptr<Node> copy(engine::instantiate_scene("scenes/roadmap"));
    auto* a = dynamic_cast<RoadmapNode*>(copy->get_node_or_null("canvas/steps/camp"));
    ASSERT_NE(a, nullptr);
    // The copy owns its children and deletes them at the end of the test, so the step must be
    // taken out before it can live in the open screen.
    a->get_parent()->remove_child(a);
    // The open screen has a "camp" of its own among these steps; another name keeps the two apart.
    a->set_name("probe");
    a->line1 = false;  // clear: its line still follows, as another is set
    // "now" is a step on the screen, used again below to find the line's end, while "gone" names
    // none. Both are set before the node enters the tree.
    a->connectTo1 = "now";
    a->line2 = true;
    a->connectTo2 = "gone";
    add(a, steps);
    step();
    auto* line1 = a->get_node_as<engine::Line2D>("line1");
    auto* line2 = a->get_node_as<engine::Line2D>("line2");
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    EXPECT_TRUE(line1->visible);
    ASSERT_EQ(line1->points.size(), 2u);
    // Both ends lie the same distance in from the top left corner of their steps, whatever the
    // size of either.
    const Vector2 inset(RoadmapNode::CORNER_INSET, RoadmapNode::CORNER_INSET);
    // A line's points are in its own coordinates, so they are turned into global ones before being
    // compared with the steps' rectangles.
    const auto expect_at = [&](Vector2 point, Vector2 where) {
        EXPECT_NEAR(line1->to_global(point).x, where.x, 1e-6);
        EXPECT_NEAR(line1->to_global(point).y, where.y, 1e-6);
    };
    expect_at(line1->points[0], a->get_global_rect().position + inset);
    expect_at(line1->points[1], steps->get_node_as<engine::Control>("now")->get_global_rect().position + inset);
    // Its flag is set, yet without a target there is nowhere to draw to, so the line is hidden.
    EXPECT_FALSE(line2->visible);
}

}  // namespace
}  // namespace game::testing
