/*
 * Feeds a two-picture sequence to an animated sprite as scene data, lets autoplay start it and
 * follows it by pixel colour, frame index and signal. Red, then blue, shows which picture is
 * current at the sprite's centre.
 */
#include <gtest/gtest.h>

#include "engine/render/animated_sprite_2d.h"
#include "engine/render/pictures.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

Picture solid(Color c) {
    auto image = std::make_shared<Image>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image->set_pixel(x, y, c);
    return image;
}

TEST_F(RenderTest, AnimatedSpriteFromSceneDataAutoplaysAndDrawsTheCurrentFrame) {
    pictures::put("test/frame_red", solid(Color(1, 0, 0)));
    pictures::put("test/frame_blue", solid(Color(0, 0, 1)));
    auto* s = add(new AnimatedSprite2D());
    s->position = {100, 100};
    ASSERT_TRUE(s->set("sprite_frames",
                       Dictionary{{"blink", Dictionary{{"frames", Array{"test/frame_red", "test/frame_blue"}},
                                                       {"fps", 10.0},
                                                       {"loop", false}}}}));
    // Autoplay is set after the node was added and still takes effect by the first frame.
    s->autoplay = "blink";
    SignalRecorder finished(s, "animation_finished");
    frame();
    EXPECT_TRUE(s->is_playing());
    EXPECT_TRUE(near_color(pixel(100, 100), Color(1, 0, 0)));
    // At 10 fps a picture lasts 0.1 s, which is six steps at 60 steps a second.
    step(6);
    frame();
    EXPECT_EQ(s->get_frame(), 1);
    EXPECT_TRUE(near_color(pixel(100, 100), Color(0, 0, 1)));
    // These steps run past the end of the second picture. As the sequence does not loop, the
    // signal must come exactly once.
    step(10);
    EXPECT_EQ(finished.count(), 1u);
    EXPECT_TRUE(near_color(pixel(100, 100), Color(0, 0, 1)));  // a finished sequence keeps its last frame
    EXPECT_EQ(s->get("sprite_frames").as_dictionary().get("blink").as_dictionary().get("frames").as_array().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
