// The head area's headshot sound: placed at the head, in the current scene, gone with it.

#include <memory>

#include "engine/audio/audio_server.h"
#include "game/elements/head.h"
#include "tests/game/components/figure_fixture.h"

namespace game::testing {
namespace {

// Calls sound_headshot() on a dressed figure's head area, then looks the sound up by name in the
// current scene and compares its global position with the head's. The audio server is built on the
// tree after the base set-up and dropped before the base tear-down.
class HeadTest : public FigureTest {
protected:
    std::unique_ptr<engine::AudioServer> server;

    void SetUp() override {
        FigureTest::SetUp();
        server = std::make_unique<engine::AudioServer>(tree, true);
    }
    void TearDown() override {
        server.reset();
        FigureTest::TearDown();
    }
};

TEST_F(HeadTest, HeadshotSoundPlaysAtTheHeadInTheCurrentScene) {
    Mannequin* figure = dressed();
    figure->position = engine::Vector2(300, 50);
    auto* head = figure->get_node_as<Head>(engine::NodePath("sprite/hip/body/head/head/area_head"));
    ASSERT_NE(head, nullptr);
    head->sound_headshot();
    auto* sound = dynamic_cast<engine::Node2D*>(tree.get_current_scene()->get_node_or_null(engine::NodePath("sound_headshot")));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->get_scene_file_path(), "elements/sound_headshot");
    EXPECT_NEAR(sound->get_global_position().distance_to(head->get_global_position()), 0.0, 1e-9);

    // Held by handle, since changing the scene frees the sound and a raw pointer would then
    // dangle.
    engine::Handle<engine::Node> kept(sound);
    enter_scene();
    EXPECT_FALSE(kept.is_valid()) << "the sound ends with its scene";
}

}  // namespace
}  // namespace game::testing
