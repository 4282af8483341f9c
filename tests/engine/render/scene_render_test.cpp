#include <gtest/gtest.h>

#include "engine/render/picture_generator.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/resources.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// The demo scene of tests/engine/render/res, loaded from its file and drawn headless.
class SceneRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        resources::set_root(INSURRECTO_TESTS_DIR "/engine/render/res");
    }
    void TearDown() override {
        resources::set_root(INSURRECTO_RES_DIR);
        RenderTest::TearDown();
    }
};

TEST_F(SceneRenderTest, DemoSceneDrawsEachKindWhereItStands) {
    ASSERT_TRUE(load("render_demo"));
    frame();
    // A generated figure part stands out of the backdrop.
    const auto top = picture_generator::generate("sprites/part_top_kestoval");
    EXPECT_TRUE(near_color(pixel(200 - 56 + 4 * 5 + 2, 200 - 72 + 4 * 20 + 2), top->get_pixel(5, 20)));
    EXPECT_TRUE(near_color(pixel(400, 200), Color(0.5, 0.5, 0.5)));  // a white square at half
    // The head brightened by 1.4 over the generated skin.
    const Color skin = picture_generator::generate("sprites/part_head")->get_pixel(12, 20);
    const Color bright = pixel(500 + 2, 200 - 56 + 4 * 20 + 2);
    EXPECT_NEAR(bright.b, std::min(skin.b * 1.4, 1.0), 4.0 / 255);
    EXPECT_GT(bright.b, skin.b + 0.1);
    EXPECT_TRUE(near_color(pixel(450, 420), Color(0, 1, 0)));  // the polygon
    int text_pixels = 0;
    for (int y = 40; y < 100; ++y)
        for (int x = 900; x < 1200; ++x) {
            const Color c = pixel(x, y);
            if (c.r > 0.95 && c.g > 0.95 && c.b > 0.95) ++text_pixels;
        }
    EXPECT_GT(text_pixels, 100);  // the label's white letters over the sky
    // The bar at half: its fill on the left, its dark ground on the right.
    EXPECT_TRUE(near_color(pixel(1080, 620), Color(0.75, 0.2, 0.2)));
    EXPECT_LT(pixel(1240, 620).r, 0.3);
}

TEST_F(SceneRenderTest, AnUnknownPictureNameDrawsItsStandIn) {
    auto* s = add(new Sprite2D());
    s->texture = "sprites/never_made_anything";
    s->position = {100, 100};
    s->centered = false;
    frame();
    const auto stand_in = picture_generator::generate("sprites/never_made_anything");
    ASSERT_TRUE(stand_in);
    const Color c = stand_in->get_pixel(16, 3);
    EXPECT_GT(c.a, 0.5);
    EXPECT_TRUE(near_color(pixel(100 + 16, 100 + 3), Color(c.r * c.a, c.g * c.a, c.b * c.a), 4.0 / 255));
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace engine::testing
