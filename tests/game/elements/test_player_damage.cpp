// The player as a victim on the training ground: damage by part and by every other entry point,
// the invincible and dead gates, healing, respawning at the plateau's spawn point, death with its
// corpse, dropped weapon, hat and retry overlay (orders of signals and additions from an event log), the hat
// knocked off by a bullet, and the three camera modes.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/render/camera_2d.h"
#include "engine/render/sprite_2d.h"
#include "game/components/c_hit.h"
#include "game/script/bullet.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Node;
using engine::Variant;

/// Scene files of the children of `parent`, in order.
std::vector<std::string> scene_files_under(const Node* parent) {
    // Nodes that come from no scene file add an empty string, so the list keeps one entry per
    // child.
    std::vector<std::string> files;
    for (const Node* child : parent->get_children())
        files.push_back(child->get_scene_file_path());
    return files;
}

int count_of(const std::vector<std::string>& files, const std::string& file) {
    return int(std::count(files.begin(), files.end(), file));
}

// Drives the player by direct calls and checks three things: the shared health in `G`, the wound
// flags on the corpse, and an event log. A test calls start_with_lives() first, and log_events()
// only after it, because the log's connections hang on `keeper`.
class PlayerDamageTest : public PlayerTest {
protected:
    std::unique_ptr<engine::AudioServer> server;
    std::vector<std::string> events;  // what happened, in order
    Node* keeper = nullptr;           // owns the log's connections

    void SetUp() override {
        PlayerTest::SetUp();
        server = std::make_unique<engine::AudioServer>(tree(), true);
    }
    void TearDown() override {
        // Goes before the base teardown, the reverse of the order in SetUp.
        server.reset();
        PlayerTest::TearDown();
    }

    /// The training ground with the player's extra lives set, settled on the ground.
    void start_with_lives(int lives) {
        // Lives are set before the player enters the tree, so its start-up already sees them.
        start([lives](Player& p) { p.lives = lives; });
        land();
        keeper = new Node();
        // The scene now owns the keeper and frees it, so no test deletes it.
        scene_root()->add_child(keeper);
        clear_lines();
    }

    Node* scene_root() { return tree().get_current_scene(); }
    double health() { return g()->player_health; }
    // The corpse node exists while the player is still alive. Hits write their `hit_` flags to it
    // at once, and it joins the scene only after death, so wounds can be read at any time.
    Node* corpse() { return player->get_dead(); }
    bool wound(const std::string& part) { return corpse()->get("hit_" + part).as_bool(); }

    void log_signal(engine::Object* emitter, const std::string& signal) {
        // The signal name is captured by value, as the callback outlives this call.
        emitter->connect(signal, engine::Callable(keeper, [this, signal](const Array&) { events.push_back(signal); }));
    }
    /// Logs the player's signals and the scenes added to the current scene and to the root.
    void log_events() {
        for (const char* signal : {"player_died", "player_respawned", "player_healthChanged"})
            log_signal(player, signal);
        // Both parents are watched because additions are split between them: toasts go under the
        // root, while the hat, overlay and corpse go under the current scene. Nodes without a
        // scene file are left out of the log.
        for (Node* parent : {scene_root(), root()})
            parent->connect("child_entered_tree", engine::Callable(keeper, [this](const Array& args) {
                                if (Node* added = args[0].as<Node>(); added && !added->get_scene_file_path().empty())
                                    events.push_back("added " + added->get_scene_file_path());
                            }));
    }
    /// The log without the sounds, which come and go.
    std::vector<std::string> logged() const {
        std::vector<std::string> kept;
        for (const std::string& e : events)
            if (e.find("elements/sound_") == std::string::npos)
                kept.push_back(e);
        return kept;
    }
    // Counts toasts with exactly this text. Old ones may still be showing, so tests compare the
    // count before and after a call. In this class it hides the fixture's toasts() without
    // arguments.
    int toasts(const std::string& text) {
        int n = 0;
        for (Node* child : root()->get_children())
            if (child->get_scene_file_path() == "ui/message" && child->get_node("text")->get("text").as_string() == text)
                ++n;
        return n;
    }
    int sounds(const std::string& scene) {
        // Counts the sound nodes present now, under either parent. Tests take the difference
        // around one call, with no step in between, so that a sound ending on its own cannot
        // disturb the result.
        return count_of(scene_files_under(root()), scene) + count_of(scene_files_under(scene_root()), scene);
    }
    engine::Color body_tint() {
        return player->get_node_as<engine::Sprite2D>("sprite/hip/body/body")->modulate;
    }
};

