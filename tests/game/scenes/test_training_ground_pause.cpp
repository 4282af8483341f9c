// A pause on the training ground holds the world still: a shot bullet, the player and every other
// body stand where they were, the rifle's bolt does not move, and all of it goes on at resume.

#include <map>

#include "engine/physics/collision_object_2d.h"
#include "game/script/firearm.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

class TrainingGroundPause : public PlayerTest {
protected:
    /// Where every body and area of the tree stands now.
    std::map<engine::ObjectID, engine::Vector2> bodies() {
        std::map<engine::ObjectID, engine::Vector2> at;
        collect(root(), at);
        return at;
    }
    static void collect(engine::Node* n, std::map<engine::ObjectID, engine::Vector2>& at) {
        if (auto* body = dynamic_cast<engine::CollisionObject2D*>(n))
            at[body->get_instance_id()] = body->get_global_position();
        for (engine::Node* child : n->get_children())
            collect(child, at);
    }
    engine::Node2D* bullet() {
        return dynamic_cast<engine::Node2D*>(tree().get_first_node_in_group("bullet"));
    }
};

TEST_F(TrainingGroundPause, FirePauseThreeSecondsThenGoOn) {
    start();
    land();
    auto* rifle = dynamic_cast<Firearm*>(player->weapon.get());
    ASSERT_TRUE(rifle);
    rifle->chamber_content = 1;
    rifle->magazine_content = 4;
    const auto at_start = bodies();
    push(std::make_shared<engine::InputEventMouseMotion>(engine::Vector2(1100, 300), engine::Vector2()));
    hold("mouse_right");
    hold("mouse_left");
    let_go("mouse_left");
    step_seconds(0.35);  // the bullet flies, the bolt has thrown the empty case out
    engine::Handle<engine::Node2D> shot(bullet()), case_thrown;
    for (const auto& [id, at] : bodies())
        if (auto* body = dynamic_cast<engine::Node2D*>(engine::ObjectDB::get(id));
            !at_start.count(id) && body != shot.get())
            case_thrown = body;
    ASSERT_TRUE(shot.get() && case_thrown.get());

    tree().set_pause(true);
    step();  // the frame in which the pause began
    const auto before = bodies();
    step_seconds(3.0);
    EXPECT_EQ(bodies(), before) << "every body and area stands where it was, none came or went";
    EXPECT_LT(rifle->chamber_content, 1) << "the bolt stands still too";

    tree().set_pause(false);
    step(2);
    ASSERT_TRUE(shot.get() && case_thrown.get());
    EXPECT_NE(shot->get_global_position(), before.at(shot.get_id())) << "the bullet flies on";
    EXPECT_NE(case_thrown->get_global_position(), before.at(case_thrown.get_id())) << "the case falls on";
    step_seconds(0.5);
    EXPECT_EQ(rifle->chamber_content, 1) << "the bolt has brought up the next round";
}

}  // namespace
}  // namespace game::testing
