// The props that come apart: the powder barrel that bullets, blasts and flying charges set off
// once and that sets off its neighbours, the breachable wall, and the structure whose parts fall
// one after another.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/rigid_body_2d.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/sprite_2d.h"
#include "game/elements/barrel_explosive.h"
#include "game/elements/brick_wall_explode.h"
#include "game/elements/effects_cannonExplosion.h"
#include "game/script/bullet.h"
#include "game/script/rigid_parts_explode.h"
#include "tests/game/elements/artillery_fixture.h"

namespace game::testing {
namespace {

// Places barrels, a wall and a stone structure in the field, sets them off with bullets, blasts or
// direct calls, and then steps the scene to check when each effect shows. Times are counted in
// frames, 60 to the second. Blasts and crash sounds are gathered by instance id, so a node seen in
// many frames counts once. Nodes that may be freed during a test are watched through handles,
// which are asked for the node before it is used.
constexpr const char* BARREL = "elements/barrel_explosive";

class BlastPropsTest : public ArtilleryTest {
protected:
    ExplosiveBarrel* barrel(Vector2 at, bool can_explode = true) {
        return place<ExplosiveBarrel>(BARREL, at, [&](ExplosiveBarrel& b) { b.canExplode = can_explode; });
    }
    /// Runs until the barrel's blast is in the scene; the frames it took, or -1.
    int frames_to_blast(std::set<uint64_t>& blasts, int limit) {
        // The size on entry is the baseline, so a caller can pass the same set again to wait for
        // the next blast: with one blast already noted, the call returns when the second appears.
        const size_t before = blasts.size();
        for (int frame = 1; frame <= limit; ++frame) {
            step_noting(1, BLAST, blasts);
            if (blasts.size() > before)
                return frame;
        }
        // A timeout fails the callers' lower bounds, which are all above zero.
        return -1;
    }
};

TEST_F(BlastPropsTest, ABarrelGoesOffOnceHoweverOftenItIsStruck) {
    struct Case {
        const char* what;
        bool can_explode;
        int bullets;  // fired at it in the same step
        bool person;  // someone's hit parts and body walk through it
        size_t blasts;
    };
    // The first two cases differ only in the number of bullets and expect the same single blast.
    // The last keeps an armed barrel and must leave it armed.
    const Case cases[] = {
        {"two bullets in one step", true, 2, false, 1},
        {"one bullet", true, 1, false, 1},
        {"two bullets, not armed", false, 2, false, 0},
        {"a person passing by", true, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExplosiveBarrel* target = barrel({0, 0}, c.can_explode);
        step();
        // The bullets start 300 units to the left at heights -30 and -22, so both are on their way
        // before the first can strike.
        for (int i = 0; i < c.bullets; ++i)
            launch_bullet(field, "elements/bullet_light", {"foe", std::nullopt, Vector2(-300, -30 + 8.0 * i), 0.0});
        StandInPerson* passer = c.person ? stand_in("foe", {0, 0}) : nullptr;
        std::set<uint64_t> blasts;
        // Half a second is well past the longest fuse of 13 frames, so a second blast would have
        // time to show.
        step_noting(30, BLAST, blasts);
        EXPECT_EQ(blasts.size(), c.blasts);
        // An armed barrel that blew up reads false, the one the person passed still reads true,
        // and the unarmed one stays false.
        EXPECT_EQ(target->canExplode, c.can_explode && c.blasts == 0) << "spent by the first, or never armed";
        if (passer)
            passer->queue_free();
        if (c.blasts) {
            // The barrel itself is still there after its blast; only its sprite is hidden.
            EXPECT_FALSE(target->get_node_as<engine::CanvasItem>("sprite")->is_visible());
            const auto found = of_scene(BLAST);
            // Stops here when there is no blast, since front() on an empty vector is undefined.
            ASSERT_FALSE(found.empty());
            auto* blast = dynamic_cast<CannonExplosion*>(found.front());
            EXPECT_EQ(blast->scale, Vector2(10, 10)) << "ten times the size";
            EXPECT_FALSE(blast->fire_display);
        }
        target->queue_free();
        // The next case starts with an empty set, so a blast still in the scene would be counted
        // again there.
        step(120);
    }
}

TEST_F(BlastPropsTest, ItsPiecesFlyAndItIsGoneTwoToFourSecondsLater) {
    ExplosiveBarrel* target = barrel({0, 0});
    step();
    std::vector<engine::Handle<engine::RigidBody2D>> pieces;
    // The entries are node paths relative to the barrel, not nodes.
    for (const engine::Variant& entry : target->fragment_nodes) {
        auto* piece = target->get_node_as<engine::RigidBody2D>(entry.as_node_path());
        ASSERT_NE(piece, nullptr);
        // Until the blast the pieces wait frozen and hidden, inside a box 40 wide and 49 high
        // above the barrel's origin.
        EXPECT_TRUE(piece->is_frozen());
        EXPECT_FALSE(piece->is_visible());
        EXPECT_GE(piece->position.x, -20.0);
        EXPECT_LE(piece->position.x, 20.0);
        EXPECT_GE(piece->position.y, -60.0);
        EXPECT_LE(piece->position.y, -11.0);
        pieces.emplace_back(piece);
    }
    // The pointer must not be used once the barrel is freed, so its end is read from a handle.
    engine::Handle<engine::Node> alive(target);
    target->explode();
    std::set<uint64_t> blasts;
    const int fuse = frames_to_blast(blasts, 30);
    EXPECT_GE(fuse, 6);   // 0.1 s
    EXPECT_LE(fuse, 13);  // 0.19 s and the frame's end
    for (const auto& piece : pieces) {
        EXPECT_FALSE(piece->is_frozen());
        EXPECT_TRUE(piece->is_visible());
    }
    // The fuse took at most 13 frames, so these 106 end by frame 119, just short of two seconds
    // after the call.
    step(2 * 60 - 14);
    EXPECT_TRUE(alive.get());
    step(2 * 60 + 4);
    EXPECT_FALSE(alive.get());
}

// The two neighbours stand equally far from the first barrel, so only canExplode tells them apart.
TEST_F(BlastPropsTest, ABlastSetsOffTheBarrelsItReachesAMomentLater) {
    ExplosiveBarrel* first = barrel({0, 0});
    ExplosiveBarrel* near = barrel({300, 0});
    ExplosiveBarrel* spent = barrel({-300, 0}, false);
    step();
    first->explode();
    std::set<uint64_t> blasts;
    const int first_blast = frames_to_blast(blasts, 30);
    ASSERT_GT(first_blast, 0);
    // The neighbour is still armed in the frame the blast appears, because the blast strikes it
    // only in a later step.
    EXPECT_TRUE(near->canExplode);
    // The set already holds the first blast, so this counts the frames from that one to the next.
    const int second_blast = frames_to_blast(blasts, 30);
    EXPECT_GE(second_blast, 6);
    EXPECT_LE(second_blast, 6 + 12 + 3) << "0.1 to 0.19 s after the blast reached it, and the frames' ends";
    EXPECT_FALSE(near->canExplode);
    EXPECT_FALSE(spent->canExplode);
    // A third blast would come within the same short fuse, so a further second is enough to rule
    // it out.
    step(60);
    EXPECT_EQ(blasts.size(), 2u) << "the barrel that could not go off adds none";
}

// The grid runs from (0, 0) to (900, -900), and only the corner barrel is set off by hand; the
// rest must follow by chain.
TEST_F(BlastPropsTest, AGridOfBarrelsGoesOffFromOneCornerOneBlastABarrel) {
    constexpr int GRID = 10;
    constexpr double GAP = 100.0;
    // 0.19 s is 11.4 frames, rounded up to 12.
    constexpr int LINK = 12 + 3;  // 0.19 s and three frames
    std::vector<engine::Handle<ExplosiveBarrel>> grid;
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col)
            grid.emplace_back(barrel({GAP * col, -GAP * row}));
    step();
    grid.front()->explode();
    struct Seen {
        int frame;
        Vector2 at;
    };
    std::map<uint64_t, Seen> blasts;
    for (int frame = 1; frame <= 60 * 5; ++frame) {
        step();
        // emplace leaves an existing entry alone, so each blast keeps the frame and place at which
        // it was first seen.
        for (engine::Node* n : of_scene(BLAST))
            blasts.emplace(n->get_instance_id().value, Seen{frame, dynamic_cast<engine::Node2D*>(n)->position});
    }
    EXPECT_EQ(blasts.size(), size_t(GRID * GRID)) << "one blast a barrel";
    // Each blast but the first comes within a link of the first blast that reached its barrel.
    const double reach = 70.0 * ExplosiveBarrel::BLAST_SCALE;
    for (const auto& [id, blast] : blasts) {
        // Ends as the earliest frame of a blast within reach. For a blast at frame 20 with others
        // in reach at 9 and 14 it becomes 9, and the gap of 11 is within the link of 15. It stays
        // at the blast's own frame when no earlier one was in reach, as for the first.
        int set_off = blast.frame;
        for (const auto& [other_id, other] : blasts)
            if (other_id != id && other.frame < set_off && other.at.distance_to(blast.at) < reach)
                set_off = other.frame;
        if (set_off != blast.frame) {
            EXPECT_LE(blast.frame - set_off, LINK) << "the barrel at " << blast.at.x << ", " << blast.at.y;
        }
    }
    EXPECT_FALSE(printed_containing("deferred calls in one flush"));
}

TEST_F(BlastPropsTest, ABlastBreachesTheWallAndEveryBreachDropsTheBricksAgain) {
    auto* wall = place<BrickWallExplode>("elements/brick_wall_explode", {0, 0});
    step();
    auto* picture = wall->get_node_as<engine::Sprite2D>("wall");
    add_cannon_blast(field, {0, -80});
    step(3);  // in place at the frame's end, it strikes in the next step, and the wall breaches at that frame's end
    EXPECT_EQ(picture->texture, BrickWallExplode::BREACHED_PICTURE);
    for (const engine::Variant& entry : wall->fragments) {
        auto* brick = wall->get_node_as<engine::RigidBody2D>(entry.as_node_path());
        EXPECT_TRUE(brick->is_visible());
        EXPECT_FALSE(brick->is_frozen());
    }
    auto* dust = wall->get_node_as<engine::CPUParticles2D>("dust");
    EXPECT_FALSE(dust->is_emitting()) << "each emitter waits 0.04 to 0.1 s";
    // Seven frames are about 0.117 s, longer than the longest wait of an emitter.
    step(7);
    EXPECT_TRUE(dust->is_emitting());
    EXPECT_TRUE(wall->get_node_as<engine::CPUParticles2D>("splinters")->is_emitting());
    // An emitter gone before its turn is passed over.
    wall->get_node_or_null("splinters")->queue_free();
    // The emitter is only queued for deletion here. It goes at the frame's end, before even the
    // shortest wait of 0.04 s is over, so its turn finds no node.
    wall->explode();
    step(8);
    EXPECT_TRUE(wall->is_inside_tree());
}

TEST_F(BlastPropsTest, AStructureDropsItsPartsInTurnAndClearsThemAway) {
    struct Case {
        const char* what;
        int parts;  // in the scene
        double lifetime;
        bool structure_freed;
    };
    // In the middle case max_parts is 5 but only four parts exist, and the structure then stays.
    // With lifetime 0 neither the parts nor the structure are cleared.
    const Case cases[] = {
        {"three parts", 3, 5.0, true},
        {"four of five", 4, 5.0, false},
        {"lifetime 0", 3, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* tower = place<RigidPartsExplode>("elements/stone_watchtower", {0, 0}, [&](RigidPartsExplode& t) {
            t.max_parts = c.parts == 4 ? 5 : 3;
            t.lifetime = c.lifetime;
            // The scene brings part1 to part3; the fourth is added under the name the numbering
            // expects.
            if (c.parts == 4) {
                auto* extra = dynamic_cast<engine::RigidBody2D*>(engine::instantiate_scene("elements/stone_course"));
                extra->set_name("part4");
                extra->position = Vector2(0, -210);
                t.add_child(extra);
            }
        });
        step();
        engine::Handle<engine::Node> alive(tower);
        std::vector<engine::Handle<engine::RigidBody2D>> parts;
        for (int i = 1; i <= c.parts; ++i)
            parts.emplace_back(tower->get_node_as<engine::RigidBody2D>("part" + std::to_string(i)));
        tower->destroy();
        tower->destroy();  // a second call frees nothing more
        // -1 means not seen yet, and only the first frame of each event is kept.
        std::vector<int> fell(size_t(c.parts), -1), gone(size_t(c.parts), -1);
        int structure_gone = -1;
        std::set<uint64_t> crashes;
        // Eight seconds cover the latest clearing, that of the fourth part at about frame 390.
        for (int frame = 1; frame <= 60 * 8; ++frame) {
            step();
            // The crash sounds are looked for under the root, not under the structure.
            for (engine::Node* n : root()->get_children())
                if (n->get_scene_file_path() == RigidPartsExplode::FALL_SOUND)
                    crashes.insert(n->get_instance_id().value);
            for (size_t i = 0; i < parts.size(); ++i) {
                // The handle is tested first, as a part may already have been freed.
                if (fell[i] < 0 && parts[i].get() && !parts[i]->is_frozen())
                    fell[i] = frame;
                if (gone[i] < 0 && !parts[i].get())
                    gone[i] = frame;
            }
            if (structure_gone < 0 && !alive.get())
                structure_gone = frame;
            if (frame == 1) {
                EXPECT_EQ(tower->get_node_or_null("block"), nullptr);
            }
        }
        EXPECT_EQ(crashes.size(), size_t(2 * c.parts)) << "two crashes of stone a part";
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE("part " + std::to_string(i + 1));
            // Falls at 0, 0.5, 1.0 s ...; cleared at 5.0, 5.5, 6.0 s ...
            EXPECT_GE(fell[i], 30 * int(i));
            EXPECT_LE(fell[i], 30 * int(i) + 2);
            if (c.lifetime > 0) {
                // The third part, for example, falls at frames 60 to 62 and is gone at 360 to 363.
                EXPECT_GE(gone[i], 300 + 30 * int(i));
                EXPECT_LE(gone[i], 300 + 30 * int(i) + 3);
            } else {
                EXPECT_EQ(gone[i], -1);
            }
        }
        EXPECT_EQ(structure_gone >= 0, c.structure_freed);
        if (c.structure_freed) {
            // The structure goes in the same frame as its last part.
            EXPECT_EQ(structure_gone, gone.back());
        }
        // Structures that outlive their case are removed here, and the step below lets that happen
        // before the next is placed.
        if (alive.get())
            tower->queue_free();
        step();
    }
}

}  // namespace
}  // namespace game::testing