// ---------------------------------------------------------------- part hits and gates

struct PartDamage {
    // `hit` is the method called by name, and `part` is the ending of the corpse's `hit_` flag.
    const char* hit;
    const char* part;
    double damage;
};
const PartDamage PART_DAMAGE[] = {
    {"hit_head", "head", 30},         {"hit_body", "body", 18},          {"hit_leg_left", "leg_left", 10},
    {"hit_leg_right", "leg_right", 10}, {"hit_shin_left", "shin_left", 7}, {"hit_shin_right", "shin_right", 7},
};

enum class Gate { OPEN, INVINCIBLE, DEAD };

TEST_F(PlayerDamageTest, PartHitsTakeTheirDamageBehindTheInvincibleAndDeadGates) {
    start_with_lives(0);
    SignalRecorder changed(player, "player_healthChanged");
    const engine::Color flash = player->get_node_as<CHit>("c_hit")->flash_color;
    for (Gate gate : {Gate::OPEN, Gate::INVINCIBLE, Gate::DEAD}) {
        for (const PartDamage& c : PART_DAMAGE) {
            SCOPED_TRACE(std::string(c.hit) + " gate " + std::to_string(int(gate)));
            // Health and both gates are set anew for each hit. Without this the six open hits, 82
            // in all, would add up and the expected values would not hold.
            g()->player_health = 100;
            player->invincible = gate == Gate::INVINCIBLE;
            // Only the flag is cleared and die() is not run, so the figure is still in place to be
            // hit and to flash.
            player->alive = gate != Gate::DEAD;
            // Cleared first, so that a set flag afterwards can only come from this hit.
            corpse()->set(std::string("hit_") + c.part, false);
            changed.clear();
            step(10);  // the last flash is over
            // Counted after the ten steps, because sounds from earlier rounds may end during them.
            const int headshots = sounds("elements/sound_headshot");

            player->call(c.hit);
            const bool open = gate == Gate::OPEN;
            // An open head hit leaves 100 - 30 = 70; behind either gate the health stays at 100.
            EXPECT_DOUBLE_EQ(health(), open ? 100 - c.damage : 100);
            EXPECT_EQ(changed.count(), open ? 1u : 0u);
            EXPECT_TRUE(wound(c.part));              // the corpse learns of every hit
            EXPECT_EQ(body_tint(), flash);           // gore is on: the figure flashes whatever the gate
            // The two gates differ here: an invincible player's head hit is still heard, a dead
            // one's is not.
            const bool heard = std::string(c.part) == "head" && gate != Gate::DEAD;
            EXPECT_EQ(sounds("elements/sound_headshot") - headshots, heard ? 1 : 0);
        }
    }
}

TEST_F(PlayerDamageTest, WithoutGoreTheFigureDoesNotFlash) {
    start_with_lives(0);
    g()->gore = false;
    const engine::Color before = body_tint();
    player->damage(5);
    EXPECT_DOUBLE_EQ(health(), 95);
    // The damage has landed, 100 to 95, so the unchanged tint is due to the gore setting and not
    // to a hit that was refused.
    EXPECT_EQ(body_tint(), before);
}

// ---------------------------------------------------------------- the other entry points

struct EntryPoint {
    const char* name;
    std::function<void(Player&)> call;
    double open_loss;      // health lost when the gates are open
    const char* toast;     // or nullptr
};

