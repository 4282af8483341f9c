// The corpse: the ragdoll that falls from the dead person's pose and holds together, its clothes,
// skin and blood, the decay among the dead, the turn of a bitten corpse and the monster that takes
// its place, and the hand-over every dying person makes.

#include <cmath>
#include <string>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/pin_joint_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/static_body_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/elements/dead_infectable.h"
#include "game/script/corpse_handover.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Handle;
using engine::Node;
using engine::RigidBody2D;
using engine::Sprite2D;
using engine::Vector2;

constexpr const char* CORPSE = "elements/dead_infectable";
constexpr const char* STAND_IN = "tests/aswang_standin";
constexpr const char* PARTS[] = {"head", "body", "leg_left", "leg_right", "shin_left", "shin_right"};

/// The project's services and an empty scene with flat ground at y = 0.
class CorpseTest : public PlayerTest {
protected:
    // The services are loaded before the level is built, because the corpse and its sounds hang
    // from a complete tree with a current scene.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        level = new engine::Node2D();
        level->set_name("level");
        root()->add_child(level);
        tree().set_current_scene(level);
        auto* ground = new engine::StaticBody2D();
        auto* shape = new engine::CollisionShape2D();
        shape->set("shape", "rectangle");
        shape->set("size", Vector2(6000, 40));
        // The rectangle is 40 high and placed by its centre, so its top edge lies at y = 0.
        shape->position = Vector2(0, 20);
        ground->add_child(shape);
        level->add_child(ground);
        step();
    }

    engine::Node2D* level = nullptr;

    /// A corpse filled by `fill` and handed over as a dying person does, torso at `at`.
    template <class F>
    DeadInfectable* corpse_at(Vector2 at, F&& fill, bool facing_left = false, std::optional<bool> bite = {}) {
        auto* made = dynamic_cast<DeadInfectable*>(engine::instantiate_scene(CORPSE));
        EXPECT_NE(made, nullptr);
        fill(*made);
        EXPECT_TRUE(add_corpse(level, made, at, facing_left, bite));
        return made;
    }
    DeadInfectable* corpse_at(Vector2 at) {
        return corpse_at(at, [](DeadInfectable&) {});
    }
    /// A bitten corpse whose monster is the test stand-in.
    DeadInfectable* bitten_at(Vector2 at, bool head_wound = false) {
        // Top and hair differ from the default clothes, so finding them on the monster later
        // proves that they were carried over.
        return corpse_at(
            at,
            [&](DeadInfectable& c) {
                c.infected_scene = STAND_IN;
                c.hit_head = head_wound;
                c.equipped_top = "rayadillo";
                c.equipped_hair = "none";
            },
            false, true);
    }

    static RigidBody2D* part(Node* corpse, const char* name) { return corpse->get_node_as<RigidBody2D>(name); }
    static Sprite2D* sprite(Node* corpse, const char* path) { return corpse->get_node_as<Sprite2D>(path); }
    static engine::AnimationPlayer* player(Node* corpse, const char* name) {
        return corpse->get_node_as<engine::AnimationPlayer>(name);
    }
    /// Runs until the bitten corpse's skin has turned and its parts begin to rise.
    void run_until_rising(Node* corpse) {
        // Turning takes a random time, so the loop watches for the rising animation and gives up
        // after 8 s.
        for (int i = 0; i < 60 * 8 && !player(corpse, "zombie_animation")->is_playing(); ++i)
            step();
        // A fatal assertion in a helper ends only the helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(player(corpse, "zombie_animation")->is_playing());
    }
    // Only the level's direct children are looked at, which is where the corpse leaves its
    // monster.
    int stand_ins() const {
        int n = 0;
        for (const Node* child : level->get_children())
            n += child->get_scene_file_path() == STAND_IN;
        return n;
    }
};

// ---------------------------------------------------------------- the ragdoll

