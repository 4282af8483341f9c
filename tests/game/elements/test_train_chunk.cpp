// The land beside the rails: the weighted draw with its maxima, the fill, the trigger that fires
// once for the player, the chunk two places behind freed with what it placed, the enemy spawner's
// set-up, and the live scenes staying within three chunks' worth over a long ride.

#include <cmath>
#include <map>

#include "engine/core/rng.h"
#include "engine/scene/packed_scene.h"
#include "game/elements/train_chunk.h"
#include "game/tests/triggers.h"
#include "tests/game/elements/trigger_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Dictionary;
using engine::Node;
using engine::Vector2;

// Chunk `id` stands at x = id * 10000, and the ride tests walk the player to the same product, so
// visiting chunk 3 means walking to x = 30000.
constexpr double CHUNK_SPACING = 10000.0;

// A nil weight or maximum leaves its key out of the row altogether, so the chunk has to fall back
// on its own default. row("b", engine::Variant()) therefore yields a row with nothing but a path.
Dictionary row(const std::string& path, engine::Variant weight, engine::Variant maximum = engine::Variant()) {
    Dictionary r;
    r["path"] = path;
    if (!weight.is_nil())
        r["weight"] = weight;
    if (!maximum.is_nil())
        r["maximum"] = maximum;
    return r;
}

/// Stands in for the enemy spawner: the members the chunk sets up.
class SpawnerDouble : public engine::Node2D {
    GCLASS(SpawnerDouble, engine::Node2D)
public:
    std::string start_type, find_objective;
    int64_t units_spawned = 0, spawn_cycles = 0;
    double start_time = 0, interval = 0;
    // The members are bound under their own names, so set-up code that knows the spawner only as a
    // node can still reach them.
    static void bind(engine::Binder<SpawnerDouble>& b) {
        BIND_SETTING(b, start_type, "");
        BIND_SETTING(b, find_objective, "");
        BIND_SETTING(b, units_spawned, int64_t(0));
        BIND_SETTING(b, spawn_cycles, int64_t(0));
        BIND_SETTING(b, start_time, 0.0);
        BIND_SETTING(b, interval, 0.0);
    }
};

class ChunkTest : public TriggerTest {
protected:
    Triggers* mission = nullptr;

    void SetUp() override {
        TriggerTest::SetUp();
        // The chunks' scene root is a recording mission root.
        mission = new Triggers();
        root()->add_child(mission);
        tree().set_current_scene(mission);
    }
    /// A chunk of the scene file, `id` places along the row; `table` replaces its own when given.
    TrainChunk* chunk(int64_t id, Array table = {}, int64_t nodes = 30) {
        auto* made = dynamic_cast<TrainChunk*>(engine::instantiate_scene("elements/train_chunk"));
        EXPECT_NE(made, nullptr);
        // Id, position, node count and table are set before add_child, so whatever the chunk does
        // on entering the tree already sees them.
        made->id = id;
        made->position = Vector2(id * CHUNK_SPACING, 0);
        made->nodes_per_chunk = nodes;
        // An empty table means "keep the scene's own", so this helper cannot make a chunk with no
        // rows.
        if (!table.empty())
            made->generated_nodes = table;
        mission->add_child(made);
        return made;
    }
    /// Draws `n` times, counting each pick as placed; the rows picked, by path.
    static std::map<std::string, int> draw_and_count(TrainChunk& c, int n, int* misses = nullptr) {
        std::map<std::string, int> picked;
        for (int i = 0; i < n; ++i) {
            // The draw gives an index into generated_nodes, or a negative number once no row is
            // left to draw. It has to be tested before the cast to size_t, which would turn -1
            // into a huge index.
            const int64_t pick = c.draw();
            if (pick < 0) {
                if (misses)
                    ++*misses;
                continue;
            }
            const std::string path = Dictionary(c.generated_nodes[size_t(pick)]).get("path", std::string());
            ++picked[path];
            // Drawing does not raise spawn_count by itself, so the helper does it here. Without
            // this line no row would reach its maximum, however many draws were made.
            c.spawn_count[path] = c.spawn_count.get(path, int64_t(0)) + 1;
        }
        return picked;
    }
    int props() { return int(tree().get_nodes_in_group("props").size()); }
};