TEST_F(PlayerDamageTest, EveryEntryPointTakesWhatItShouldAndNothingWhileInvincible) {
    // Artillery called by name with no argument uses its default, which costs 100. A shard costs
    // nothing to a player with footwear and its full 5 to a barefoot one.
    const EntryPoint points[] = {
        {"damage 12", [](Player& p) { p.damage(12); }, 12, nullptr},
        {"artillery by default", [](Player& p) { p.call("damage_by_artillery"); }, 100, nullptr},
        {"artillery 40", [](Player& p) { p.damage_by_artillery(40); }, 40, nullptr},
        {"ant bite", [](Player& p) { p.ant_bite(); }, 1, "An insect bit you!"},
        {"insect bite", [](Player& p) { p.insect_bite(); }, 0.5, "An insect bit you!"},
        {"shard, shod", [](Player& p) { p.damage_by_shard(5); }, 0, nullptr},
        {"shard, barefoot", [](Player& p) { p.barefoot = true; p.damage_by_shard(5); }, 5, nullptr},
        {"bleeding", [](Player& p) { p.bleed(10, 2); }, 0, nullptr},
    };
    // The default artillery hit in the open round is lethal, so spare lives are needed for the
    // player to get through the table.
    start_with_lives(5);
    for (bool invincible : {false, true}) {
        for (const EntryPoint& point : points) {
            SCOPED_TRACE(std::string(point.name) + (invincible ? " invincible" : ""));
            g()->player_health = 100;
            // One entry takes the shoes off; without this reset the change would carry over into
            // the entries after it.
            player->barefoot = false;
            player->invincible = invincible;
            // Both bites show the same words, so the second must be measured against the toast
            // left by the first.
            const int toasts_before = point.toast ? toasts(point.toast) : 0;
            point.call(*player);
            const double loss = invincible ? 0 : point.open_loss;
            // A loss of 100 spends a life at the spawn point: full health again.
            EXPECT_DOUBLE_EQ(health(), loss >= 100 ? 100 : 100 - loss);
            if (point.toast) {
                EXPECT_EQ(toasts(point.toast) - toasts_before, invincible ? 0 : 1);
            }
        }
    }
    // Bleeding adds up and costs nothing.
    EXPECT_DOUBLE_EQ(player->total_bleed, 20);
    // bleed(10, 2) ran once in each round, giving 10 + 10 = 20 and 2 + 2 = 4, so being invincible
    // does not stop bleeding from being recorded.
    EXPECT_DOUBLE_EQ(player->bleed_amount, 4);
}

struct HealCase {
    double from, amount, to;
    size_t signals;
};

TEST_F(PlayerDamageTest, HealingStopsAtMaxHealthAndSaysSoOnlyForAPositiveAmount) {
    // 80 + 50 is cut to 100 and 30 + 20 gives 50, each with one signal. Zero and -5 change nothing
    // and stay silent, so heal() cannot be used to take health away.
    const HealCase cases[] = {{80, 50, 100, 1}, {80, 0, 80, 0}, {80, -5, 80, 0}, {30, 20, 50, 1}};
    start_with_lives(0);
    SignalRecorder changed(player, "player_healthChanged");
    for (const HealCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.amount));
        g()->player_health = c.from;
        changed.clear();
        player->heal(c.amount);
        EXPECT_DOUBLE_EQ(health(), c.to);
        EXPECT_EQ(changed.count(), c.signals);
    }
}

// ---------------------------------------------------------------- respawn

