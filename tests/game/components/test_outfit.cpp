// The outfit component dressing the jointed figure: the four selection types, the slot rules
// (facial, webbing, foot) and the cloth and skin tints.

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "engine/scene/resources.h"
#include "game/components/outfit_tables.h"
#include "tests/game/components/figure_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;

// Matches whole strings exactly, so an empty value passes only when the list itself holds an empty
// entry.
bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Inherits the figure fixture, whose `SetUp` reseeds the shared generator before each test. The
// random tests therefore see the same draws on each run, and their statistical limits do not fail
// now and then.
class OutfitTest : public FigureTest {
protected:
    // Reads the red channel alone, which is enough for a grey tint, where red, green and blue are
    // equal. The sprite is dereferenced unchecked, so `path` must name a real part of the rig.
    static double grey_of(engine::Node* figure, const char* path) { return part(figure, path)->modulate.r; }
};

// The settings land on the person before it enters the tree, and the deferred dressing copies them
// to the outfit while `dressed` settles. Each value ends up as the suffix of a texture name: hat
// "salakot" becomes "sprites/part_hat_salakot". The bottom dresses legs and shins alike.
TEST_F(OutfitTest, ManualCopiesThePersonsLookAndTintsOnlyTheSkin) {
    Mannequin* figure = dressed(Dictionary{{"selection_type", "manual"}, {"equipped_hat", "salakot"},
                                           {"equipped_hair", "long"},    {"equipped_webbing", "2"},
                                           {"equipped_top", "whiteV"},   {"equipped_bottom", "red"},
                                           {"equipped_foot", "boots"},   {"skin_shade", 0.5}});
    EXPECT_EQ(outfit_of(figure)->selection_type, "manual");
    // No head is among the settings, so this is the look of the person's default head.
    EXPECT_EQ(picture(figure, HEAD), "sprites/part_head");
    EXPECT_EQ(picture(figure, HAT), "sprites/part_hat_salakot");
    EXPECT_EQ(picture(figure, HAIR), "sprites/part_hair_long");
    EXPECT_EQ(picture(figure, WEBBING), "sprites/part_webbing_2");
    EXPECT_EQ(picture(figure, TOP), "sprites/part_top_whiteV");
    for (const char* leg : {LEG_LEFT, LEG_RIGHT}) EXPECT_EQ(picture(figure, leg), "sprites/part_leg_red");
    for (const char* shin : {SHIN_LEFT, SHIN_RIGHT}) EXPECT_EQ(picture(figure, shin), "sprites/part_shin_red");
    for (const char* boot : {BOOT_LEFT, BOOT_RIGHT}) EXPECT_EQ(picture(figure, boot), "sprites/part_foot_boots");
    // A shade of 0.5 becomes the red, green and blue of the tint, with alpha left at 1. The bare
    // foot is skin as well and is tinted even while boots are worn.
    EXPECT_EQ(part(figure, HEAD)->modulate, engine::Color(0.5, 0.5, 0.5, 1.0));
    EXPECT_EQ(part(figure, BARE_FOOT_LEFT)->modulate, engine::Color(0.5, 0.5, 0.5, 1.0));
    EXPECT_EQ(part(figure, TOP)->modulate, engine::Color(1, 1, 1, 1)) << "only random figures get cloth shading";
    EXPECT_FALSE(figure->barefoot);
}

// The look comes from the profile services in `g`. The hat "bao" set on the person is a decoy: if
// the person were read, it would show up instead of the profile's "buri".
TEST_F(OutfitTest, GlobalTakesTheSavedLookOfTheProfile) {
    Mannequin* figure = dressed(Dictionary{{"selection_type", "global"}, {"equipped_hat", "bao"}});
    const Outfit* outfit = outfit_of(figure);
    // Compares all eight slots at once. The left side holds strings and the right side character
    // pointers, so each pair is compared by its text, not by address.
    EXPECT_EQ(std::tie(outfit->equipped_head, outfit->equipped_facial, outfit->equipped_hat, outfit->equipped_hair,
                       outfit->equipped_webbing, outfit->equipped_top, outfit->equipped_bottom, outfit->equipped_foot),
              std::make_tuple("normal", "none", "buri", "flat", "1", "white", "white", "sandals"));
    EXPECT_DOUBLE_EQ(outfit->skin_shade, 0.7);
    EXPECT_EQ(picture(figure, HAT), "sprites/part_hat_buri") << "the person's own hat is not read for global";
    EXPECT_EQ(picture(figure, WEBBING), "sprites/part_webbing_1");
    EXPECT_EQ(picture(figure, BOOT_RIGHT), "sprites/part_foot_sandals");
    EXPECT_FALSE(figure->barefoot);

    // The profile is changed only after the first figure has settled, so the second figure shows
    // that the profile is read when a figure is dressed. A foot of "none" also turns into the
    // barefoot flag.
    g->player_top = "khaki";
    g->player_foot = "none";
    Mannequin* second = dressed(Dictionary{{"selection_type", "global"}});
    EXPECT_EQ(picture(second, TOP), "sprites/part_top_khaki");
    EXPECT_TRUE(second->barefoot);
}

