// Spent cases: thrown backwards and up with a spin and a clink, gone after 7 s.

#include "engine/scene/packed_scene.h"
#include "game/script/casing.h"
#include "tests/game/script/bullet_fixture.h"

namespace game::testing {
namespace {

// Throws cases from the three casing scenes and checks their velocity, spin, sound and time to
// live. throw_case sets facing before add_child because the throw happens as the case enters the
// tree: the tests read the velocity right afterwards, without stepping a frame.
class CasingTest : public FieldTest {
protected:
    Casing* throw_case(const std::string& kind, const std::string& facing) {
        auto* casing = dynamic_cast<Casing*>(engine::instantiate_scene("elements/casing_" + kind));
        EXPECT_TRUE(casing) << kind;
        casing->facing = facing;
        scene->add_child(casing);
        return casing;
    }
};

TEST_F(CasingTest, ThrownAwayFromTheFacingAndUpWithASpinAndAClink) {
    for (const char* kind : {"light", "heavy", "shell"}) {
        for (const char* facing : {"right", "left"}) {
            SCOPED_TRACE(std::string(kind) + " facing " + facing);
            // The throw varies from case to case, so each pairing is repeated. Three kinds, two
            // facings and ten throws make the 60 clinks counted at the end.
            for (int i = 0; i < 10; ++i) {
                Casing* casing = throw_case(kind, facing);
                const engine::Vector2 v = casing->get_linear_velocity();
                // The sign is turned so that back is positive when the case flies away from the
                // facing. As y grows downwards, -v.y below is the upward speed.
                const double back = std::string(facing) == "right" ? -v.x : v.x;
                EXPECT_GE(back, 100.0);
                EXPECT_LE(back, 300.0);
                EXPECT_GE(-v.y, 100.0);
                EXPECT_LE(-v.y, 300.0);
                EXPECT_GE(casing->get_angular_velocity(), Casing::MIN_SPIN);
                EXPECT_LE(casing->get_angular_velocity(), Casing::MAX_SPIN);
            }
        }
    }
    EXPECT_EQ(sounds("elements/sound_tin"), 60);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(CasingTest, RemovedAfterSevenSeconds) {
    engine::Handle<Casing> casing(throw_case("heavy", "right"));
    // After 419 frames the case must still be there, and frame 420 removes it.
    step_frames(7 * 60 - 1);
    ASSERT_TRUE(casing.get());
    step_frames(1);
    EXPECT_EQ(casing.get(), nullptr);
}

TEST_F(CasingTest, UnknownFacingIsThrownAsFacingRightWithALine) {
    Casing* casing = throw_case("light", "up");
    EXPECT_LT(casing->get_linear_velocity().x, 0.0);
    EXPECT_EQ(console.lines().size(), 1u);
}

}  // namespace
}  // namespace game::testing