TEST_F(PlayerDamageTest, ALethalHitWithLivesLeftRespawnsAtTheSpawnPointThenTellsOfTheHealth) {
    start_with_lives(2);
    log_events();
    const engine::Vector2 spawn = scene_root()->get_node_as<engine::Node2D>("spawn_point")->get_global_position();
    player->hit_head();
    // The head hit leaves 70, so 80 is lethal and spends one of the two lives.
    player->damage(80);
    // The first health signal belongs to the head hit. The lethal hit sends its own only after the
    // toast and the respawn signal, so listeners then read the restored health and not a negative
    // one.
    EXPECT_EQ(logged(), (std::vector<std::string>{"player_healthChanged", "added ui/message", "player_respawned",
                                                  "player_healthChanged"}));
    EXPECT_EQ(player->get_global_position(), spawn);
    EXPECT_DOUBLE_EQ(health(), 100);
    EXPECT_DOUBLE_EQ(player->health, 100);
    EXPECT_EQ(player->lives, 1);
    EXPECT_EQ(toasts("You respawned."), 1);
    step();
    EXPECT_TRUE(player->alive);
    EXPECT_TRUE(player->is_in_group("soldier"));
    EXPECT_TRUE(wound("head"));  // wounds taken before a respawn stay for the corpse
}

TEST_F(PlayerDamageTest, WithoutASpawnPointALethalHitKillsWithoutTheRespawnToast) {
    start_with_lives(2);
    // The node stays in the scene and only leaves the group, which shows that the spawn point is
    // found by its group and not by its name.
    scene_root()->get_node("spawn_point")->remove_from_group("spawn");
    SignalRecorder died(player, "player_died");
    player->damage(100);
    EXPECT_EQ(died.count(), 1u);
    // The lives are not spent when there is nowhere to respawn.
    EXPECT_EQ(player->lives, 2);
    EXPECT_EQ(toasts("You respawned."), 0);
}

// ---------------------------------------------------------------- death