// No selection type is set, so this also relies on random being the figure's default.
TEST_F(OutfitTest, RandomRegularWearsTheStripedUniformWithFiveIndependentClothGreys) {
    std::set<double> top_greys;
    // `spawn` is used instead of `dressed`, so that all twelve figures wait for the same `settle`
    // and are dressed together. Settling after each one would not test draws made within one
    // frame.
    for (int i = 0; i < 12; ++i) spawn(Dictionary{{"affiliation", "regular"}});
    settle();
    // Takes each child of the current scene for a figure, so nothing without an `outfit` child may
    // be added to that scene in this test.
    for (engine::Node* figure : tree.get_current_scene()->get_children()) {
        const Outfit* outfit = outfit_of(figure);
        EXPECT_EQ(outfit->equipped_top, "kestoval");
        EXPECT_EQ(outfit->equipped_bottom, "kestoval");
        EXPECT_TRUE(contains({"buri", "folded", "none"}, outfit->equipped_hat)) << outfit->equipped_hat;
        EXPECT_TRUE(contains({"0", "1", "2", "3"}, outfit->equipped_webbing)) << outfit->equipped_webbing;
        EXPECT_EQ(outfit->equipped_head, "normal");
        EXPECT_EQ(outfit->equipped_facial, "none");
        for (const char* cloth : {HAT, TOP, LEG_LEFT, BOOT_LEFT}) {
            EXPECT_GE(grey_of(figure, cloth), 0.8);
            EXPECT_LE(grey_of(figure, cloth), 1.0);
        }
        // The bottom and the feet are each one grey over their sprites.
        EXPECT_EQ(grey_of(figure, LEG_LEFT), grey_of(figure, SHIN_RIGHT));
        EXPECT_EQ(grey_of(figure, BOOT_LEFT), grey_of(figure, BOOT_RIGHT));
        // Two separate draws of a double are practically never equal, so equality here would mean
        // that top and bottom share one draw.
        EXPECT_NE(grey_of(figure, TOP), grey_of(figure, LEG_LEFT));
        top_greys.insert(grey_of(figure, TOP));
    }
    EXPECT_GT(top_greys.size(), 1u) << "figures spawned in one frame must not share one draw";
}

// The figures of the first batch stay in the scene during the second. The looks can only match if
// those settled figures take nothing from the shared generator before the new ones are dressed,
// since an extra draw would shift the sequence.
TEST_F(OutfitTest, RandomLooksRepeatUnderTheSameSeedAndDifferWithinAFrame) {
    auto batch = [this] {
        // Seeding comes before spawning, so draws made on entering the tree and draws made while
        // settling both start from the same state.
        engine::rng().seed(99);
        std::vector<std::string> looks;
        std::vector<engine::Node*> figures;
        for (int i = 0; i < 8; ++i) figures.push_back(spawn(Dictionary{{"affiliation", "katipunan"}}));
        settle();
        for (engine::Node* figure : figures) {
            const Outfit* o = outfit_of(figure);
            // Joins the look into one string so that whole looks can be compared and counted in a
            // set. `std::to_string` keeps six decimals, so shades closer than that count as equal.
            looks.push_back(o->equipped_hat + "/" + o->equipped_hair + "/" + o->equipped_top + "/" + o->equipped_bottom +
                            "/" + o->equipped_foot + "/" + std::to_string(o->skin_shade));
        }
        return looks;
    };
    const std::vector<std::string> first = batch();
    EXPECT_EQ(batch(), first);
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
}

