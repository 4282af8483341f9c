// Blades: the swing, the one body part it strikes (the first that came into reach and still
// exists), the head strike that mostly lands on the body, the team's reach; and the slash hurt
// area with its single contact and its short life.

#include "engine/scene/animation_player.h"
#include "engine/scene/packed_scene.h"
#include "game/script/blade.h"
#include "game/script/hurtbox_slash.h"
#include "tests/game/script/bullet_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;

/// Someone who carries a blade: a team, in group `soldier`.
class BladeWielder : public engine::Node2D {
    GCLASS(BladeWielder, engine::Node2D)
public:
    std::string team = "ally";
    static void bind(engine::Binder<BladeWielder>& b) { BIND_SETTING(b, team, "ally"); }
};

class BladeTest : public BulletTest {
protected:
    BladeWielder* wielder = nullptr;
    Blade* blade = nullptr;

    void SetUp() override {
        BulletTest::SetUp();
        wielder = new BladeWielder();
        wielder->add_to_group("soldier");
        scene->add_child(wielder);
        blade = dynamic_cast<Blade*>(engine::instantiate_scene("elements/weapon_mBolo"));
        ASSERT_NE(blade, nullptr);
        wielder->add_child(blade);
        step_frames(1);
    }

    /// A foe with one hit-part area `area_<part>` at x (the blade reaches from x 4 to 64).
    PersonDouble* foe_with(const std::string& part, double x) {
        auto* person = new PersonDouble();
        person->add_to_group("main_body");
        person->position = Vector2(x, 0);
        scene->add_child(person);
        auto* area = shaped<engine::Area2D>(person, {}, {6, 10}, {"shootable", ("part_" + part).c_str()}, 0);
        area->set_name("area_" + part);
        teams::apply_team(*area, teams::Role::FIGHTER_PARTS, "foe");
        step_frames(2);  // its entry is reported
        return person;
    }
};

TEST_F(BladeTest, SwingStrikesOnlyTheFirstPartThatCameIntoReachOnce) {
    PersonDouble* second = foe_with("body", 500);  // first in the tree, but it comes later
    PersonDouble* first = foe_with("leg_left", 50);
    second->position = Vector2(20, 0);
    step_frames(2);
    blade->use();
    step_frames(30);
    EXPECT_EQ(first->calls, (std::map<std::string, int>{{"hit_leg_left", 1}}));
    EXPECT_TRUE(second->calls.empty());

    first->queue_free();  // gone: the next one in reach takes the strike
    step_frames(1);
    blade->use();
    step_frames(30);
    EXPECT_EQ(second->calls, (std::map<std::string, int>{{"hit_body", 1}}));
}

TEST_F(BladeTest, SwingCannotRestartAndAHiddenBladeDoesNotSwing) {
    PersonDouble* foe = foe_with("body", 30);
    auto* anim = dynamic_cast<engine::AnimationPlayer*>(blade->get_node("anim"));
    blade->use();
    step_frames(5);
    const double into_the_swing = anim->get_current_animation_position();
    blade->use();
    EXPECT_DOUBLE_EQ(anim->get_current_animation_position(), into_the_swing);
    step_frames(30);
    EXPECT_EQ(foe->calls["hit_body"], 1);

    blade->input = false;
    blade->use();
    step_frames(30);
    EXPECT_EQ(foe->calls["hit_body"], 1);
}

TEST_F(BladeTest, EachPartIsStruckAsNamedAndAHeadMostlyOnTheBody) {
    for (const char* part : {"body", "leg_left", "leg_right", "shin_left", "shin_right"}) {
        PersonDouble* foe = foe_with(part, 30);
        blade->hurt();
        EXPECT_EQ(foe->calls, (std::map<std::string, int>{{std::string("hit_") + part, 1}})) << part;
        foe->queue_free();
        step_frames(1);
    }
    PersonDouble* foe = foe_with("head", 30);
    constexpr int STRIKES = 400;
    for (int i = 0; i < STRIKES; ++i)
        blade->hurt();
    EXPECT_EQ(foe->calls["hit_head"] + foe->calls["hit_body"], STRIKES);
    EXPECT_NEAR(foe->calls["hit_body"] / double(STRIKES), Blade::HEAD_TO_BODY_CHANCE, 0.06);
}