TEST_F(PlayerDamageTest, DeathTellsFirstThenLaysHatOverlayAndCorpseIntoTheSceneOnce) {
    start_with_lives(0);
    log_events();
    player->damage(60);
    // Drops the signal of the first 60, so the log starts at the leg hit with 40 health left.
    events.clear();
    player->hit_leg_left();  // 10: not yet
    player->damage(50);      // lethal
    player->damage(50);      // a second lethal hit in the same frame does nothing
    EXPECT_FALSE(player->alive);
    // The leg hit takes 40 to 30 and the next 50 is lethal. Death is told before the health change
    // that caused it, and the third hit adds nothing. No scene has been added yet.
    EXPECT_EQ(logged(), (std::vector<std::string>{"player_healthChanged", "player_died", "player_healthChanged"}));
    step();
    // The additions arrive with the next step, in a fixed order: weapon, hat, overlay, corpse.
    // Code that looks for them right after the lethal hit finds none.
    EXPECT_EQ(logged(), (std::vector<std::string>{"player_healthChanged", "player_died", "player_healthChanged",
                                                  "added elements/rigid_weapon", "added elements/rigid_hat",
                                                  "added elements/death", "added elements/dead_infectable"}));
    EXPECT_EQ(player->weapon.get(), nullptr);  // the drawn rifle was dropped
    // Dead: input off, figure hidden, no physics step, no body shape, out of `soldier`.
    EXPECT_FALSE(player->input);
    EXPECT_FALSE(player->movement()->input);
    EXPECT_FALSE(player->figure()->is_visible());
    EXPECT_FALSE(player->is_physics_processing());
    // The body shape is gone from the tree, not just switched off.
    EXPECT_EQ(player->get_node_or_null("collision"), nullptr);
    EXPECT_FALSE(player->is_in_group("soldier"));
    EXPECT_FALSE(player->wearingHat);
    // The overlay stands where the player fell; the corpse lies at the torso.
    auto* overlay = dynamic_cast<engine::Node2D*>(scene_root()->get_node_or_null("death"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->get_global_position(), player->get_global_position());
    auto* body = dynamic_cast<engine::Node2D*>(corpse());
    ASSERT_EQ(body->get_parent(), scene_root());
    EXPECT_EQ(body->get_global_position(),
              player->get_node_as<engine::Node2D>("sprite/hip/body/body")->get_global_position());
    EXPECT_GT(body->get_node_as<engine::Node2D>("shin_left/sprites")->scale.x, 0);  // facing right
}

TEST_F(PlayerDamageTest, TheCorpseGetsTheLookPoseAndEveryWound) {
    start_with_lives(0);
    player->change_pose("kneel");
    player->hit_head();
    // The head wound and the lethal hit lie 60 frames apart, so the flag must last on the corpse
    // and not only for the killing blow.
    step(60);
    player->damage(80);  // the lethal hit comes later, elsewhere
    step();
    EXPECT_EQ(corpse()->get("pose").as_string(), "kneel");
    EXPECT_EQ(corpse()->get("equipped_hair").as_string(), "flat");
    EXPECT_EQ(corpse()->get("equipped_top").as_string(), "kestoval");
    EXPECT_EQ(corpse()->get("equipped_bottom").as_string(), "kestoval");
    EXPECT_EQ(corpse()->get("equipped_foot").as_string(), "sandals");
    EXPECT_DOUBLE_EQ(corpse()->get("skin_shade").as_float(), 0.75);
    EXPECT_TRUE(wound("head"));
    // damage() names no part, so the lethal hit itself leaves no wound flag.
    EXPECT_FALSE(wound("body"));
}

TEST_F(PlayerDamageTest, ABlastThatKillsLeavesTheBodyRightLegAndLeftShinWounds) {
    start_with_lives(0);
    // Both flags are set beforehand so that the false values below mean something: after a death
    // by blast neither the head wound nor `pulverized` shows on the corpse.
    player->hit_in_head = true;
    player->pulverized = true;
    player->damage_by_artillery(200);
    step();
    const std::pair<const char*, bool> wounds[] = {{"head", false},     {"body", true},      {"leg_left", false},
                                                   {"leg_right", true}, {"shin_left", true}, {"shin_right", false}};
    for (const auto& [part, wounded] : wounds)
        EXPECT_EQ(wound(part), wounded) << part;
    EXPECT_FALSE(corpse()->get("pulverized").as_bool());
}

TEST_F(PlayerDamageTest, APlayerFacingLeftLeavesACorpseFacingLeft) {
    start_with_lives(0);
    player->faceLeft();
    player->damage(100);
    step(2);
    // Facing is carried by the sign of the horizontal scale: negative is left, as the death test
    // above finds it positive for a player facing right.
    EXPECT_LT(corpse()->get_node_as<engine::Node2D>("shin_left/sprites")->scale.x, 0);
}

TEST_F(PlayerDamageTest, AnInvinciblePlayerDoesNotDie) {
    start_with_lives(0);
    player->invincible = true;
    g()->player_health = -5;
    // Called directly with the health already below zero, so the gate has to hold in die() itself
    // and not only in the damage methods.
    player->die();
    step();
    EXPECT_TRUE(player->alive);
    EXPECT_EQ(scene_root()->get_node_or_null("death"), nullptr);
}

TEST_F(PlayerDamageTest, BulletsFlyThroughWhereADeadPlayerStood) {
    start_with_lives(0);
    auto* chest = player->get_node_as<engine::Node2D>("sprite/hip/body/body");
    BulletLaunch launch;
    launch.position = chest->get_global_position() + engine::Vector2(-150, 0);
    launch.team = "foe";
    player->damage(100);
    step();
    // The corpse's parts could stop the bullet, which would hide whether the player's own still
    // do.
    corpse()->queue_free();  // it lies there with parts of its own
    step();
    // The handle can tell when the bullet has been freed; a plain pointer would dangle if it
    // struck something in flight.
    engine::Handle<Bullet> bullet(dynamic_cast<Bullet*>(launch_bullet(player, "elements/bullet_light", launch)));
    ASSERT_TRUE(bullet.get());
    step(12);
    ASSERT_TRUE(bullet.get());
    EXPECT_TRUE(bullet->deals_hits);
    // Launched 150 to the left of the chest and now over 100 to its right, the bullet has covered
    // more than 250 and passed the spot.
    EXPECT_GT(bullet->get_global_position().x, chest->get_global_position().x + 100);
}

// ---------------------------------------------------------------- the hat

TEST_F(PlayerDamageTest, AFoeBulletGrazingTheHatKnocksItOffOnceAnAllyBulletNot) {
    start_with_lives(0);
    // Level with the crown, above the head's hit area: the bullet flies on through the hat.
    auto* head = player->get_node_as<engine::Node2D>("sprite/hip/body/head");
    BulletLaunch launch;
    launch.position = head->get_global_position() + engine::Vector2(-150, -30);
    launch.team = "ally";  // the player's own side passes
    ASSERT_NE(launch_bullet(player, "elements/bullet_light", launch), nullptr);
    // The ally's bullet flies the same line as the foe's, so the team alone decides whether the
    // hat falls.
    step(12);
    EXPECT_TRUE(player->wearingHat);
    launch.team = "foe";
    // The second shot meets a bare head and must not drop another hat, so the scene ends up with
    // exactly one.
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_NE(launch_bullet(player, "elements/bullet_light", launch), nullptr);
        step(12);
    }
    EXPECT_FALSE(player->wearingHat);
    EXPECT_EQ(count_of(scene_files_under(scene_root()), "elements/rigid_hat"), 1);
    EXPECT_TRUE(player->get_node_as<engine::Sprite2D>("sprite/hip/body/head/hat")->texture.empty());
    EXPECT_DOUBLE_EQ(health(), 100);  // no part was struck
}

