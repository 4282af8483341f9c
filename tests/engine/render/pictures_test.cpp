/*
 * Checks how a picture name becomes an image: a file under the resource root comes first, then the
 * generator, and some names are refused. The fixture points the root at a temporary directory
 * holding a single small PNG, so the other names asked for here cannot be met by a file. Tests of
 * the lookup go through pictures, while tests of the drawing call picture_generator directly and
 * so pass by files and cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/render/picture_generator.h"
#include "engine/render/pictures.h"
#include "engine/scene/resources.h"
#include "tests/harness/test_tree.h"

namespace engine::testing {
namespace {

class PicturesTest : public TestTree {
protected:
    void SetUp() override {
        TestTree::SetUp();
        // The process id keeps test processes running side by side from writing to and deleting
        // each other's directory.
        dir = std::filesystem::temp_directory_path() / ("pictures_res_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sprites");
        Image file_picture(3, 2);
        file_picture.set_pixel(0, 0, Color(0, 1, 0));
        ASSERT_TRUE(file_picture.save_png((dir / "sprites" / "part_top_khaki.png").string()));
        // The old root has to be read before set_root replaces it, since TearDown puts it back for
        // later tests.
        previous_root = resources::root();
        resources::set_root(dir.string());
    }
    void TearDown() override {
        // The root moves away before the directory it names is deleted.
        resources::set_root(previous_root);
        std::filesystem::remove_all(dir);
        TestTree::TearDown();
    }
    std::filesystem::path dir;
    std::string previous_root;
};

TEST_F(PicturesTest, AFileWinsOverTheGeneratorAndIsCached) {
    const auto picture = pictures::get("sprites/part_top_khaki");
    ASSERT_TRUE(picture);
    // The 3 by 2 size and the green corner are what SetUp wrote, which tells the file apart from a
    // generated picture of the same name.
    EXPECT_EQ(picture->get_size(), Vector2(3, 2));
    EXPECT_EQ(picture->get_pixel(0, 0), Color(0, 1, 0));
    EXPECT_EQ(pictures::get("sprites/part_top_khaki"), picture);
}

TEST_F(PicturesTest, NamesWithoutFilesAreDrawnVisiblyAndTheSameEveryTime) {
    // A sample from many name families. The last name belongs to none of them, yet must still give
    // a visible picture.
    const char* names[] = {"sprites/part_top_kestoval", "sprites/part_hat_straw", "sprites/part_head",
                           "sprites/part_leg_navy", "sprites/part_foot_boots_long_brown", "sprites/part_hair_long",
                           "sprites/facial_moustache", "sprites/part_webbing_3_brown", "sprites/part_arm_left",
                           "item_icon_ammo_light", "item_art_bandage", "hold_bolo", "weapon_mauser",
                           "weapon_pistol", "weapon_shotgun", "icon_gold", "level_camp", "soft_disc",
                           "sprites/rank_14_soldier", "sprites/rank_1_generalissimo", "sprites/rankBG_red",
                           "sprites/heart", "sprites/cartridge", "sprites/wheel_pray", "sprites/coin_gold",
                           "sprites/food_meat", "sprites/item_box_2", "sprites/grounded_hut_3",
                           "sprites/item_art_seed_tomato", "ui/whatever_else"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(pictures::exists(name));
        const auto generated = picture_generator::generate(name);
        ASSERT_TRUE(generated);
        EXPECT_TRUE(generated->has_visible_pixels());
        // Two separate calls are compared by content, so drawing must depend on the name alone and
        // not on a random seed or on earlier calls.
        EXPECT_EQ(*generated, *picture_generator::generate(name));
    }
}

TEST_F(PicturesTest, ItemArtShownScaledUpIsDrawnSmaller) {
    // Seeds show three times, crops six and heavy cartridges one and a half their picture's size.
    EXPECT_EQ(picture_generator::generate("sprites/item_art_bandage")->get_size(), Vector2(64, 64));
    // Times their scales, these three sizes show at 30, 36 and 27 pixels, close together although
    // the scales run from 1.5 to 6.
    EXPECT_EQ(picture_generator::generate("sprites/item_art_seed_tomato")->get_size(), Vector2(10, 10));
    EXPECT_EQ(picture_generator::generate("sprites/item_art_tomato")->get_size(), Vector2(6, 6));
    EXPECT_EQ(picture_generator::generate("sprites/item_art_ammo_heavy")->get_size(), Vector2(18, 18));
    EXPECT_EQ(picture_generator::generate("sprites/item_icon_tomato")->get_size(), Vector2(32, 32)) << "icons keep theirs";
}

// Being recognised is narrower than existing: ui/whatever_else exists and is drawn, but no family
// claims it.
TEST_F(PicturesTest, ANameOutsideEveryFamilyIsNotRecognised) {
    for (const char* name : {"sprites/part_hat_straw", "weapon_mauser", "sprites/item_icon_bolo", "soft_disc"})
        EXPECT_TRUE(picture_generator::recognises(name)) << name;
    // the stand-in draws these, and a refused value names nothing
    for (const char* name : {"ui/whatever_else", "sprites/weapn_krag", "sprites/part_webbing_heavy", ""})
        EXPECT_FALSE(picture_generator::recognises(name)) << name;
}

TEST_F(PicturesTest, ValuesChangeTheLookAndNoneShowsNothing) {
    // The names in each pair differ only in their value, so equal pictures would mean that the
    // value was ignored.
    EXPECT_FALSE(*picture_generator::generate("sprites/part_top_white") ==
                 *picture_generator::generate("sprites/part_top_navyBlue"));
    EXPECT_FALSE(*picture_generator::generate("weapon_pistol") == *picture_generator::generate("weapon_mauser"));
    EXPECT_FALSE(*picture_generator::generate("sprites/rank_13_corporal") ==
                 *picture_generator::generate("sprites/rank_12_sergeant"));
    EXPECT_FALSE(*picture_generator::generate("sprites/rankBG_blue") == *picture_generator::generate("sprites/rankBG_gray"));
    // A value of none is a valid choice, not a failed lookup: the picture has a size, but all its
    // pixels are see-through.
    for (const char* name : {"sprites/part_hat_none", "sprites/part_hair_none", "sprites/part_foot_none"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(pictures::exists(name));
        const auto picture = pictures::get(name);
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->is_empty());
        EXPECT_FALSE(picture->has_visible_pixels());
    }
}

TEST_F(PicturesTest, UnusableNamesHaveNoPictureAndAreReportedOnce) {
    EXPECT_FALSE(pictures::exists("sprites/part_webbing_heavy"));  // a webbing names its pouch count first
    EXPECT_FALSE(pictures::exists("../outside"));
    EXPECT_FALSE(pictures::get(""));
    EXPECT_FALSE(pictures::get("sprites/part_webbing_heavy"));
    EXPECT_FALSE(pictures::get("sprites/part_webbing_heavy"));
    // Only the first get() of the webbing name leaves a line. The exists() checks, the empty name
    // and the repeated get() add nothing.
    EXPECT_EQ(lines(), std::vector<std::string>{"ERROR: picture not found: sprites/part_webbing_heavy"});
}

}  // namespace
}  // namespace engine::testing
