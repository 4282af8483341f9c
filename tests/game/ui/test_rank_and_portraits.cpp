// The rank insignia with its plate, and the two portraits.

#include "engine/scene/packed_scene.h"
#include "game/ui/pfp.h"
#include "game/ui/pfp_global.h"
#include "game/ui/rank.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

TEST(RankTable, EachRankNamesItsInsigniaAndOnlyTheFourColoursHavePlates) {
    // Rank 15 is inside the table but has an empty picture name. That differs from nullopt, which
    // means that the rank is unknown, and callers must keep the two apart.
    const std::pair<int, const char*> ranks[] = {
        {15, ""},
        {14, "sprites/rank_14_soldier"},
        {13, "sprites/rank_13_corporal"},
        {12, "sprites/rank_12_sergeant"},
        {11, "sprites/rank_11_secondLieutenant"},
        {10, "sprites/rank_10_firstLieutenant"},
        {9, "sprites/rank_9_captain"},
        {8, "sprites/rank_8_major"},
        {7, "sprites/rank_7_lieutenantColonel"},
        {6, "sprites/rank_6_colonel"},
        {5, "sprites/rank_5_brigadierGeneral"},
        {4, "sprites/rank_4_divisionGeneral"},
        {3, "sprites/rank_3_lieutenantGeneral"},
        {2, "sprites/rank_2_captainGeneral"},
        {1, "sprites/rank_1_generalissimo"},
    };
    for (const auto& [rank, picture] : ranks)
        EXPECT_EQ(Rank::insignia_picture(rank), std::optional<std::string>(picture)) << rank;
    // 0 and 16 sit just outside the range 1 to 15, so they catch a bound that is off by one.
    for (int outside : {0, 16, -1})
        EXPECT_EQ(Rank::insignia_picture(outside), std::nullopt) << outside;
    for (const char* colour : {"blue", "red", "black", "gray"})
        EXPECT_EQ(Rank::background_picture(colour), "sprites/rankBG_" + std::string(colour));
    // The colour must match exactly: another spelling, an empty text or a capital letter gives
    // nullopt, not a fallback plate.
    for (const char* colour : {"grey", "", "Blue"})
        EXPECT_EQ(Rank::background_picture(colour), std::nullopt) << colour;
}

// Drives the rank node of the real HUD. The tests change the profile fields through redraw(), then
// read back the texture names of the two layers, `bg` and `rank`.
class RankTest : public HudTest {
protected:
    engine::Node* rank = nullptr;
    void SetUp() override {
        HudTest::SetUp();
        start_hud();
        rank = node("canvas/main_hud/rank");
    }
    std::string layer(const char* name) const { return rank->get_node(name)->get("texture").as_string(); }
    // Both fields are written before the one call to `rank_update`, so a single redraw shows the
    // new rank and colour together.
    void redraw(int player_rank, const char* colour) {
        g()->player_rank = player_rank;
        g()->player_rank_bg = colour;
        rank->call("rank_update");
    }
};

TEST_F(RankTest, StartsWithTheProfilesRankOnItsPlate) {
    EXPECT_EQ(layer("bg"), "sprites/rankBG_black");
    EXPECT_EQ(layer("rank"), "sprites/rank_14_soldier");
}

// The two layers are updated independently: an unknown rank leaves the old insignia but still
// changes the plate, and an unknown colour does the reverse.
TEST_F(RankTest, RankOutsideTheTableKeepsTheInsigniaAndSaysSo) {
    redraw(15, "red");
    EXPECT_EQ(layer("bg"), "sprites/rankBG_red");
    EXPECT_EQ(layer("rank"), "") << "15 has no insignia";
    // Puts a known insignia in place first; after rank 15 the layer is empty, and keeping it could
    // not be told from clearing it.
    redraw(3, "blue");
    for (int outside : {0, 16}) {
        redraw(outside, "gray");
        EXPECT_EQ(layer("rank"), "sprites/rank_3_lieutenantGeneral");
        EXPECT_EQ(layer("bg"), "sprites/rankBG_gray");
    }
    redraw(1, "green");
    EXPECT_EQ(layer("bg"), "sprites/rankBG_gray");
    EXPECT_EQ(layer("rank"), "sprites/rank_1_generalissimo");
    // One toast for each failed lookup, in order: ranks 0 and 16, then "green". Rank 15 adds none,
    // since its empty picture is a valid entry.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"No rank found.", "No rank found.", "No rank background found."}));
}

TEST_F(HudTest, PortraitLayersFollowTheLook) {
    start_hud();
    auto* portrait = dynamic_cast<Pfp*>(node("canvas/main_hud/pfp"));
    const auto texture = [&](const char* layer) { return portrait->get_node(layer)->get("texture").as_string(); };
    // "none" is handled per layer: the hat loses its texture, while the hair has a picture called
    // none. The shade goes unclamped into red, green and blue, so 1.4 brightens the head, and
    // alpha stays 1.
    portrait->update_pfp("none", "none", "white", 1.4);
    EXPECT_EQ(texture("hat"), "");
    EXPECT_EQ(texture("hair"), "sprites/part_hair_none") << "a picture of its own";
    EXPECT_EQ(texture("mask/body"), "sprites/part_top_white");
    EXPECT_EQ(portrait->get_node("head")->get("modulate").as_color(), engine::Color(1.4, 1.4, 1.4, 1)) << "brighter";
    portrait->update_pfp("bad\\hat", "flat", "white", 0.21);
    EXPECT_EQ(texture("hat"), "") << "no picture under that name";
    EXPECT_EQ(portrait->get_node("head")->get("modulate").as_color(), engine::Color(0.21, 0.21, 0.21, 1));
}

TEST_F(HudTest, ProfilePortraitDrawsTheSavedLook) {
    start_hud();
    // The look is saved before the portrait enters the tree, so its first frame must draw it
    // without an explicit refresh.
    g()->player_hat = "salakot";
    g()->player_hair = "long";
    g()->player_top = "rayadillo";
    g()->player_skinShade = 0.5;
    engine::Node* portrait = engine::instantiate_scene("ui/pfp_global");
    ASSERT_TRUE(portrait);
    tree().get_current_scene()->add_child(portrait);
    step();
    EXPECT_EQ(portrait->get_node("hat")->get("texture").as_string(), "sprites/part_hat_salakot");
    EXPECT_EQ(portrait->get_node("hair")->get("texture").as_string(), "sprites/part_hair_long");
    EXPECT_EQ(portrait->get_node("mask/body")->get("texture").as_string(), "sprites/part_top_rayadillo");
    // The portrait is already in the tree here, so the changed hat is drawn by calling `refresh`;
    // the shade was not touched and stays at 0.5.
    g()->player_hat = "none";
    portrait->call("refresh");
    EXPECT_EQ(portrait->get_node("hat")->get("texture").as_string(), "");
    EXPECT_EQ(portrait->get_node("head")->get("modulate").as_color(), engine::Color(0.5, 0.5, 0.5, 1));
}

}  // namespace
}  // namespace game::testing