// Redraws on one figure by calling `inherit_from_person` directly, which reads the affiliation
// afresh on each call and needs no frames. Forty draws per affiliation catch values from outside a
// list; they do not prove that each listed value can come up.
TEST_F(OutfitTest, EveryAffiliationDrawsEachSlotFromItsOwnList) {
    Mannequin* figure = dressed();
    Outfit* outfit = outfit_of(figure);
    for (const AffiliationLook& look : affiliation_looks()) {
        figure->affiliation = look.affiliation;
        for (int i = 0; i < 40; ++i) {
            outfit->inherit_from_person();
            // An empty hair list means the affiliation has no hair of its own and draws from the
            // common pool.
            const auto& hair = look.hair.empty() ? common_hair_pool() : look.hair;
            SCOPED_TRACE(look.affiliation);
            EXPECT_TRUE(contains(hair, outfit->equipped_hair)) << outfit->equipped_hair;
            EXPECT_TRUE(contains(look.hat, outfit->equipped_hat)) << outfit->equipped_hat;
            EXPECT_TRUE(contains(look.webbing, outfit->equipped_webbing)) << outfit->equipped_webbing;
            EXPECT_TRUE(contains(look.top, outfit->equipped_top)) << outfit->equipped_top;
            EXPECT_TRUE(contains(look.bottom, outfit->equipped_bottom)) << outfit->equipped_bottom;
            EXPECT_TRUE(contains(look.foot, outfit->equipped_foot)) << outfit->equipped_foot;
            // For a split skin only the outer limits are checked, from `dark_min` to `skin_max`. A
            // shade inside the gap would pass here, which is why the American test below looks at
            // the gap itself.
            EXPECT_GE(outfit->skin_shade, look.split_skin ? look.dark_min : look.skin_min);
            EXPECT_LE(outfit->skin_shade, look.skin_max);
        }
    }
}

// Both edges belong to the allowed ranges: exactly 0.3 is dark and exactly 1.0 is pale.
TEST_F(OutfitTest, AmericanSkinIsDarkOrPaleButNeverBetween) {
    Mannequin* figure = dressed(Dictionary{{"affiliation", "american"}});
    Outfit* outfit = outfit_of(figure);
    int dark = 0;
    for (int i = 0; i < 300; ++i) {
        outfit->inherit_from_person();
        const double shade = outfit->skin_shade;
        EXPECT_FALSE(shade > 0.3 && shade < 1.0) << shade;
        dark += shade <= 0.3;
    }
    // An even split of 300 draws gives 150 dark ones with a standard deviation of about 8.7, so
    // limits 50 away on either side leave ample room for chance yet still catch a lopsided choice.
    EXPECT_GT(dark, 100);
    EXPECT_LT(dark, 200);
}

// The expected share is the number of times a value is listed divided by the length of the list:
// "white" three times among seven bottoms gives 3/7, about 0.43. Removing duplicates from the
// tables would change these odds.
TEST_F(OutfitTest, AValueListedTwiceIsDrawnTwiceAsOften) {
    struct Case {
        const char* affiliation;
        // A pointer to the slot's member lets one loop count hits for different slots.
        std::string Outfit::*slot;
        const char* value;
        double share;
    } cases[] = {
        {"katipunan", &Outfit::equipped_bottom, "white", 3.0 / 7},
        {"katipunan", &Outfit::equipped_foot, "boots_long_brown", 1.0 / 7},  // the last entry is drawn too
        {"macabebe", &Outfit::equipped_hair, "long", 2.0 / 6},
        {"american_black", &Outfit::equipped_hair, "none", 3.0 / 6},
    };
    // With 1400 draws the standard deviation of a share is at most about 0.013, so the tolerance
    // of 0.05 is over three times that. It is still narrow enough to notice a last entry that is
    // never drawn, as 1/7 is about 0.14.
    constexpr int DRAWS = 1400;
    Mannequin* figure = dressed();
    Outfit* outfit = outfit_of(figure);
    for (const Case& c : cases) {
        figure->affiliation = c.affiliation;
        int hits = 0;
        for (int i = 0; i < DRAWS; ++i) {
            outfit->inherit_from_person();
            hits += outfit->*c.slot == c.value;
        }
        EXPECT_NEAR(double(hits) / DRAWS, c.share, 0.05) << c.affiliation << " " << c.value;
    }
}

TEST_F(OutfitTest, UnknownAffiliationDrawsOnlyHairHeadAndFacial) {
    // Only spawned, not settled, so the outfit's own slots can be filled before the deferred
    // dressing runs. They survive because an affiliation without a look leaves those slots
    // undrawn, and dressing then uses what they hold.
    Mannequin* figure = spawn(Dictionary{{"affiliation", "pirates"}});
    Outfit* outfit = outfit_of(figure);
    outfit->equipped_hat = "bao";
    outfit->equipped_top = "gray";
    outfit->skin_shade = 0.9;
    settle();
    EXPECT_TRUE(contains(common_hair_pool(), outfit->equipped_hair));
    EXPECT_EQ(outfit->equipped_head, "normal");
    EXPECT_EQ(outfit->equipped_facial, "none");
    EXPECT_EQ(picture(figure, HAT), "sprites/part_hat_bao");
    EXPECT_EQ(picture(figure, TOP), "sprites/part_top_gray");
    EXPECT_DOUBLE_EQ(outfit->skin_shade, 0.9);
}