// ---------------------------------------------------------------- camera

struct CameraCase {
    const char* from;
    const char* key;  // "-", "+" or "cycle"
    const char* to;
    bool sounds;
};

TEST_F(PlayerDamageTest, CameraKeysMoveAlongTheModesAndSoundOnEveryChange) {
    // The modes lie in the order far, normal, near: "-" and "+" move one place and stop silently
    // at the ends, while "cycle" goes normal, near, far and round again. From an unknown mode such
    // as `sideways`, cycling keeps the mode but still sounds.
    const CameraCase cases[] = {
        {"normal", "-", "far", true},     {"normal", "+", "near", true},   {"near", "-", "normal", true},
        {"near", "+", "near", false},     {"far", "-", "far", false},      {"far", "+", "normal", true},
        {"normal", "cycle", "near", true}, {"near", "cycle", "far", true}, {"far", "cycle", "normal", true},
        {"sideways", "cycle", "sideways", true}, {"sideways", "-", "sideways", false},
    };
    const std::pair<const char*, double> zooms[] = {{"normal", 0.9}, {"near", 1.4}, {"far", 0.75}};
    start_with_lives(0);
    step();  // the camera set-up
    auto* cam = player->get_node_as<engine::Camera2D>("cam");
    EXPECT_EQ(cam->zoom, engine::Vector2(0.9, 0.9));
    EXPECT_EQ(cam->offset, engine::Vector2(0, -200));
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key);
        player->cam_change_mode(c.from);
        // Set directly as well, so that each case starts in exactly its own mode, even the unknown
        // one.
        player->cam_mode = c.from;
        // Taken after the mode is prepared, so a sound made by that change is not counted.
        const int before = sounds("elements/sound_camera_zoom");
        if (std::string(c.key) == "cycle")
            player->mobile_camera_cycle();
        else
            player->camera_mode(c.key);
        EXPECT_EQ(player->cam_mode, c.to);
        for (const auto& [mode, zoom] : zooms)
            if (player->cam_mode == mode) {
                EXPECT_DOUBLE_EQ(cam->zoom.x, zoom);
            }
        EXPECT_EQ(sounds("elements/sound_camera_zoom") - before, c.sounds ? 1 : 0);
    }
    // A locked camera does not cycle, nor sound.
    player->camLocked = true;
    // The last case left `sideways`, so this also shows that a direct mode change gets through the
    // lock; only the cycling is held.
    player->cam_change_mode("normal");
    const int before = sounds("elements/sound_camera_zoom");
    player->mobile_camera_cycle();
    EXPECT_EQ(player->cam_mode, "normal");
    EXPECT_EQ(sounds("elements/sound_camera_zoom"), before);
}

}  // namespace
}  // namespace game::testing