// Where each joint holds its two parts: the anchor seen from either part, in the world.
struct Anchors {
    Vector2 from_a, from_b;
};
// A joint holds as long as the same anchor, worked out from either part, lands on one point. The
// place of the anchor in a part's own frame is the joint's position less the part's upright
// position. With a joint at (0, -50) and a part standing at (0, -80), it would be (0, 30), which
// the part's present transform then carries into the world.
Anchors anchors_of(Node* corpse, const engine::PinJoint2D& joint) {
    // The parts stand upright in the scene file; the joint's place in each part's own frame is
    // what it was there.
    const auto* stand = corpse->get_node_as<engine::AnimationPlayer>("anim")->get_animation("stand");
    // The upright positions come from the first keys of the standing animation, since the parts
    // themselves have moved by now. A part without such a track counts as standing at the origin.
    auto standing = [&](const std::string& name) {
        for (const auto& track : stand->tracks)
            if (track.path.to_string() == name + ":position")
                return track.keys.front().value.as_vector2();
        return Vector2();
    };
    // The joint names its parts relative to itself, so the leading "../" is cut off to look them
    // up from the corpse.
    auto* a = corpse->get_node_as<RigidBody2D>(joint.node_a.to_string().substr(3));
    auto* b = corpse->get_node_as<RigidBody2D>(joint.node_b.to_string().substr(3));
    return {a->get_global_transform().xform(joint.position - standing(a->get_name())),
            b->get_global_transform().xform(joint.position - standing(b->get_name()))};
}

class PoseTest : public CorpseTest, public ::testing::WithParamInterface<const char*> {};

// The pose only sets the starting places. From there physics takes over, and the joints alone must
// keep the parts together through the fall.
TEST_P(PoseTest, TheCorpseStartsInThePoseAndFallsInOnePiece) {
    DeadInfectable* corpse = corpse_at(Vector2(0, -200), [](DeadInfectable& c) { c.pose = GetParam(); });
    step();
    const auto* pose = player(corpse, "anim")->get_animation(GetParam());
    ASSERT_NE(pose, nullptr);
    const auto& head_track = pose->tracks[0];
    // The head's track is taken by its index, so its path is checked first. With the tracks in
    // another order the comparison below would be about some other part.
    ASSERT_EQ(head_track.path.to_string(), "head:position");
    // One frame of falling and the pull of the joints may already have shifted the head a little,
    // hence the margin.
    EXPECT_LT((part(corpse, "head")->position - head_track.keys.front().value.as_vector2()).length(), 6.0)
        << "the head starts where the pose puts it";
    step_seconds(3.0);
    const double torso_y = part(corpse, "body")->get_global_position().y;
    EXPECT_GT(torso_y, -40.0) << "fallen";
    EXPECT_LT(torso_y, 0.0) << "on the ground";
    for (Node* child : corpse->get_children())
        if (auto* joint = dynamic_cast<engine::PinJoint2D*>(child)) {
            const Anchors at = anchors_of(corpse, *joint);
            // Joints give way slightly under load, so a gap of under 3 still counts as held.
            EXPECT_LT((at.from_a - at.from_b).length(), 3.0) << joint->get_name() << " holds";
        }
}

// The names are those of the animations in the corpse's player. A pose needs an animation of the
// same name for the lookup in the test to succeed.
INSTANTIATE_TEST_SUITE_P(Corpse, PoseTest,
                         ::testing::Values("stand", "crouch", "crouching", "kneel", "kneel_left", "run", "lay",
                                           "lay_left"));

// Nothing is filled in here, so this fixes what a corpse looks like when its maker leaves every
// field alone.
TEST_F(CorpseTest, APlacedCorpseKeepsTheDefaultsCriesAndLiesOnTheAlliedCorpseLayer) {
    DeadInfectable* corpse = corpse_at(Vector2(0, -60));
    step();
    EXPECT_EQ(corpse->pose, "stand");
    EXPECT_EQ(sprite(corpse, "body/body")->texture, "sprites/part_top_kestoval");
    EXPECT_EQ(sprite(corpse, "leg_left/leg_left")->texture, "sprites/part_leg_kestoval");
    EXPECT_EQ(sprite(corpse, "shin_right/sprites/shin_right")->texture, "sprites/part_shin_kestoval");
    EXPECT_EQ(sprite(corpse, "head/hair")->texture, "sprites/part_hair_flat");
    EXPECT_EQ(sprite(corpse, "shin_left/sprites/boot_left")->texture, "sprites/part_foot_boots");
    // The skin shade is a grey laid over the skin sprites only. The head is dimmed by it and the
    // shirt keeps its full colour.
    EXPECT_EQ(sprite(corpse, "head/head")->modulate, engine::Color(0.85, 0.85, 0.85, 1.0));
    EXPECT_EQ(sprite(corpse, "body/body")->modulate, engine::Color(1, 1, 1, 1)) << "cloth is not skin";
    EXPECT_TRUE(corpse->get_node_as<engine::AudioStreamPlayer2D>("audio_human")->is_playing());
    EXPECT_FALSE(player(corpse, "skin")->is_playing());
    for (const char* name : PARTS) {
        EXPECT_TRUE(part(corpse, name)->get_collision_layer_value(15)) << name;
        EXPECT_TRUE(part(corpse, name)->is_in_group(std::string("part_") + name));
    }
    // Only the torso carries this group, so a corpse of six parts stands in it once.
    EXPECT_TRUE(part(corpse, "body")->is_in_group("dead"));
    EXPECT_FALSE(part(corpse, "head")->is_in_group("dead"));
    EXPECT_FALSE(corpse->is_in_group("infected"));
}