// Three outcomes for the facial sprite: an empty value leaves its texture alone, "none" clears it,
// and anything else sets it. Only the last also changes the head, and it wins over the head's own
// value: "scarred" with "beard" shows the light shade head, not the scarred one.
TEST_F(OutfitTest, FacialOtherThanNoneLightensTheHead) {
    struct Case {
        const char *head, *facial, *head_picture, *facial_picture;
    } cases[] = {
        {"normal", "", "sprites/part_head", "sprites/facial_old"},
        {"normal", "none", "sprites/part_head", ""},
        {"", "none", "sprites/part_head", ""},
        {"normal", "moustache", "sprites/part_head_lightShade", "sprites/facial_moustache"},
        {"scarred", "", "sprites/part_head_scarred", "sprites/facial_old"},
        {"scarred", "beard", "sprites/part_head_lightShade", "sprites/facial_beard"},
    };
    for (const Case& c : cases) {
        Mannequin* figure = spawn(Dictionary{
            {"selection_type", "manual"}, {"equipped_head", c.head}, {"equipped_facial", c.facial}});
        // Planted between spawning and dressing, this texture tells a sprite that was left alone
        // from one that was cleared.
        part(figure, FACIAL)->texture = "sprites/facial_old";
        settle();
        EXPECT_EQ(picture(figure, HEAD), c.head_picture) << c.head << " + " << c.facial;
        EXPECT_EQ(picture(figure, FACIAL), c.facial_picture) << c.head << " + " << c.facial;
    }
}

TEST_F(OutfitTest, WebbingIsClearedWhenEmptyNoughtOrMissing) {
    struct Case {
        const char *webbing, *picture;
        bool warns;
    } cases[] = {
        {"", "", false}, {"0", "", false}, {"3_brown", "sprites/part_webbing_3_brown", false}, {"9", "", true}};
    for (const Case& c : cases) {
        // Drops the lines of the previous case, so a warning can only come from this one.
        console.clear();
        Mannequin* figure = spawn(Dictionary{{"selection_type", "manual"}, {"equipped_webbing", c.webbing}});
        // Starts with a webbing on, so an empty picture afterwards proves that dressing cleared
        // it. For "9", which has no picture file, the old webbing must go too, and a warning is
        // printed.
        part(figure, WEBBING)->texture = "sprites/part_webbing_2";
        settle();
        EXPECT_EQ(picture(figure, WEBBING), c.picture) << c.webbing;
        const std::string warning = "WARNING: webbing texture not found: " +
                                    engine::resources::path_of("sprites/part_webbing_" + std::string(c.webbing), ".png");
        EXPECT_EQ(console.has(warning), c.warns) << c.webbing;
    }
}

TEST_F(OutfitTest, BarefootFollowsTheFootValue) {
    struct Case {
        const char* foot;
        bool barefoot;
        const char* boot;
    } cases[] = {
        {"", true, "sprites/part_foot_sandals"},  // the scene's shoes stay on
        {"none", true, "sprites/part_foot_none"},
        {"boots_long", false, "sprites/part_foot_boots_long"},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of what is expected, so a pass shows that dressing wrote
        // it: "boots_long" starts barefoot and must end shod.
        Mannequin* figure = dressed(Dictionary{{"selection_type", "manual"}, {"equipped_foot", c.foot}, {"barefoot", !c.barefoot}});
        EXPECT_EQ(figure->barefoot, c.barefoot) << c.foot;
        EXPECT_EQ(picture(figure, BOOT_LEFT), c.boot) << c.foot;
        EXPECT_EQ(picture(figure, BOOT_RIGHT), c.boot) << c.foot;
    }
}

