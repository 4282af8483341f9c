// The traps and barricades: the spike pit, the spike trap and its pop, the spiked barrel by its
// speed, its fifth hit and its rest, the pitfall's victims and re-arms, and the two bamboo
// barricades' health.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/sprite_2d.h"
#include "game/elements/barricade_bamboo.h"
#include "game/elements/item.h"
#include "game/elements/pitfall.h"
#include "game/elements/player.h"
#include "game/elements/spikedBarrel.h"
#include "game/elements/spikes.h"
#include "game/elements/team_barricade_bamboo.h"
#include "game/elements/trap_spike.h"
#include "game/script/teams.h"
#include "tests/game/elements/artillery_fixture.h"

namespace game::testing {
namespace {

constexpr const char* FRAGMENT = "elements/spike_fragments";
// Steps run at 60 to the second.
constexpr int TRAP_SET_FRAMES = 60 + 20;  // its second, and the spikes coming up

class TrapTest : public ArtilleryTest {
protected:
    template <class T = StandInPerson>
    T* person(const char* scene, const std::string& team, Vector2 at) {
        return place<T>(scene, at, [&](T& p) { p.team = team; });
    }
    // The fragments hang from the root and not from the trap, so they outlive it. Those already
    // queued for deletion are left out, and each match adds 1 to the sum.
    int fragments_under_root() const {
        int n = 0;
        for (engine::Node* child : const_cast<TrapTest*>(this)->root()->get_children())
            n += child->get_scene_file_path() == FRAGMENT && !child->is_queued_for_deletion();
        return n;
    }
};

TEST_F(TrapTest, ASpikePitImpalesEverySoldierAndBloodiesSixSpikes) {
    auto* pit = place<Spikes>("elements/spikes", {0, 0});
    step();
    // Spikes are numbered from 1 in the scene. One is bloody when its picture has been swapped for
    // BLOODY_PICTURE, so the count reads the state from the sprites themselves.
    auto bloody = [&] {
        int n = 0;
        for (int i = 1; i <= Spikes::SPIKES; ++i)
            n += pit->get_node_as<engine::Sprite2D>("clip/spike" + std::to_string(i))->texture == Spikes::BLOODY_PICTURE;
        return n;
    };
    StandInPerson* foe = person("tests/stand_in_person", "foe", {0, 0});
    step(2);
    EXPECT_EQ(foe->count_calls("damage_by_artillery"), 1);
    EXPECT_EQ(foe->total("damage_by_artillery"), Spikes::DAMAGE);
    EXPECT_EQ(bloody(), 6);
    // It never wears out: an ally next, on the spikes already bloodied or others.
    StandInPerson* ally = person("tests/stand_in_person", "ally", {20, 0});
    step(2);
    EXPECT_EQ(ally->total("damage_by_artillery"), Spikes::DAMAGE);
    // The second victim bloodies six spikes as well: if they are the same six the count stays at
    // 6, and if none coincide it reaches 12.
    EXPECT_GE(bloody(), 6);
    EXPECT_LE(bloody(), 12);
    // Not a soldier: nothing.
    auto* crate = new engine::StaticBody2D();
    // The crate carries the layer of a foe's body, so the layer alone does not make it a victim.
    // The sum of 2 also shows that the two soldiers still standing in the pit are not hurt again.
    crate->set_collision_layer(teams::bit(teams::LAYER_FOE_BODY));
    crate->add_child(new engine::CollisionShape2D());
    field->add_child(crate);
    step(2);
    EXPECT_EQ(foe->count_calls("damage_by_artillery") + ally->count_calls("damage_by_artillery"), 2);
}

TEST_F(TrapTest, ASpikeTrapPiercesTheShinOfTheOtherSideOnceArmedAndPopsOnce) {
    struct Case {
        const char* what;
        const char* team;    // of who steps on it; the trap is the allies'
        bool shins;          // whether he has shins to pierce
        bool armed_first;    // whether he comes only once the spikes are up
        bool struck;
    };
    const Case cases[] = {
        {"a foe", "foe", true, true, true},
        {"an ally", "ally", true, true, false},
        {"a foe with no shins", "foe", false, true, false},
        {"a foe before the spikes are up", "foe", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* trap = place<TrapSpike>("elements/trap_spike", {0, 0});
        // The trap frees itself after popping, so later checks go through the handle and touch the
        // raw pointer only while the handle still holds.
        engine::Handle<engine::Node> alive(trap);
        if (c.armed_first)
            step(TRAP_SET_FRAMES);
        EXPECT_EQ(trap->activated, c.armed_first);
        engine::Node* victim = nullptr;
        if (c.shins) {
            victim = person("tests/stand_in_person", c.team, {0, 0});
        } else {
            // A person whose part has no shin to pierce.
            auto* body = new engine::Node2D();
            body->add_to_group("main_body");
            body->set("team", std::string(c.team));
            auto* part = new engine::Area2D();
            // The part lies on the layer of foe parts, like a real foe's, so what spares this
            // victim is the lack of shins and not that he goes unnoticed.
            part->set_collision_layer(teams::bit(teams::LAYER_FOE_PARTS));
            part->add_child(new engine::CollisionShape2D());
            body->add_child(part);
            field->add_child(body);
            victim = body;
        }
        step(3);
        auto* stand_in = dynamic_cast<StandInPerson*>(victim);
        // One or both shins may be pierced, so the expected bleeding follows the count: one shin
        // gives 50, two give 100. The number of fragments does not follow it.
        const int shins = stand_in ? stand_in->count_calls("hit_shin_left") + stand_in->count_calls("hit_shin_right") : 0;
        EXPECT_EQ(shins > 0, c.struck);
        if (stand_in) {
            // Each part struck in that step bleeds 50 more.
            EXPECT_EQ(stand_in->total_bleed, 50.0 * shins);
            EXPECT_EQ(stand_in->bleed_amount, 50.0 * shins);
        }
        EXPECT_EQ(fragments_under_root(), c.struck ? 3 : 0) << "three fragments, however many were struck";
        // Popping disarms the trap at once, while the node itself stays for about another second.
        // That is why this can still be read from it here.
        EXPECT_EQ(trap->activated, c.armed_first && !c.struck);
        // For the foe who comes early this makes 63 steps in all, short of the 80 the trap needs,
        // so it must still be whole.
        step(60);
        EXPECT_EQ(bool(alive.get()), !c.struck) << "gone a second after it popped";
        if (alive.get())
            trap->queue_free();
        victim->queue_free();
        // Freeing the trap does not take its fragments along, as they are children of the root;
        // left there, they would be counted in the next case.
        for (engine::Node* child : root()->get_children())
            if (child->get_scene_file_path() == FRAGMENT)
                child->queue_free();
        step();
    }
}

TEST_F(TrapTest, ASpikedBarrelHurtsOnlyAtSpeedAndShattersAtItsFifthHit) {
    struct Case {
        const char* what;
        double speed;
        const char* victim;  // scene
        int hits_left;
        bool hurts, shatters;
        double amount;
    };
    // The threshold includes 80 itself. A victim with a default of his own is left to apply it,
    // while one without gets 200, since a call lacking the amount would fail on its arguments.
    const Case cases[] = {
        {"at 79", 79.0, "tests/stand_in_person", 5, false, false, 0.0},
        {"at 80", 80.0, "tests/stand_in_person", 5, true, false, StandInPerson::ARTILLERY_DEFAULT},
        {"at 80, a victim who names no amount", 80.0, "tests/stand_in_person_no_default", 5, true, false, 200.0},
        {"its fifth hit", 120.0, "tests/stand_in_person", 1, true, true, StandInPerson::ARTILLERY_DEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* foe = person(c.victim, "foe", {0, 0});
        auto* spiked = place<SpikedBarrel>("elements/spikedBarrel", {-50, -40}, [&](SpikedBarrel& b) {
            // Without gravity the barrel reaches the victim at the speed it was given. Falling
            // would add to it and blur the difference between 79 and 80.
            b.gravity_scale = 0.0;
            // This is the number of hits left, so a barrel set to 1 stands just before its fifth
            // hit and a single blow shatters it.
            b.damage_units = c.hits_left;
            b.set_linear_velocity({c.speed, 0});
        });
        engine::Handle<engine::Node> alive(spiked);
        step(20);
        EXPECT_EQ(foe->count_calls("damage_by_artillery"), c.hurts ? 1 : 0);
        EXPECT_EQ(foe->total("damage_by_artillery"), c.amount);
        EXPECT_FALSE(printed_containing("argument")) << "never a call it cannot take";
        EXPECT_EQ(count_of(FRAGMENT), c.shatters ? 4u : 0u);
        EXPECT_EQ(bool(alive.get()), !c.shatters);
        if (alive.get()) {
            EXPECT_EQ(spiked->damage_units, c.hits_left - (c.hurts ? 1 : 0));
            spiked->queue_free();
        }
        for (engine::Node* n : of_scene(FRAGMENT))
            n->queue_free();
        foe->queue_free();
        step();
    }
}

TEST_F(TrapTest, ASpikedBarrelAtRestIsABarrelToPickUpAgain) {
    auto* spiked = place<SpikedBarrel>("elements/spikedBarrel", {0, -22});
    engine::Handle<engine::Node> alive(spiked);
    // The barrel is still there after 40 steps and gone after 65, which puts the change at about a
    // second of rest. One item takes its place.
    step(40);
    EXPECT_TRUE(alive.get());
    step(25);
    EXPECT_FALSE(alive.get());
    const auto items = of_scene("elements/item");
    ASSERT_EQ(items.size(), 1u);
    auto* item = dynamic_cast<Item*>(items.front());
    EXPECT_EQ(item->item_name, "spikedBarrel");
    EXPECT_EQ(item->quantity, 1);
}

TEST_F(TrapTest, APitfallTakesItsSoldierAndIsCoveredAgainThreeTimes) {
    auto* pit = place<Pitfall>("elements/pitfall", {0, 0});
    step();
    EXPECT_FALSE(pit->is_in_group("interactable"));
    // The player and a classic soldier walk over it.
    auto* me = place<Player>("elements/player", {0, 0});
    auto* classic = person<ClassicStandIn>("tests/stand_in_person_classic", "foe", {10, 0});
    step(3);
    EXPECT_EQ(pit->victims, 0);
    me->queue_free();
    classic->queue_free();
    step();
    // Four victims for three re-arms: rounds 0 to 2 each end with the pit covered again, and in
    // round 3 interacting changes nothing, so rearms_used stays at 3 and the victim stays counted.
    for (int arming = 0; arming <= 3; ++arming) {
        SCOPED_TRACE("arming " + std::to_string(arming));
        StandInPerson* soldier = person("tests/stand_in_person", arming % 2 ? "ally" : "foe", {0, 0});
        step(3);
        EXPECT_EQ(soldier->count_calls("terrain_negate"), 1);
        // The order is fixed: terrain_negate comes first, then change_state with "stand". A
        // recorded call is an array of the method's name followed by its arguments.
        ASSERT_EQ(soldier->calls.size(), 2u);
        EXPECT_EQ(engine::Array(soldier->calls[1]), (engine::Array{"change_state", "stand"}));
        EXPECT_EQ(pit->victims, 1);
        EXPECT_EQ(pit->is_in_group("interactable"), arming < 3) << "offered while re-arms are left";
        // The trigger is shut off while the pit holds a victim, so it cannot take a second one
        // until it has been covered again.
        EXPECT_TRUE(pit->get_node_as<engine::CollisionShape2D>("trigger/shape")->is_disabled());
        soldier->queue_free();
        step(30);
        EXPECT_FALSE(pit->get_node_as<engine::CanvasItem>("mulch/mulch1")->is_visible()) << "the cover is gone";
        pit->interacted();
        step(30);
        EXPECT_EQ(pit->rearms_used, std::min(arming + 1, 3));
        EXPECT_EQ(pit->victims, arming < 3 ? 0 : 1);
        EXPECT_EQ(pit->get_node_as<engine::CanvasItem>("mulch/mulch1")->is_visible(), arming < 3);
        // A covered pit has nothing to offer until someone falls in, and a spent one has no re-arm
        // left, so both are out of the group.
        EXPECT_FALSE(pit->is_in_group("interactable"));
    }
    // Spent for good: a soldier now walks over the open pit unharmed.
    StandInPerson* last = person("tests/stand_in_person", "foe", {0, 0});
    step(3);
    EXPECT_EQ(last->calls.size(), 0u);
}

TEST_F(TrapTest, ABambooBarricadeBreaksAtFourHundredAndFifty) {
    struct Case {
        const char* scene;
        double damage;
        bool breaks;
    };
    const Case cases[] = {
        {"elements/barricade_bamboo", 449.0, false},
        {"elements/barricade_bamboo", 450.0, true},
        {"elements/team_barricade_bamboo", 449.0, false},
        {"elements/team_barricade_bamboo", 450.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " taking " + std::to_string(int(c.damage)));
        auto* barricade = place<BambooBarricade>(c.scene, {0, 0});
        engine::Handle<engine::Node> alive(barricade);
        step(30);
        const bool folding = dynamic_cast<BarricadeBamboo*>(barricade) != nullptr;
        if (folding) {
            EXPECT_EQ(barricade->get_node_as<engine::Node2D>("barricade")->scale.x, 1.0) << "unfolded on landing";
        }
        // The damage comes in two blows to show that it adds up: 448 + 1 leaves 1 of the 450
        // health, and 449 + 1 leaves none.
        barricade->call("damage", c.damage - 1.0);
        barricade->call("damage", 1.0);
        step();
        if (!c.breaks) {
            EXPECT_TRUE(alive.get());
            EXPECT_EQ(barricade->health, 450.0 - c.damage);
            barricade->queue_free();
            step();
            continue;
        }
        // The two kinds end differently. The folding one loses its hitbox and foot at once but
        // stays for a second; the team's is gone within the step.
        if (folding) {
            EXPECT_TRUE(alive.get()) << "what is left stays a second";
            EXPECT_EQ(barricade->get_node_or_null("hitbox"), nullptr);
            EXPECT_EQ(barricade->get_node_or_null("foot"), nullptr);
            barricade->call("damage", 100.0);  // it breaks once
            step(61);
        }
        EXPECT_FALSE(alive.get());
    }
}

}  // namespace
}  // namespace game::testing
