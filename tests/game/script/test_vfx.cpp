// The effect spawner `vfx` and the effect scenes it is asked for.

#include "game/script/vfx.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {
namespace {

class VfxTest : public ProfileTest {
protected:
    G* g = nullptr;
    engine::Node* vfx = nullptr;
    engine::Node2D* scene = nullptr;

    void SetUp() override {
        // The base must run first, because it sets the user directory the services use. The
        // console is cleared last, so a test sees only the lines its own calls cause.
        ProfileTest::SetUp();
        g = start_services();
        vfx = add_service("vfx", "script/vfx");
        scene = new engine::Node2D();
        scene->position = engine::Vector2(100, 50);  // effects land at world positions all the same
        enter_scene(scene);
        console.clear();
    }
};

const char* const EFFECTS[] = {"elements/blood",          "elements/particles_mulch",   "elements/particles_grass",
                               "elements/leaves_falling", "elements/bamboo_sticks",     "elements/particles_dead_crop"};

class EffectSceneTest : public VfxTest, public ::testing::WithParamInterface<const char*> {};

// The scene stands at (100, 50), so an effect at world (-20, 300) has the local position (-120,
// 250). Setting the position as a local one would put it at (80, 350).
TEST_P(EffectSceneTest, EmitsAtItsWorldPlaceInTheSceneAndEndsByItself) {
    vfx->call("particle", GetParam(), engine::Vector2(-20, 300));
    ASSERT_EQ(scene->get_child_count(), 1);
    auto* effect = dynamic_cast<engine::Node2D*>(scene->get_child(0));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->get_global_position(), engine::Vector2(-20, 300));
    EXPECT_TRUE(effect->get("emitting").booleanize());

    // The handle reads as null once the node is freed, where the raw pointer would dangle. The 720
    // steps are 12 seconds, within which each listed effect must have ended.
    engine::Handle<engine::Node2D> handle(effect);
    step_frames(60 * 12);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(console.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, EffectSceneTest, ::testing::ValuesIn(EFFECTS));

TEST_F(VfxTest, ParticlesOffAddsNothingWhateverThePath) {
    // The setting changes after the spawner has started, so it must be looked up at each call.
    g->particles = false;
    vfx->call("particle", "elements/blood", engine::Vector2());
    vfx->call("particle", "elements/nothing_here", engine::Vector2());
    EXPECT_EQ(scene->get_child_count(), 0);
}

TEST_F(VfxTest, MissingSceneAddsNothingAndSaysNothing) {
    vfx->call("particle", "elements/nothing_here", engine::Vector2());
    EXPECT_EQ(scene->get_child_count(), 0);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(VfxTest, EffectGoesWithItsScene) {
    vfx->call("particle", "elements/leaves_falling", engine::Vector2());
    engine::Handle<engine::Node> effect(scene->get_child(0));
    // The effect is a child of the old scene and is freed with it; enter_scene also runs the frame
    // in which that happens.
    enter_scene();
    EXPECT_EQ(effect.get(), nullptr);
}

}  // namespace
}  // namespace game::testing