TEST_F(BladeTest, PartWithoutAPersonOrWithoutTheCallIsStruckToNoEffect) {
    auto* loose = shaped<engine::Area2D>(scene, {30, 0}, {6, 10}, {"shootable"}, teams::bit(teams::LAYER_FOE_PARTS));
    loose->set_name("area_body");
    step_frames(2);
    blade->hurt();
    auto* mute = new engine::Node2D();  // a person that offers no part operations
    mute->add_to_group("main_body");
    loose->reparent(mute, false);
    scene->add_child(mute);
    step_frames(2);
    blade->hurt();
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(BladeTest, ReachPointsAtTheOtherTeamsPartsAndTheCountsStayOne) {
    auto* sector = dynamic_cast<engine::Area2D*>(blade->get_node("hurt_sector"));
    EXPECT_TRUE(sector->get_collision_mask_value(teams::LAYER_FOE_PARTS));
    EXPECT_FALSE(sector->get_collision_mask_value(teams::LAYER_ALLY_PARTS));
    wielder->team = "foe";
    blade->update_team();
    EXPECT_TRUE(sector->get_collision_mask_value(teams::LAYER_ALLY_PARTS));
    EXPECT_FALSE(sector->get_collision_mask_value(teams::LAYER_FOE_PARTS));

    blade->set("chamber_content", 0);  // as a wielder writes the counts it picked up
    blade->set("magazine_content", 0);
    EXPECT_EQ(blade->get("chamber_content").as_int(), 1);
    EXPECT_EQ(blade->get("magazine_content").as_int(), 1);
    EXPECT_TRUE(blade->has_member("damage"));
}

TEST_F(BladeTest, EveryBladeSceneIsNamedForItsIdAndCarriesTheBlade) {
    for (const char* id : {"mBolo", "mBicuco", "mBarong", "mEspada", "mKris", "mSinmalayat"}) {
        engine::Node* made = engine::instantiate_scene(std::string("elements/weapon_") + id);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->get_name(), id);
        EXPECT_EQ(made->get("weapon_name").to_string(), id);
        EXPECT_EQ(made->get("category").to_string(), "melee");
        EXPECT_EQ(made->get("type").to_string(), "blade");
        delete made;
    }
}

// ---------------------------------------------------------------- slash

class SlashTest : public BulletTest {
protected:
    engine::Handle<HurtboxSlash> slash;

    /// A cut at the origin; its sectors fan out to the right, up to 66 px.
    void cut() {
        auto* made = dynamic_cast<HurtboxSlash*>(engine::instantiate_scene("elements/hurtbox_slash"));
        ASSERT_NE(made, nullptr);
        scene->add_child(made);
        slash = made;
    }
    /// A person's body on the foe layer at `at`, shootable or not.
    PropDouble* body(Vector2 at, bool shootable = true, Vector2 size = {8, 8}) {
        auto* b = shaped<PropDouble>(scene, at, size, {}, teams::bit(teams::LAYER_FOE_BODY));
        if (shootable)
            b->add_to_group("shootable");
        return b;
    }
};

TEST_F(SlashTest, FirstShootableBodyTakesFiftyOnceAndTheCutIsGone) {
    PropDouble* wide = body({50, 0}, true, {8, 120});  // in all three sectors at once
    cut();
    step_frames(3);
    EXPECT_EQ(wide->damage_taken, std::vector<double>{HurtboxSlash::DAMAGE});
    EXPECT_FALSE(slash.is_valid());
}

TEST_F(SlashTest, BodyThatCannotBeHurtUsesTheCutUp) {
    PropDouble* wall = body({40, 0}, false);
    cut();
    step_frames(2);
    PropDouble* late = body({40, 10});
    step_frames(3);
    EXPECT_TRUE(wall->damage_taken.empty());
    EXPECT_TRUE(late->damage_taken.empty());
    EXPECT_FALSE(slash.is_valid());
}

TEST_F(SlashTest, CheckOverlapHurtsOnlyTheFirstBodyAlreadyInside) {
    cut();
    PropDouble* first = body({40, 0});
    PropDouble* next = body({45, 4});
    slash->check_overlap("sector2");
    EXPECT_EQ(first->damage_taken, std::vector<double>{HurtboxSlash::DAMAGE});
    EXPECT_TRUE(next->damage_taken.empty());
    EXPECT_FALSE(slash->sector_hurting.get("sector2", true));
}

// A contact in any frame, also the one in which the 0.15 s run out, frees the cut once; the wait
// never comes back to a freed cut.
class SlashLifeTest : public SlashTest, public ::testing::WithParamInterface<int> {};

TEST_P(SlashLifeTest, ContactAndTimeOutTogetherFreeTheCutOnce) {
    cut();
    PropDouble* late = body({1000, 0});
    step_frames(GetParam());
    late->position = Vector2(40, 0);
    step_frames(20);
    EXPECT_FALSE(slash.is_valid());
    EXPECT_LE(late->damage_taken.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EntryFrames, SlashLifeTest, ::testing::Values(0, 6, 7, 8, 9, 10),
                         [](const auto& info) { return "AfterFrame" + std::to_string(info.param); });

TEST_F(SlashTest, WithoutContactTheCutLastsAFewFrames) {
    cut();
    step_frames(8);
    EXPECT_TRUE(slash.is_valid());
    step_frames(2);
    EXPECT_FALSE(slash.is_valid());
}

}  // namespace
}  // namespace game::testing