struct ClothesCase {
    const char* name;
    const char* hair;
    const char* foot;
    const char* hair_picture;  // what the hair sprite shows
    const char* boot_picture;
    bool warns;
};

class ClothesTest : public CorpseTest, public ::testing::WithParamInterface<ClothesCase> {};

// Hair and boots are looked up by name. The word none gives an empty picture without complaint,
// and a name without a picture gives an empty one with a warning.
TEST_P(ClothesTest, HairAndFeetShowWhatWasWorn) {
    const ClothesCase& c = GetParam();
    DeadInfectable* corpse = corpse_at(Vector2(0, -60), [&](DeadInfectable& d) {
        d.equipped_hair = c.hair;
        d.equipped_foot = c.foot;
    });
    step();
    EXPECT_EQ(sprite(corpse, "head/hair")->texture, c.hair_picture);
    // One setting dresses both feet, so both boots are checked.
    for (const char* boot : {"shin_left/sprites/boot_left", "shin_right/sprites/boot_right"})
        EXPECT_EQ(sprite(corpse, boot)->texture, c.boot_picture);
    EXPECT_TRUE(sprite(corpse, "shin_left/sprites/foot_left")->is_visible()) << "bare feet are there under the boots";
    // The check works both ways: the warning must appear for the bad name and must stay away for
    // the others.
    EXPECT_EQ(printed_containing("WARNING: Missing resource: "), c.warns);
}