// Only "a" and "b" can come up: "a" weighs 3 and "b", with no weight given, counts as 1, so "a"
// should take 3 / (3 + 1) = 0.75 of the draws. The 0.9 is cut to 0 whole weights.
TEST_F(ChunkTest, ADrawTakesWholeWeightsOfTheRowsBelowTheirMaxima) {
    TrainChunk* c = chunk(0, Array{row("a", 3.0, 1), row("b", engine::Variant()), row("c", 0.9), row("d", -2.0)});
    engine::rng().seed(3);
    std::map<std::string, int> first;
    // Nothing is counted as placed in this loop, so the maximum of 1 on "a" does not hold it back
    // during the 4000 draws. The share then strays by about 0.007, well inside the 0.03 allowed.
    for (int i = 0; i < 4000; ++i)
        ++first[Dictionary(c->generated_nodes[size_t(c->draw())]).get("path", std::string())];
    EXPECT_EQ(first.size(), 2u);  // below 1 and negative: never drawn
    EXPECT_NEAR(first["a"] / 4000.0, 0.75, 0.03);
    // With "a" at its maximum its weight drops out of the sum, which leaves "b" as the only
    // possible pick.
    c->spawn_count["a"] = int64_t(1);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Dictionary(c->generated_nodes[size_t(c->draw())]).get("path", std::string()), "b");
    c->spawn_count["b"] = int64_t(999);  // a missing maximum is 999
    EXPECT_EQ(c->draw(), -1);
}

TEST_F(ChunkTest, TheDefaultTableLasts110DrawsAndRunsOutAt127) {
    TrainChunk* c = chunk(0);
    ASSERT_EQ(c->generated_nodes.size(), 13u);
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::rng().seed(seed);
        // Each seed starts from a fresh count; otherwise the second seed would find the table
        // already used up.
        c->spawn_count = Dictionary();
        int misses = 0;
        std::map<std::string, int> picked = draw_and_count(*c, 110, &misses);
        EXPECT_EQ(misses, 0);
        for (const char* once : {"elements/frog", "elements/anthill", "elements/american_camp", "elements/tower_teleport"})
            EXPECT_LE(picked[once], 1) << once;
        // The counts in spawn_count carry on from the first 110 draws, so these 17 bring the total
        // to 127, the point where the table has nothing left.
        picked = draw_and_count(*c, 17, &misses);
        EXPECT_EQ(misses, 0);
        EXPECT_EQ(c->draw(), -1);  // every row at its maximum
    }
}

