// The hit flash: the red tint, its timed revert to the first remembered tint, and flashes that
// outlive their sprite or their figure.

#include "engine/render/sprite_2d.h"
#include "game/components/c_hit.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

const engine::Color BLUE(0.2, 0.3, 0.9, 1.0);

class CHitTest : public engine::testing::TestTree {
protected:
    engine::Node2D* figure = nullptr;
    engine::Sprite2D* sprite = nullptr;
    CHit* flash = nullptr;

    void SetUp() override {
        TestTree::SetUp();
        figure = add(new engine::Node2D());
        sprite = add(new engine::Sprite2D(), figure);
        sprite->set_name("body");
        sprite->modulate = BLUE;
        flash = add(dynamic_cast<CHit*>(engine::ClassDB::create("components/c_hit")), figure);
        flash->affected_nodes = engine::Array{engine::NodePath("../body")};
    }
};

TEST_F(CHitTest, FlashesRedAndRevertsAfterItsDuration) {
    flash->hit();
    EXPECT_EQ(sprite->modulate, flash->flash_color);
    step_seconds(0.1);
    EXPECT_EQ(sprite->modulate, flash->flash_color);
    step_seconds(0.03);
    EXPECT_EQ(sprite->modulate, BLUE);
}

TEST_F(CHitTest, HitsInARowAllRestoreTheFirstRememberedTint) {
    flash->hit();
    step_seconds(0.05);
    flash->hit();  // during the first flash: red must not become the remembered tint
    engine::Color remembered;
    ASSERT_TRUE(flash->original_color(sprite->get_instance_id(), remembered));
    EXPECT_EQ(remembered, BLUE);
    step_seconds(0.08);  // the first flash ends and shortens the second
    EXPECT_EQ(sprite->modulate, BLUE);

    sprite->modulate = engine::Color(0, 1, 0, 1);  // changed by someone else after the first flash
    step_seconds(0.06);
    EXPECT_EQ(sprite->modulate, BLUE) << "the second revert puts the remembered tint back";
}

TEST_F(CHitTest, GoneSpritesAreSkippedAndForgotten) {
    flash->affected_nodes.push_back(engine::NodePath("../missing"));
    flash->hit();
    const engine::ObjectID gone = sprite->get_instance_id();
    sprite->queue_free();
    step_seconds(0.2);
    engine::Color remembered;
    EXPECT_FALSE(flash->original_color(gone, remembered));
    EXPECT_TRUE(lines().empty());
}

TEST_F(CHitTest, AFlashWhoseFigureIsGoneDoesNothing) {
    flash->hit();
    figure->queue_free();
    step_seconds(0.2);  // the pending revert must not touch the freed sprite
    EXPECT_EQ(scene()->get_child_count(), 0);
}

}  // namespace
}  // namespace game::testing
