// The knocked-off hat: thrown once, of the wearer's hat value, always up and to the left, and
// gone when its timer runs out.

#include "engine/scene/resources.h"
#include "game/elements/rigid_hat.h"
#include "tests/game/components/figure_fixture.h"

namespace game::testing {
namespace {

using engine::Dictionary;

// Adds one lookup to the figure fixture, so each test can ask which hats the scene holds at that
// moment.
class RigidHatTest : public FigureTest {
protected:
    // Looks at direct children of the current scene only, and does not filter out hats queued for
    // deletion. Tests that use it step at least one frame first.
    std::vector<RigidHat*> hats() {
        std::vector<RigidHat*> found;
        for (engine::Node* child : tree.get_current_scene()->get_children())
            if (auto* hat = dynamic_cast<RigidHat*>(child)) found.push_back(hat);
        return found;
    }
};

TEST_F(RigidHatTest, AFigureThrowsItsHatOnceEvenAHatOfNone) {
    Mannequin* figure = dressed(Dictionary{{"selection_type", "manual"}, {"equipped_hat", "none"}});
    // Read before the drop, because the frame stepped below lets the thrown hat move. The distance
    // check allows it 10 units of travel from this point.
    const engine::Vector2 hat_at = part(figure, HAT)->get_global_position();
    figure->dropHat();
    figure->dropHat();
    step_frames(1);
    ASSERT_EQ(hats().size(), 1u);
    RigidHat* hat = hats().front();
    EXPECT_EQ(hat->type, "none");
    EXPECT_EQ(hat->get_node_as<engine::Sprite2D>(engine::NodePath("sprite"))->texture, "sprites/part_hat_none");
    EXPECT_LT(hat->get_global_position().distance_to(hat_at), 10.0);
    EXPECT_EQ(picture(figure, HAT), "");
    EXPECT_FALSE(figure->wearingHat);
}

TEST_F(RigidHatTest, FliesUpAndLeftWhicheverWayTheWearerFaced) {
    for (double facing : {1.0, -1.0}) {
        Mannequin* figure = dressed(Dictionary{{"selection_type", "manual"}, {"equipped_hat", "salakot"}});
        // A negative x scale mirrors the wearer on the second pass. The throw must not pick up
        // that sign.
        figure->get_node_as<engine::Node2D>(engine::NodePath("sprite"))->scale = engine::Vector2(facing, 1);
        RigidHat* hat = throw_hat(figure, part(figure, HAT), figure->wearingHat, "salakot");
        ASSERT_NE(hat, nullptr);
        const engine::Vector2 v = hat->get_linear_velocity();
        // Equal components put the flight on a diagonal, and -x within the speed range makes both
        // negative, which is left and up as y grows downwards.
        EXPECT_EQ(v.x, v.y) << "facing " << facing;
        EXPECT_GE(-v.x, RigidHat::MIN_SPEED);
        EXPECT_LE(-v.x, RigidHat::MAX_SPEED);
        EXPECT_GE(hat->get_angular_velocity(), RigidHat::MIN_SPIN);
        EXPECT_LE(hat->get_angular_velocity(), RigidHat::MAX_SPIN);
    }
}

TEST_F(RigidHatTest, AMissingPictureWarnsAndKeepsTheScenePicture) {
    Mannequin* figure = dressed();
    // The value becomes part of the sprite path, so one that names no picture leads to the warning
    // and leaves the scene's own buri picture in place.
    RigidHat* hat = throw_hat(figure, part(figure, HAT), figure->wearingHat, "a/../b");
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(console.has("WARNING: rigid_hat: missing hat sprite at " +
                            engine::resources::path_of("sprites/part_hat_a/../b", ".png")));
    EXPECT_EQ(hat->get_node_as<engine::Sprite2D>(engine::NodePath("sprite"))->texture, "sprites/part_hat_buri");
}

TEST_F(RigidHatTest, TheHatIsGoneWhenItsTimerRunsOut) {
    Mannequin* figure = dressed();
    figure->dropHat();
    step_frames(1);
    ASSERT_EQ(hats().size(), 1u);
    // The cast cuts the division to whole frames, so this runs about seven seconds of game time,
    // within which the hat has to be gone.
    step_frames(int(7.0 / FRAME));
    EXPECT_TRUE(hats().empty());
}

}  // namespace
}  // namespace game::testing
