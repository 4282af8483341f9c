// The scene setter: what it writes into the profile and when, against a HUD that starts before
// or after it, without a HUD, and beside the player's start, which reloads and saves the profile.

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_tree.h"
#include "game/tools/global_setter.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

/// A HUD as the setter sees it: it reads the game mode at the end of its first frame and
/// redraws the rank when asked, noting what the profile held each time.
class HudDouble : public engine::Node {
    GCLASS(HudDouble, engine::Node)
public:
    std::string mode_read;
    std::vector<int> ranks_drawn;

    void _ready() override { call_deferred("read_game_mode"); }
    void read_game_mode() { mode_read = G::of(this)->game_mode; }
    void update_rank() { ranks_drawn.push_back(G::of(this)->player_rank); }

    static void bind(engine::Binder<HudDouble>& b) {
        BIND_METHOD(b, read_game_mode);
        BIND_METHOD(b, update_rank);
    }
};

class SetterTest : public PlayerTest {
protected:
    /// The project's services, and the profile as a previous scene left it: nothing like a
    /// setter's defaults.
    void previous_scene_left() {
        if (!g()) {
            ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        }
        g()->game_mode = "frontlines";
        g()->player_rank = 3;
        g()->player_rank_bg = "red";
        for (bool G::*flag : PERMISSIONS)
            g()->*flag = true;
    }

    HudDouble* hud() {
        auto* hud = new HudDouble();
        hud->add_to_group("ui_hud_main");
        return add(hud);
    }

    static constexpr bool G::*PERMISSIONS[] = {&G::canFuego,  &G::canRally,     &G::canHold,  &G::canAim,
                                               &G::canCharge, &G::canArtillery, &G::canWedge, &G::canPost};
};

TEST_F(SetterTest, WritesAllElevenSettingsAtTheEndOfTheFirstFrame) {
    struct Case {
        const char* what;
        std::function<void(GlobalSetter&)> configure;
        const char* mode;
        int rank;
        const char* background;
        bool fuego, others;
    };
    const Case cases[] = {
        {"left at its defaults", [](GlobalSetter&) {}, "campaign", 14, "blue", false, false},
        {"set by the scene",
         [](GlobalSetter& s) {
             s.set("game_mode", "with_gold");
             s.set("player_rank", 7);
             s.set("player_rank_bg", "black");
             s.set("canFuego", true);
         },
         "with_gold", 7, "black", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        previous_scene_left();
        auto* setter = new GlobalSetter();
        c.configure(*setter);
        add(setter);
        EXPECT_EQ(g()->game_mode, "frontlines") << "nothing changes before the end of the frame";
        step();
        EXPECT_EQ(g()->game_mode, c.mode);
        EXPECT_EQ(g()->player_rank, c.rank);
        EXPECT_EQ(g()->player_rank_bg, c.background);
        for (bool G::*flag : PERMISSIONS)
            EXPECT_EQ(g()->*flag, flag == &G::canFuego ? c.fuego : c.others);
        setter->queue_free();
        step();
    }
}

TEST_F(SetterTest, TheHudRedrawsTheNewRankWhicheverStartsFirstAndReadsTheModeInStartOrder) {
    struct Case {
        bool hud_first;
        const char* mode_read;  // by the HUD's own first-frame step
    };
    for (const Case c : {Case{true, "frontlines"}, Case{false, "campaign"}}) {
        SCOPED_TRACE(c.hud_first ? "HUD first" : "setter first");
        previous_scene_left();
        HudDouble* shown = c.hud_first ? hud() : nullptr;
        auto* setter = add(new GlobalSetter());
        if (!shown)
            shown = hud();
        step();
        EXPECT_EQ(shown->mode_read, c.mode_read);
        EXPECT_EQ(shown->ranks_drawn, std::vector<int>{14}) << "redrawn once, after the rank was written";
        step(10);
        EXPECT_EQ(shown->ranks_drawn.size(), 1u);
        EXPECT_FALSE(printed("no main hud found"));
        shown->queue_free();
        setter->queue_free();
        step();
    }
}

TEST_F(SetterTest, WithoutAHudItSaysSoAndStillWritesTheProfile) {
    previous_scene_left();
    add(new GlobalSetter());
    step();
    EXPECT_TRUE(printed("no main hud found"));
    EXPECT_EQ(g()->player_rank, 14);
}

TEST_F(SetterTest, ThePlayersStartDoesNotUndoItAndTheSetterDoesNotSave) {
    // The player's start reloads the save file (rank 14 on "black", the defaults) and saves it,
    // after the setter has started.
    start([](Player& p) {
        auto* setter = new GlobalSetter();
        setter->set("player_rank", 5);
        p.get_parent()->add_child(setter);
        p.get_parent()->move_child(setter, 0);
    });
    EXPECT_EQ(g()->player_rank, 5);
    EXPECT_EQ(g()->player_rank_bg, "blue");
    const nlohmann::json saved = nlohmann::json::parse(read_user_file(G::SAVE_NAME));
    EXPECT_EQ(saved["player_rank"], 14);
    EXPECT_EQ(saved["player_rank_bg"], "black");
}

/// The training ground's own HUD, with a setter that starts before it or after it.
class SetterAndHudTest : public HudTest, public ::testing::WithParamInterface<bool> {
protected:
    bool setter_first() const { return GetParam(); }
    std::string layer(const char* name) const {
        return node(std::string("canvas/main_hud/rank/") + name)->get("texture").as_string();
    }
};

TEST_P(SetterAndHudTest, TheHudShowsTheScenesRankAtOnceAndItsGoldWhenItReadsTheModeAgain) {
    start_hud(false, [this](Player& p) {
        auto* setter = new GlobalSetter();
        setter->set("game_mode", "frontlines");
        setter->set("player_rank", 9);
        setter->set("player_rank_bg", "red");
        p.get_parent()->add_child(setter);
        if (setter_first())
            p.get_parent()->move_child(setter, 0);
    });
    EXPECT_EQ(layer("bg"), "sprites/rankBG_red");
    EXPECT_EQ(layer("rank"), "sprites/rank_9_captain");
    EXPECT_EQ(shown("canvas/main_hud/gold_icon"), setter_first()) << "the HUD's first read follows the start order";
    settle();
    EXPECT_TRUE(shown("canvas/main_hud/gold_icon"));
    EXPECT_FALSE(printed("no main hud found"));
}

INSTANTIATE_TEST_SUITE_P(StartOrder, SetterAndHudTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SetterFirst" : "HudFirst";
                         });

}  // namespace
}  // namespace game::testing