// Follows one figure through its stages: the untouched scene look, a direct webbing change, an
// override by name, and a full dressing. Their order matters, since the webbing "2" set first is
// what the override's "0" must keep.
TEST_F(OutfitTest, OverrideFigureKeepsItsSceneLookUntilOverridden) {
    Mannequin* figure = dressed(Dictionary{{"selection_type", "override"}, {"equipped_hat", "bao"}});
    Outfit* outfit = outfit_of(figure);
    EXPECT_EQ(picture(figure, HAT), "sprites/part_hat_buri");
    EXPECT_EQ(picture(figure, TOP), "sprites/part_top_white");
    EXPECT_TRUE(figure->barefoot) << "nobody overrode it, so the figure's own flag stands";

    outfit->webbing_change_texture("2");
    // As the rising dead call it, by name and without head and facial.
    outfit->call("override", "", "semi", "0", "kestoval", "khaki", "boots");
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(picture(figure, HAT), "sprites/part_hat_buri");
    EXPECT_EQ(picture(figure, HAIR), "sprites/part_hair_semi");
    EXPECT_EQ(picture(figure, WEBBING), "sprites/part_webbing_2") << "an override of \"0\" keeps the webbing";
    EXPECT_EQ(picture(figure, TOP), "sprites/part_top_kestoval");
    EXPECT_EQ(picture(figure, SHIN_LEFT), "sprites/part_shin_khaki");
    EXPECT_EQ(picture(figure, BOOT_RIGHT), "sprites/part_foot_boots");
    EXPECT_EQ(part(figure, TOP)->modulate, engine::Color(1, 1, 1, 1));
    // The textures are already changed when the override returns, but the barefoot flag is checked
    // only after further frames have run.
    settle();
    EXPECT_FALSE(figure->barefoot);

    outfit->equipped_webbing = "0";
    // Dresses at once from the stored slots, with no frames needed. Here "0" means no webbing,
    // unlike in an override, where it means no change.
    outfit->transform();
    EXPECT_EQ(picture(figure, WEBBING), "") << "dressing with \"0\" clears the webbing";
}

TEST_F(OutfitTest, ShadeSkinsTintsWithoutChangingTheStoredShade) {
    Mannequin* figure = dressed(Dictionary{{"selection_type", "manual"}, {"skin_shade", 0.7}});
    // Takes effect immediately and touches only the sprites' tints, so `skin_shade` still holds
    // the person's 0.7.
    outfit_of(figure)->shade_skins(0.5);
    EXPECT_EQ(part(figure, HEAD)->modulate, engine::Color(0.5, 0.5, 0.5, 1.0));
    EXPECT_DOUBLE_EQ(outfit_of(figure)->skin_shade, 0.7);
}

TEST_F(OutfitTest, WithoutAPersonNothingIsDressedAndNothingSaid) {
    // Built by hand because `spawn` puts the figure into the tree straight away, while the person
    // has to be taken from the outfit before it enters.
    auto* figure = dynamic_cast<Mannequin*>(engine::instantiate_scene("sprites/mannequin"));
    ASSERT_NE(figure, nullptr);
    figure->selection_type = "manual";
    figure->equipped_top = "blue";
    outfit_of(figure)->person = nullptr;
    tree.get_current_scene()->add_child(figure);
    settle();
    EXPECT_EQ(picture(figure, TOP), "sprites/part_top_white");
    EXPECT_TRUE(figure->barefoot);

    // A person that declares no barefoot flag is left alone.
    auto* plain = new engine::Node2D();
    tree.get_current_scene()->add_child(plain);
    outfit_of(figure)->person = plain;
    // Called directly, so the person without the flag is tested apart from the rest of the
    // dressing. The console must stay empty for both halves of the test.
    outfit_of(figure)->update_barefoot();
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Makes the showcase the current scene in place of the fixture's own and looks its figures up by
// node name, so renaming one in the scene breaks this test. The global figure expects white over
// white, the same top and bottom the profile starts with in the global test above.
TEST_F(OutfitTest, ShowcaseSceneDressesTheThreeLooks) {
    engine::Node* scene = enter_scene(engine::instantiate_scene("tests/figures"));
    ASSERT_NE(scene, nullptr);
    settle();
    struct Case {
        const char *figure, *top, *bottom;
    } cases[] = {{"regular", "kestoval", "kestoval"}, {"american", "navyBlue", "khaki"}, {"global", "white", "white"}};
    for (const Case& c : cases) {
        engine::Node* figure = scene->get_node_or_null(engine::NodePath(c.figure));
        // Stops the test on a figure that is not found, because `picture` would dereference the
        // null node.
        ASSERT_NE(figure, nullptr) << c.figure;
        EXPECT_EQ(picture(figure, TOP), std::string("sprites/part_top_") + c.top);
        EXPECT_EQ(picture(figure, LEG_RIGHT), std::string("sprites/part_leg_") + c.bottom);
    }
}

}  // namespace
}  // namespace game::testing