// The doubled backslash in the source is a single one in the name, which has no picture to match.
INSTANTIATE_TEST_SUITE_P(
    Corpse, ClothesTest,
    ::testing::Values(ClothesCase{"Worn", "long", "sandals", "sprites/part_hair_long", "sprites/part_foot_sandals", false},
                      ClothesCase{"NoneIsNothing", "none", "none", "", "", false},
                      ClothesCase{"NoPictureWarns", "bad\\name", "boots", "", "sprites/part_foot_boots", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A person who was already a monster makes no human cry and has the turned skin from the start,
// without playing the change.
TEST_F(CorpseTest, AMonstersCorpseIsTurnedSilentAndEachPartIsCleanOneTimeInSix) {
    DeadInfectable* corpse = corpse_at(Vector2(0, -60), [](DeadInfectable& c) { c.infected_already = true; });
    step();
    EXPECT_FALSE(corpse->get_node_as<engine::AudioStreamPlayer2D>("audio_human")->is_playing());
    // The assigned animation is read instead of the current one, because it stays set after the
    // animation has come to its end.
    EXPECT_EQ(player(corpse, "skin")->get_assigned_animation(), "turned");
    EXPECT_NE(sprite(corpse, "head/head")->self_modulate, engine::Color(1, 1, 1, 1));
    // Many more blood draws than one corpse makes.
    const char* bloody[] = {"head/bloody", "body/bloody", "leg_left/bloody", "leg_right/bloody",
                            "shin_left/sprites/bloody", "shin_right/sprites/bloody"};
    int clean = 0, draws = 0;
    for (int i = 0; i < 100; ++i) {
        // A clean draw may leave the sprite untouched. Clearing it first keeps the picture of the
        // draw before from being counted as new blood.
        for (const char* path : bloody)
            sprite(corpse, path)->texture.clear();
        corpse->call("draw_blood");
        for (const char* path : bloody) {
            // The text is empty for a clean part. Otherwise it must be one of the blood pictures,
            // which share a piece of their name.
            const std::string& t = sprite(corpse, path)->texture;
            clean += t.empty();
            ++draws;
            if (!t.empty()) {
                EXPECT_TRUE(t.find("_bloody_") != std::string::npos) << t;
            }
        }
    }
    EXPECT_NEAR(double(clean) / draws, 1.0 / 6.0, 0.05);  // 600 draws: about four standard deviations
}

// The sprites are drawn facing different ways in the scene, so turning left clears the flip on
// head and hair but sets it on the body. The shins are mirrored by the scale of the node that
// holds their sprites, which takes the foot and boot along.
TEST_F(CorpseTest, FacingLeftMirrorsTheHeadTopAndShinsOnlyOnceStarted) {
    auto* waiting = dynamic_cast<DeadInfectable*>(engine::instantiate_scene(CORPSE));
    // This corpse was never added to the tree, so its start-up has not run and the call must leave
    // the sprites as they were.
    waiting->faceLeft();  // not started: nothing
    EXPECT_TRUE(sprite(waiting, "head/head")->flip_h);
    // No tree owns it, so it is deleted directly.
    delete waiting;
    DeadInfectable* corpse = corpse_at(Vector2(0, -60), [](DeadInfectable&) {}, true);
    step();
    EXPECT_FALSE(sprite(corpse, "head/head")->flip_h);
    EXPECT_FALSE(sprite(corpse, "head/hair")->flip_h);
    EXPECT_TRUE(sprite(corpse, "body/body")->flip_h);
    EXPECT_EQ(corpse->get_node_as<engine::Node2D>("shin_left/sprites")->scale.x, -1.0);
    EXPECT_EQ(corpse->get_node_as<engine::Node2D>("shin_right/sprites")->scale.x, -1.0);
}

// ---------------------------------------------------------------- decay

struct DecayCase {
    const char* name;
    bool can_decay, bitten;
    int others;  // dead bodies laid beside it, one after another
    bool decays;
};

class DecayTest : public CorpseTest, public ::testing::WithParamInterface<DecayCase> {};

// Each dead torso that comes near is counted, and the third starts a timer of 5 to 15 s. When it
// runs out the decay animation plays, and then the corpse is freed.
TEST_P(DecayTest, TheThirdDeadBodyNearStartsTheDecay) {
    const DecayCase& c = GetParam();
    DeadInfectable* corpse = corpse_at(
        Vector2(0, -60),
        [&](DeadInfectable& d) {
            d.canDecay = c.can_decay;
            d.infected_scene = STAND_IN;
        },
        false, c.bitten);
    Handle<Node> kept(corpse);
    auto* timer = corpse->get_node_as<engine::Timer>("decay");
    step_seconds(1.0);
    // The corpse has had a second to settle among its own six parts. If it counted its own torso,
    // the third neighbour would come one too early.
    EXPECT_EQ(corpse->neighbors, 0) << "its own parts are not its neighbours";
    double left = 0.0;
    for (int i = 1; i <= c.others; ++i) {
        // The others are laid down one by one with a few frames between them, so that each is
        // noticed before the next and the exact one that starts the timer is known.
        corpse_at(Vector2(20.0 * i, -60));
        step(3);
        if (i == 3 && c.decays) {
            left = timer->get_time_left();
            // The timer may have run for up to three frames before it is read, so slightly under
            // five seconds is allowed.
            EXPECT_GE(left, 5.0 - 0.1);
            EXPECT_LE(left, 15.0);
        }
    }
    // A corpse that may not decay, or one that was bitten, does not count at all. Its number stays
    // at 0 however many lie beside it.
    EXPECT_EQ(corpse->neighbors, c.can_decay && !c.bitten ? c.others : 0);
    EXPECT_EQ(!timer->is_stopped(), c.decays);
    if (!c.decays)
        return;
    if (c.others > 3) {
        // A timer started again by the fourth body would draw a new time. Less time left than
        // before shows that the first draw is still running.
        EXPECT_LT(timer->get_time_left(), left) << "a later neighbour does not restart it";
    }
    step_seconds(timer->get_time_left() + 0.1);
    EXPECT_EQ(player(corpse, "anim")->get_current_animation(), "decay");
    // The animation ends within this time and the corpse is freed with it.
    step_seconds(2.1);
    EXPECT_FALSE(kept.is_valid());
}

INSTANTIATE_TEST_SUITE_P(Corpse, DecayTest,
                         ::testing::Values(DecayCase{"TwoAreNotEnough", true, false, 2, false},
                                           DecayCase{"TheThird", true, false, 3, true},
                                           DecayCase{"TheFourthChangesNothing", true, false, 4, true},
                                           DecayCase{"NeverWhenItMayNot", false, false, 4, false},
                                           DecayCase{"NeverWhenBitten", true, true, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a torso there is nothing to count neighbours with, so the timer starts by itself shortly
// after start-up. The second corpse is freed within that delay, and whatever was waiting for it
// must not run on a corpse that is gone.
TEST_F(CorpseTest, ACorpseWithoutATorsoDecaysByItselfAndOneGoneFirstRunsNothing) {
    DeadInfectable* lone = corpse_at(Vector2(0, -60));
    Node* torso = lone->get_node("body");
    // Taking a child out of the tree does not free it. It belongs to the test from then on, hence
    // the delete.
    lone->remove_child(torso);
    delete torso;
    DeadInfectable* gone = corpse_at(Vector2(200, -60));
    step();
    gone->queue_free();
    step_seconds(0.6);
    auto* timer = lone->get_node_as<engine::Timer>("decay");
    EXPECT_FALSE(timer->is_stopped());
    // Up to 0.6 s have passed since the start, but the timer begins only after a delay, so no more
    // than 0.2 of its five seconds may be missing.
    EXPECT_GE(timer->get_time_left(), 5.0 - 0.2);
    EXPECT_LE(timer->get_time_left(), 12.0);
}

// ---------------------------------------------------------------- turning and rising

struct RiseCase {
    double degrees;
    const char* animation;
    const char* state;
};

// The rule is a plain function of the angle, so it is tried without a scene.
TEST(CorpseRise, TheTorsosAngleChoosesTheRiseAndTheFirstState) {
    // Whole turns drop out and the sign stays: 540 acts as 180 and -540 as -180. A half turn
    // therefore gives different results by its sign, turn for 180 and turn_reverse for -180. At
    // 359 the torso is almost upright again and gets the same answer as 0.
    const RiseCase cases[] = {{0, "turn_reverse", "rise_upside"},    {90, "turn", "rise_downside"},
                              {-180, "turn_reverse", "rise_upside"}, {180, "turn", "rise_downside"},
                              {540, "turn", "rise_downside"},        {-90, "turn_reverse", "rise_upside"},
                              {-540, "turn_reverse", "rise_upside"}, {359, "turn_reverse", "rise_upside"}};
    for (const RiseCase& c : cases) {
        const DeadInfectable::Rise rise = DeadInfectable::rise_for(c.degrees);
        // Both sides are C strings, so their text is compared. Comparing the pointers would depend
        // on where the strings are stored.
        EXPECT_STREQ(rise.animation, c.animation) << c.degrees;
        EXPECT_STREQ(rise.state, c.state) << c.degrees;
    }
}

// The stages follow one another: the skin turns while the body still lies as a ragdoll, then the
// parts freeze and an animation lifts them, and at its end the monster replaces the corpse.
TEST_F(CorpseTest, ABittenCorpseTurnsRisesFromWhereItLiesAndTheMonsterTakesItsPlaceInItsClothes) {
    DeadInfectable* corpse = bitten_at(Vector2(0, -60));
    Handle<Node> kept(corpse);
    step();
    EXPECT_TRUE(corpse->is_in_group("infected"));
    EXPECT_EQ(player(corpse, "skin")->get_current_animation(), "turn");
    // The speed of the turning is drawn at random within these limits, so corpses that fall
    // together do not rise in step.
    const double speed = player(corpse, "skin")->speed_scale;
    EXPECT_GE(speed, 0.8);
    EXPECT_LE(speed, 1.2);
    run_until_rising(corpse);
    RigidBody2D* torso = part(corpse, "body");
    const std::string rising = player(corpse, "zombie_animation")->get_current_animation();
    // The choice is made from the angle at which the torso came to rest, which is still readable
    // here because the rise has only just begun. The function takes degrees and the node keeps
    // radians.
    EXPECT_EQ(rising, DeadInfectable::rise_for(torso->rotation * 180.0 / M_PI).animation);
    // The corpse node stayed where it was while its parts fell away from it. Before the rise it is
    // moved so that the torso lies 80 below it, which gives the animation its starting frame.
    EXPECT_NEAR(corpse->get_global_position().y, torso->get_global_position().y - 80.0, 1.0);
    // The animation now moves the parts, and physics acting on them at the same time would pull
    // them away from it.
    for (const char* name : PARTS)
        EXPECT_TRUE(part(corpse, name)->is_frozen()) << name;
    // The place is copied now, because the torso will have been freed by the time it is compared.
    const Vector2 lying = torso->get_global_position();
    step_seconds(1.6);
    EXPECT_FALSE(kept.is_valid());
    // This one is fatal on failure, since the lines below use the monster without asking whether
    // it is there.
    ASSERT_EQ(stand_ins(), 1);
    auto* monster = dynamic_cast<engine::Node2D*>(level->get_node("aswang_standin"));
    EXPECT_LT((monster->get_global_position() - lying).length(), 30.0) << "where the torso lay";
    Node* outfit = monster->get_node("outfit");
    EXPECT_EQ(outfit->get("equipped_top").as_string(), "rayadillo");
    EXPECT_EQ(outfit->get("equipped_hair").as_string(), "none");
    // The outfit is told to wear what it was given. The clothes checked above count only under
    // this setting.
    EXPECT_EQ(monster->get("selection_type").as_string(), "override");
    int growls = 0;
    // The growl hangs under the root, so it is not cut off when the corpse is freed.
    for (const Node* child : root()->get_children())
        growls += child->get_scene_file_path() == "elements/sound_aswang_transform";
    EXPECT_EQ(growls, 1);
}

// A head wound does not stop the turning or the start of the rise. It takes effect afterwards: no
// monster comes, and the corpse stays frozen in its place.
TEST_F(CorpseTest, ABittenCorpseShotInTheHeadRisesNoFurtherAndLeavesTheMonsters) {
    DeadInfectable* corpse = bitten_at(Vector2(0, -60), true);
    Handle<Node> kept(corpse);
    run_until_rising(corpse);
    // The same wait that ends in a monster for a corpse without the wound, so the two tests can be
    // compared directly.
    step_seconds(1.6);
    ASSERT_TRUE(kept.is_valid());
    EXPECT_EQ(stand_ins(), 0);
    // It leaves the group when it is clear that it will not rise, so it no longer counts among
    // those about to turn.
    EXPECT_FALSE(corpse->is_in_group("infected"));
    EXPECT_TRUE(part(corpse, "body")->is_frozen());
    const Vector2 still = part(corpse, "head")->get_global_position();
    // The longest decay timer is 15 s and its animation about 2 s, so a decay begun now would have
    // finished within this wait.
    step_seconds(20.0);
    EXPECT_TRUE(kept.is_valid()) << "never decays";
    EXPECT_EQ(part(corpse, "head")->get_global_position(), still);
}

// When the scene cannot be found, the corpse is still removed and the growl still sounds. Only the
// monster is left out, and one line says so.
TEST_F(CorpseTest, WithoutItsMonstersSceneTheCorpseGoesWithOneLineAndTheGrowl) {
    DeadInfectable* corpse = corpse_at(
        Vector2(0, -60), [](DeadInfectable& c) { c.infected_scene = "elements/no_such_monster"; }, false, true);
    Handle<Node> kept(corpse);
    run_until_rising(corpse);
    step_seconds(1.6);
    EXPECT_FALSE(kept.is_valid());
    EXPECT_TRUE(printed("ERROR: infected_scene is not assigned."));
    int growls = 0;
    for (const Node* child : root()->get_children())
        growls += child->get_scene_file_path() == "elements/sound_aswang_transform";
    EXPECT_EQ(growls, 1);
}

// The rising animation gets its first keys from where the parts of each corpse lie. Were both
// corpses to write into one shared animation, the later one would overwrite the earlier and both
// would start from the same place.
TEST_F(CorpseTest, TwoCorpsesTurningAtOnceEachRiseFromTheirOwnPose) {
    DeadInfectable* standing = bitten_at(Vector2(-300, -60));
    DeadInfectable* lying = corpse_at(
        Vector2(300, -20),
        [](DeadInfectable& c) {
            c.pose = "lay";
            c.infected_scene = STAND_IN;
            // With both limits at 1 the random speed has only one value, so both corpses finish
            // turning together.
            c.anim_speed_min = c.anim_speed_max = 1.0;
        },
        false, true);
    standing->anim_speed_min = standing->anim_speed_max = 1.0;
    // This corpse was already added when its limits were changed, so the speed of its player is
    // set as well and does not depend on an earlier draw.
    player(standing, "skin")->speed_scale = 1.0;
    run_until_rising(standing);
    ASSERT_TRUE(player(lying, "zombie_animation")->is_playing());
    for (DeadInfectable* corpse : {standing, lying}) {
        const auto* rise = player(corpse, "zombie_animation");
        const auto* animation =
            const_cast<engine::AnimationPlayer*>(rise)->get_animation(rise->get_assigned_animation());
        const Vector2 first = animation->tracks[10].keys.front().value.as_vector2();  // the torso
        // The keys are positions inside the corpse, so the torso's place in the world is brought
        // into the same frame before the two are compared.
        const Vector2 torso_then = corpse->to_local(part(corpse, "body")->get_global_position());
        EXPECT_LT((first - torso_then).length(), 12.0) << "starts about where its torso lies";
    }
    const auto first_of = [&](DeadInfectable* corpse) {
        auto* rise = player(corpse, "zombie_animation");
        return rise->get_animation(rise->get_assigned_animation())->tracks[0].keys.front().value.as_vector2();
    };
    // One corpse fell from standing and the other was laid down, so equal first keys could only
    // come from sharing.
    EXPECT_NE(first_of(standing), first_of(lying));
}

// ---------------------------------------------------------------- the hand-over

TEST_F(CorpseTest, TheHandOverGivesLookWoundsAndKindAndAddsTheCorpseWithTheBiteOfTheMoment) {
    auto* corpse = dynamic_cast<DeadInfectable*>(engine::instantiate_scene(CORPSE));
    // The wound is marked before the hand-over, whose own list says nothing about the left leg.
    mark_corpse_wound(corpse, "leg_left");
    CorpseHandover look;
    look.pose = "kneel";
    look.equipped_hair = "long";
    look.equipped_top = "rayadillo";
    look.equipped_bottom = "white";
    look.equipped_foot = "none";
    look.skin_shade = 0.6;
    // The first of the six entries is the head. A false entry means no new wound and does not
    // clear one that is already there.
    look.wounds = {true, false, false, false, false, false};
    look.infected_already = true;
    look.canDecay = false;
    corpse_handover(corpse, look);
    EXPECT_TRUE(corpse->hit_leg_left) << "a wound marked earlier stays";
    EXPECT_TRUE(corpse->hit_head);
    EXPECT_FALSE(corpse->pulverized);
    EXPECT_EQ(corpse->pose, "kneel");
    EXPECT_EQ(corpse->equipped_foot, "none");
    EXPECT_DOUBLE_EQ(corpse->skin_shade, 0.6);
    EXPECT_TRUE(corpse->infected_already);
    EXPECT_FALSE(corpse->canDecay);
    EXPECT_TRUE(add_corpse(level, corpse, Vector2(40, -60), true, false));
    // The second call is refused because the corpse already has its place. It carries the opposite
    // answer about the bite, so the check that follows shows that a refused call changes nothing.
    EXPECT_FALSE(add_corpse(level, corpse, Vector2(40, -60), true, true)) << "added once";
    EXPECT_FALSE(corpse->infected);
    EXPECT_EQ(corpse->get_parent(), level);
    EXPECT_EQ(corpse->get_global_position(), Vector2(40, -60));
    // The call adds the corpse at once but leaves the collision layer for later in the frame, so
    // the torso gets it only with the next step.
    EXPECT_FALSE(part(corpse, "body")->get_collision_layer_value(15)) << "the layer comes after the corpse is in";
    step();
    EXPECT_TRUE(part(corpse, "body")->get_collision_layer_value(15));
    EXPECT_FALSE(sprite(corpse, "head/head")->flip_h) << "facing left";
}

}  // namespace
}  // namespace game::testing