TEST_F(ChunkTest, FillingPlacesWhatExistsWithinItsSpanAndStopsWhenEveryRowIsFull) {
    struct Case {
        const char* what;
        Array table;
        int64_t nodes;
        int placed_min, placed_max;
        bool full;  // a second fill places nothing more
    };
    // The first table can hold 4 + 2 = 6 props however many draws are made. In the second, 20 is
    // far below the default maximum of 999, so it is not the row's maximum that stops a second
    // fill. In the third about half of 200 draws go to a scene that does not exist; the wide range
    // around 100 allows for chance.
    const Case cases[] = {
        {"rows fill up", Array{row("tests/rail_rock", 3.0, 4), row("tests/rail_bush", 1.0, 2)}, 200, 6, 6, true},
        {"fewer draws than room", Array{row("tests/rail_rock", 1.0)}, 20, 20, 20, true},
        {"a missing scene costs its draws", Array{row("elements/pebbles", 1.0), row("tests/rail_rock", 1.0)}, 200, 70,
         130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainChunk* made = chunk(7, c.table, c.nodes);
        made->load_nodes();
        EXPECT_GE(props(), c.placed_min);
        EXPECT_LE(props(), c.placed_max);
        EXPECT_EQ(made->placed, props());
        for (Node* prop : tree().get_nodes_in_group("props")) {
            EXPECT_EQ(prop->get_parent(), made);
            // The chunk stands at x = 70000, yet its props lie between 500 and 10000: their
            // positions are relative to the chunk, which is why they move and go with it.
            const double x = dynamic_cast<engine::Node2D*>(prop)->position.x;
            EXPECT_GE(x, 500);
            EXPECT_LE(x, 10000);
            EXPECT_EQ(x, std::floor(x));
        }
        const int64_t placed = made->placed;
        made->load_nodes();
        // The row with a missing scene is left out here, since a second fill may still add props
        // to it.
        if (c.full) {
            EXPECT_EQ(made->placed, placed);
        }
        // props() counts over the whole tree, so this chunk must be gone before the next case
        // counts its own.
        made->queue_free();
        step();
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(ChunkTest, OnlyThePlayerTriggersAChunkAndOnlyOnce) {
    struct Case {
        const char* name;
        bool in_group;
        int shapes;
        bool triggers;
    };
    const Case cases[] = {
        {"player", true, 1, true}, {"player", true, 3, true}, {"soldier", true, 1, false}, {"player", false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.shapes));
        TrainChunk* made = chunk(0, Array{row("tests/rail_rock", 1.0)}, 3);
        // The mission's counter runs on through the cases, so each case compares with its value at
        // the start.
        const int before = mission->chunks_triggered;
        Walker* body = walker(c.name, c.in_group, c.shapes, mission);
        walk(body, Vector2(0, -20));
        walk(body, FAR_AWAY);
        // The second entry shows that a triggered chunk stays quiet: the props remain 3 and the
        // mission hears of it once. A body of three shapes must not count three times either.
        walk(body, Vector2(0, -20));
        EXPECT_EQ(made->has_triggered(), c.triggers);
        EXPECT_EQ(mission->chunks_triggered - before, c.triggers ? 1 : 0);
        EXPECT_EQ(props(), c.triggers ? 3 : 0);
        EXPECT_EQ(made->get_node_or_null("area") == nullptr, c.triggers);
        made->queue_free();
        body->queue_free();
        step();
    }
}

TEST_F(ChunkTest, ATriggeredChunkFreesTheOneTwoPlacesBehindWithAllItPlaced) {
    const Array table{row("tests/rail_rock", 1.0)};
    std::vector<engine::Handle<Node>> row_of;
    for (int64_t id = 0; id < 4; ++id)
        row_of.emplace_back(chunk(id, table, 2));
    Walker* player = walker("player", true, 1, mission);
    for (int64_t id = 0; id < 4; ++id) {
        walk(player, Vector2(id * CHUNK_SPACING, -20));
        // Handles turn false when their node is freed. After id 2 chunk 0 must be gone, and after
        // id 3 chunk 1 too, while chunks still ahead are untouched.
        for (int64_t other = 0; other < 4; ++other)
            EXPECT_EQ(bool(row_of[size_t(other)]), other > id - 2) << "after " << id << ", chunk " << other;
    }
    EXPECT_EQ(props(), 2 * 2);  // chunks 2 and 3 with theirs
}

TEST_F(ChunkTest, AnEnemySpawnerIsSetUpToSendOneOrTwoAfterThePlayer) {
    std::map<int64_t, int> units;
    for (int i = 0; i < 40; ++i) {
        SpawnerDouble spawner;
        TrainChunk::set_up_enemy_spawner(&spawner);
        EXPECT_EQ(spawner.start_type, "area");
        EXPECT_EQ(spawner.find_objective, "player");
        EXPECT_EQ(spawner.interval, 0.1);
        EXPECT_EQ(spawner.spawn_cycles, 1);
        EXPECT_GE(spawner.start_time, 15.0);
        EXPECT_LE(spawner.start_time, 25.0);
        ++units[spawner.units_spawned];
    }
    // The size is checked before units[1] and units[2] are read, because reading a missing key of
    // a std::map inserts it. Forty set-ups give both numbers ample chance to turn up.
    EXPECT_EQ(units.size(), 2u);
    EXPECT_GT(units[1], 0);
    EXPECT_GT(units[2], 0);
}

TEST_F(ChunkTest, AVillageStillToComeAddsNothing) {
    TrainChunk* made = chunk(0, Array{row("tests/rail_rock", 1.0)}, 1);
    made->with_village = true;
    Walker* player = walker("player", true, 1, mission);
    walk(player, Vector2(0, -20));
    EXPECT_EQ(made->get_child_count(), 1);  // its rock; the area is gone
    EXPECT_TRUE(lines().empty());
}

TEST_F(ChunkTest, ALongRideKeepsThreeChunksWorthOfScenesAtMost) {
    // Two rows whose maxima add up to the default table's 127.
    const Array table{row("tests/rail_rock", 3.0, 100), row("tests/rail_bush", 1.0, 27)};
    Walker* player = walker("player", true, 1, mission);
    int most = 0;
    for (int64_t id = 0; id < 100; ++id) {
        // Each chunk is made just before the player reaches it. Its 110 draws stay below the 100 +
        // 27 = 127 the rows allow, so it places exactly 110.
        chunk(id, table, 110);
        walk(player, Vector2(id * CHUNK_SPACING, -20));
        most = std::max(most, props());
        EXPECT_LE(props(), 3 * 127) << id;
    }
    EXPECT_EQ(most, 2 * 110);  // the chunk two behind goes in the frame the next one fills
    EXPECT_EQ(tree().get_nodes_in_group("chunks").size(), 2u);
}

}  // namespace
}  // namespace game::testing
