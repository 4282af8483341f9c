#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr double DT = 1.0 / 60.0;

Transform2D at(double x, double y) { return Transform2D(0.0, Vector2(x, y)); }

// A bullet-sized area crosses a narrow watching area (a hat) within one step: 100 px a step
// past a watcher 6 px wide, so neither end of any step is inside it. A watcher that starts or
// stops watching (monitoring, or a mask) after it was made sweeps as it is by then.
TEST(AreaSweep, WatcherSeesAFastAreaThatCrossedItWithinOneStep) {
    enum Later { AS_MADE, MONITORING_ON, MASK_GIVEN, MONITORING_OFF };
    struct Case {
        const char* what;
        uint32_t watcher_layer, watcher_mask;
        bool monitorable, teleport;
        double watcher_step;  // px the watcher moves each step
        int entries;
        Later later = AS_MADE;
    };
    const std::vector<Case> cases = {
        {"a still watcher on no layer of its own", 0, 2, true, false, 0, 1},
        {"a watcher walking towards it", 1, 2, true, false, -5, 1},
        {"a mask that does not cover the mover", 0, 1, true, false, 0, 0},
        {"a mover that cannot be seen", 0, 2, false, false, 0, 0},
        {"a mover that jumps", 0, 2, true, true, 0, 0},
        {"a watcher that starts monitoring late", 0, 2, true, false, 0, 1, MONITORING_ON},
        {"a watcher given its mask late", 0, 0, true, false, 0, 1, MASK_GIVEN},
        {"a watcher that stops monitoring", 0, 2, true, false, 0, 0, MONITORING_OFF},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        const BodyId hat = w.create_body(BodyMode::AREA, {}, at(550, -100));
        w.add_shape(hat, Shape2D::rectangle({6, 10}), {});
        w.set_layer(hat, c.watcher_layer);
        w.set_mask(hat, c.watcher_mask);
        const BodyId bullet = w.create_body(BodyMode::AREA, {}, at(3, -100));
        w.add_shape(bullet, Shape2D::rectangle({4, 2}), {});
        w.set_layer(bullet, 2);
        w.set_mask(bullet, 0);
        w.set_monitorable(bullet, c.monitorable);
        if (c.later == MONITORING_ON) w.set_monitoring(hat, false);
        w.step(DT);
        w.take_area_events();
        if (c.later == MONITORING_ON) w.set_monitoring(hat, true);
        if (c.later == MASK_GIVEN) w.set_mask(hat, 2);
        if (c.later == MONITORING_OFF) w.set_monitoring(hat, false);
        std::vector<AreaEvent> seen;
        for (int i = 1; i <= 10; ++i) {
            w.set_transform(bullet, at(3 + i * 100.0, -100), c.teleport);
            w.set_transform(hat, at(550 + i * c.watcher_step, -100), false);
            w.step(DT);
            for (const AreaEvent& e : w.take_area_events())
                if (e.area == hat && e.whole_body) seen.push_back(e);
        }
        ASSERT_EQ(seen.size(), size_t(2 * c.entries)) << c.what;
        if (c.entries == 0) continue;
        EXPECT_TRUE(seen[0].entered && !seen[1].entered) << c.what << ": an entry, then its exit";
        EXPECT_TRUE(seen[0].other == bullet && seen[0].other_is_area) << c.what;
        EXPECT_TRUE(w.get_overlapping(hat, true).empty()) << c.what << ": nothing is left inside";
    }
}

// A slow area that ends its step inside the watcher is reported once, as before.
TEST(AreaSweep, SlowAreaEndingInsideIsReportedOnce) {
    PhysicsWorld w;
    const BodyId hat = w.create_body(BodyMode::AREA, {}, at(100, 0));
    w.add_shape(hat, Shape2D::rectangle({40, 40}), {});
    w.set_mask(hat, 2);
    const BodyId mover = w.create_body(BodyMode::AREA, {}, at(0, 0));
    w.add_shape(mover, Shape2D::rectangle({4, 2}), {});
    w.set_layer(mover, 2);
    int entries = 0, exits = 0;
    for (int i = 1; i <= 40; ++i) {
        w.set_transform(mover, at(i * 6.0, 0), false);
        w.step(DT);
        for (const AreaEvent& e : w.take_area_events())
            if (e.area == hat && e.whole_body) (e.entered ? entries : exits)++;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace engine
