// The straw target under artillery: blasts, team shots and trains give their amount, a spiked
// barrel none (the target's own applies), and the counts above its head add artillery to damage.

#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "engine/ui/label.h"
#include "game/elements/training_target.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

class TrainingTargetTest : public engine::testing::TestTree {
protected:
    TrainingTarget* target = nullptr;

    void SetUp() override {
        engine::resources::set_root(INSURRECTO_RES_DIR);
        TestTree::SetUp();
        target = add(dynamic_cast<TrainingTarget*>(engine::instantiate_scene("elements/training_target")));
        ASSERT_NE(target, nullptr);
        step();
    }
    std::string counts() { return dynamic_cast<engine::Label*>(target->get_node("counts"))->get_text(); }
};

TEST_F(TrainingTargetTest, ArtilleryCountsApartFromDamageAndAddsToTheShownDamage) {
    target->call("damage_by_artillery", 200.0);
    target->call("damage_by_artillery");  // a spiked barrel gives no amount
    target->call("damage", 24.0);
    EXPECT_DOUBLE_EQ(target->artillery_taken, 2 * TrainingTarget::ARTILLERY_DEFAULT);
    EXPECT_DOUBLE_EQ(target->damage_taken, 24.0);
    EXPECT_NE(counts().find("Damage 424"), std::string::npos) << counts();
}

}  // namespace
}  // namespace game::testing
