// What ends a soldier's fight: the part hits with their damage and alerts, the invincible and
// dead gates, the hit flash, and a death that happens once.

#include "game/components/c_hit.h"
#include "tests/game/elements/soldier_fixture.h"

namespace game::testing {
namespace {

using DamageTest = SoldierTest;

// One row: the part's name, the health it costs, whether it alerts, and the flag it sets as a
// pointer to member, which lets one loop check a different field for each part.
struct HitCase {
    const char* part;
    double amount;
    bool alerts;
    bool DynamicSoldier::*wound;
};

TEST_F(DamageTest, EachPartHitTakesItsAmountAndAlertsButTheHead) {
    const HitCase cases[] = {
        {"head", 100, false, &DynamicSoldier::hit_in_head},
        {"body", 45, true, &DynamicSoldier::hit_in_body},
        {"leg_left", 34, true, &DynamicSoldier::hit_in_leg_left},
        {"leg_right", 34, true, &DynamicSoldier::hit_in_leg_right},
        {"shin_left", 34, true, &DynamicSoldier::hit_in_shin_left},
        {"shin_right", 34, true, &DynamicSoldier::hit_in_shin_right},
    };
    for (const HitCase& c : cases) {
        for (bool invincible : {false, true}) {
            DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) {
                d.stats_selection_type = "manual";
                // With 150 even the 100 of a head hit leaves 50, so no row kills and the soldier
                // can still be examined.
                d.health = 150.0;
            });
            step(3);
            s->invincible = invincible;
            // Called by name, so the six methods must stay bound as "hit_" plus the part. A body
            // hit then leaves 150 - 45 = 105.
            s->call(std::string("hit_") + c.part);
            const std::string name = std::string(c.part) + (invincible ? " (invincible)" : "");
            EXPECT_DOUBLE_EQ(s->health, invincible ? 150.0 : 150.0 - c.amount) << name;
            EXPECT_EQ(s->context, c.alerts ? "alert" : "guard") << name << ": alerted even when invincible";
            // Invincibility spares the health but not the wound flag.
            EXPECT_TRUE(s->*c.wound) << name;
            EXPECT_TRUE(s->alive) << name;
            engine::Color tint;
            auto* flash = dynamic_cast<CHit*>(s->get_node("c_hit"));
            // True means the flash is currently holding the sprite's own colour. The colour
            // written to `tint` is not examined.
            EXPECT_TRUE(flash->original_color(s->get_node("sprite/hip/body/body")->get_instance_id(), tint))
                << name << ": the hit flash plays";
            s->queue_free();
            step();
        }
    }
}

TEST_F(DamageTest, ASoldierDiesOnceOutOfTheUnitsAndIsGoneAtTheEndOfTheFrame) {
    DynamicSoldier* s = spawn(0, "foe", [](DynamicSoldier& d) {
        d.stats_selection_type = "manual";
        d.health = 90.0;
    });
    step(3);
    SignalRecorder died(s, "soldier_died");
    // The id is kept because the soldier is deleted by the last step, and an id can be looked up
    // after that where a pointer could not be used.
    const engine::ObjectID id = s->get_instance_id();
    ASSERT_EQ(units()->count_soldiers_by_team("foe"), 1);
    s->damage(50);
    EXPECT_TRUE(s->alive);
    s->hit_body();  // 40 left: this kills
    EXPECT_FALSE(s->alive);
    EXPECT_EQ(died.count(), 1u);
    EXPECT_EQ(units()->count_soldiers_by_team("foe"), 0);
    s->hit_head();
    s->damage(10);
    s->die();
    EXPECT_EQ(died.count(), 1u) << "hits and deaths after death are ignored";
    // 90 - 50 leaves 40 and 40 - 45 gives -5: health is not cut off at zero. The later head hit
    // and the 10 are not subtracted, or it would be lower still.
    EXPECT_DOUBLE_EQ(s->health, -5.0);
    step();
    EXPECT_EQ(engine::ObjectDB::get(id), nullptr);
}

TEST_F(DamageTest, AShotStillPendingWhenItsSoldierFallsIsNeverFired) {
    DynamicSoldier* s = spawn(0, "ally", [](DynamicSoldier& d) { d.primary_name = "krag"; });
    step(3);
    engine::Node* rifle = s->weapon.get();
    ASSERT_NE(rifle, nullptr);
    // The chamber must be loaded at the start, otherwise the unchanged count below would prove
    // nothing.
    ASSERT_EQ(rifle->get("chamber_content").as_int(), 1);
    s->fuego(engine::Vector2(800, -40));
    // Dying comes after the shot was asked for and before any step, so the shot is still waiting
    // when the soldier falls.
    s->die();
    s->event_useWeapon();  // as the pending shot would, within the frame of the death
    EXPECT_EQ(rifle->get("chamber_content").as_int(), 1);
    // Leaves time for a delayed shot to go off, so an empty bullet group means it was dropped and
    // not merely late.
    step(60);
    EXPECT_EQ(tree().get_nodes_in_group("bullet").size(), 0u);
}

}  // namespace
}  // namespace game::testing
