// The player's start-up, its save-file round, its side's collision bits, its corpse, its calls to
// the HUD and the speech bubble, and the input lock.

#include <filesystem>

#include "engine/physics/area_2d.h"
#include "engine/platform/files.h"
#include "engine/render/camera_2d.h"
#include "engine/scene/node2d.h"
#include "engine/ui/control.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

// Each test sets the player up in the callback given to start or start_with_hud, then reads the
// state the start left behind. Tests that check calls to the HUD or use canvas start with the HUD.
// The groups follow the player's life: start-up, save file, side, corpse and input, where corpse
// tests step once after queue_free so that the freeing takes place.
class PlayerStartTest : public PlayerTest {
protected:
    engine::CanvasItem* canvas() { return dynamic_cast<engine::CanvasItem*>(hud->get_node("canvas")); }
};

// Both recorders are made in the callback, because the signals are sent during the start and would
// be missed afterwards. Two pick-ups but one draw are expected: the secondary goes into its slot
// without being taken in hand.
TEST_F(PlayerStartTest, StartWeaponsFillTheSlotsEmptyAndThePrimaryIsDrawn) {
    std::unique_ptr<SignalRecorder> picked, drawn;
    start_with_hud([&](Player& p) {
        picked = std::make_unique<SignalRecorder>(&p, "player_pickedUpWeapon");
        drawn = std::make_unique<SignalRecorder>(&p, "weapon_equipped");
    });
    EXPECT_EQ(picked->count(), 2u);
    EXPECT_EQ(drawn->count(), 1u);
    engine::Node* rifle = player->primary.get();
    engine::Node* revolver = player->secondary.get();
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(revolver, nullptr);
    EXPECT_EQ(player->tertiary.get(), nullptr);
    EXPECT_EQ(player->weapon.get(), rifle);
    EXPECT_EQ(player->equipped, "primary");
    EXPECT_TRUE(player->holding_weapon);
    // Start weapons come unloaded, the drawn one as well as the holstered one.
    for (engine::Node* w : {rifle, revolver}) {
        EXPECT_EQ(w->get("chamber_content").as_int(), 0);
        EXPECT_EQ(w->get("magazine_content").as_int(), 0);
    }
    EXPECT_TRUE(dynamic_cast<engine::CanvasItem*>(rifle)->is_visible());
    EXPECT_FALSE(dynamic_cast<engine::CanvasItem*>(revolver)->is_visible());
    EXPECT_TRUE(rifle->get("equippedByPlayer").as_bool());
    // The holstered weapon takes no input, so keys act on the drawn one only.
    EXPECT_FALSE(revolver->get("input").as_bool());
    EXPECT_TRUE(hud->has_call("update_equipped", "primary"));
    EXPECT_TRUE(hud->has_call("update_weapons", "primary:krag"));
    EXPECT_TRUE(hud->has_call("update_weapons", "secondary:revolver"));
    // Nothing after the colon reports an empty slot.
    EXPECT_TRUE(hud->has_call("update_weapons", "tertiary:"));
}

// An empty id, an unknown one and a path to something that is no weapon are all treated alike: the
// slot stays empty and no pick-up is signalled.
TEST_F(PlayerStartTest, NoOrUnknownWeaponIdsLeaveThePrimarySlotDrawnEmpty) {
    std::unique_ptr<SignalRecorder> picked;
    start_with_hud([&](Player& p) {
        p.primary_name = "";
        p.secondary_name = "no_such_gun";
        p.tertiary_name = "../sprites/figure";
        picked = std::make_unique<SignalRecorder>(&p, "player_pickedUpWeapon");
    });
    EXPECT_FALSE(picked->fired());
    // The slot counts as equipped although nothing is in it. Code that wants a weapon must check
    // weapon or holding_weapon, not equipped.
    EXPECT_EQ(player->equipped, "primary");
    EXPECT_EQ(player->weapon.get(), nullptr);
    EXPECT_FALSE(player->holding_weapon);
    EXPECT_TRUE(hud->has_call("update_equipped", "primary"));
}

// The two switches act differently: show_ui hides the canvas itself, while show_hud is passed to
// the HUD as a call.
TEST_F(PlayerStartTest, HiddenUiAndHudAndShownCommands) {
    start_with_hud([](Player& p) {
        p.show_ui = false;
        p.show_hud = false;
        p.show_commands = true;
    });
    EXPECT_FALSE(canvas()->is_visible());
    EXPECT_TRUE(hud->has_call("toggle_hud", false));
    EXPECT_TRUE(hud->has_call("show_commands", true));
    player->ui_visible(false);
    EXPECT_TRUE(hud->has_call("ui_visible", false));
}

TEST_F(PlayerStartTest, DefaultsKeepTheUiShownAndFaceRight) {
    start_with_hud([](Player&) {});
    EXPECT_TRUE(canvas()->is_visible());
    EXPECT_FALSE(hud->has_call("toggle_hud", false));
    EXPECT_TRUE(player->facingRight);
    EXPECT_EQ(animation(), "stand");
}

// The callback sets walkLocked on the player only; the start has to copy it to the movement node,
// which is what decides the speed.
TEST_F(PlayerStartTest, SpawnFacingLeftTurnsFromTheFirstFrameAndWalkLockReachesTheLegs) {
    start([](Player& p) {
        p.spawn_facing_right = false;
        p.walkLocked = true;
    });
    EXPECT_FALSE(player->facingRight);
    EXPECT_DOUBLE_EQ(player->figure()->scale.x, -1.0);
    EXPECT_TRUE(movement()->walkLocked);
}

// Only the left limit is given, so the top one must stay at the camera's own "no limit" value and
// not become 0.
TEST_F(PlayerStartTest, CameraSetUpTakesTheModeAndTheLimitsThatAreSet) {
    start([](Player& p) {
        p.cam_mode = "near";
        p.cam_limit_left = -500.0;
    });
    auto* cam = dynamic_cast<engine::Camera2D*>(player->get_node("cam"));
    EXPECT_DOUBLE_EQ(cam->zoom.x, 1.4);
    EXPECT_DOUBLE_EQ(cam->offset.x, 0.0);
    EXPECT_EQ(cam->limit_left, -500);
    EXPECT_EQ(cam->limit_top, -engine::Camera2D::NO_LIMIT);
    player->faceLeft();  // the facing offsets are zero after the set-up
    EXPECT_DOUBLE_EQ(cam->offset.x, 0.0);
}

TEST_F(PlayerStartTest, SayShowsTheWordsInTheSpeechBubbleOverTheHead) {
    start();
    player->call("say", "Mabuhay!");
    auto* speech = player->get_node_as<engine::Control>("speech");
    ASSERT_NE(speech, nullptr);
    EXPECT_TRUE(speech->is_class("elements/speech_word"));
    EXPECT_LT(speech->get_global_rect().end().y, player->get_global_position().y - 100) << "over the head";
    // After 30 frames the word is on show; the 40 that follow bring the total to 70, about 1.17 s,
    // by which time the bubble has hidden itself.
    step(30);
    EXPECT_EQ(speech->get_node("margin/label")->get("text").as_string(), "Mabuhay!");
    step(40);
    EXPECT_FALSE(speech->is_visible()) << "gone half a second after the last word";
}

// ---------------------------------------------------------------- save file

TEST_F(PlayerStartTest, StartHealthReplacesTheSavedHealth) {
    // Written before the start, which loads it. Health goes from 40 to the start value of 100,
    // while the gold of 12 has to survive both in memory and in the file.
    write_user_file(G::SAVE_NAME, R"({"player_health": 40, "gold": 12})");
    start();
    EXPECT_DOUBLE_EQ(g()->player_health, 100.0);
    EXPECT_EQ(g()->gold, 12);
    // Reads the file back from disk, which shows that the start also saves and does not only
    // change the value in memory.
    const nlohmann::json saved = nlohmann::json::parse(read_user_file(G::SAVE_NAME));
    EXPECT_DOUBLE_EQ(saved["player_health"].get<double>(), 100.0);
    EXPECT_EQ(saved["gold"], 12);
}

// The order matters: the unreadable file has to be copied aside before the start writes its own
// save, or its content is lost. The copy must match the original text exactly.
TEST_F(PlayerStartTest, BrokenSaveIsKeptAsideBeforeTheStartSaves) {
    const std::string broken = R"({"gold": 5, oops)";
    write_user_file(G::SAVE_NAME, broken);
    start();
    EXPECT_EQ(read_user_file(G::BAD_SAVE_NAME), broken);
    const nlohmann::json saved = nlohmann::json::parse(read_user_file(G::SAVE_NAME));
    EXPECT_DOUBLE_EQ(saved["player_health"].get<double>(), 100.0);
}

// The folders made here each hold an inner one, so they are not empty and cannot simply be removed
// to make room. With no name left for the copy, the start must give up saving and leave the old
// file as it is.
TEST_F(PlayerStartTest, BrokenSaveThatCannotBeKeptAsideIsNotOverwritten) {
    const std::string broken = R"({"gold": 5, oops)";
    write_user_file(G::SAVE_NAME, broken);
    // Folders on every name a kept copy could take make setting the file aside fail.
    for (int i = 0; i < engine::files::FREE_NAME_TRIES; ++i)
        std::filesystem::create_directories(dir + "/" + G::BAD_SAVE_NAME + (i ? "." + std::to_string(i) : "") + "/full");
    start();
    EXPECT_EQ(read_user_file(G::SAVE_NAME), broken);
    EXPECT_TRUE(printed("The save file could not be read and was kept as it is."));
    // Play goes on with the start health in memory even though nothing was saved.
    EXPECT_DOUBLE_EQ(g()->player_health, 100.0);
}

// ---------------------------------------------------------------- team

struct TeamCase {
    const char* team;
    bool ally_bits, foe_bits;
};

class TeamTest : public PlayerTest, public ::testing::WithParamInterface<TeamCase> {};

// The side has to reach the body's layer, the body's mask and the layer of each hit part. In all
// three the foe bit lies five above the ally bit: 12 and 17, 14 and 19, 13 and 18.
TEST_P(TeamTest, SideSetsTheBodyAndHitPartBitsAtTheEndOfTheFirstFrame) {
    const TeamCase& c = GetParam();
    engine::Area2D* part = nullptr;
    start([&](Player& p) {
        p.team = c.team;
        part = new engine::Area2D();
        part->set_name("area_body");
        // Starts the part with no layers, so whatever bits are found later were set by the player.
        // Listing it in area_parts is how the player learns of it.
        part->set_collision_layer(0);
        p.add_child(part);
        p.area_parts = engine::Array{engine::Variant(part)};
    });
    EXPECT_EQ(player->get_collision_layer_value(12), c.ally_bits);
    EXPECT_EQ(player->get_collision_layer_value(17), c.foe_bits);
    EXPECT_EQ(player->get_collision_mask_value(14), c.ally_bits);
    EXPECT_EQ(player->get_collision_mask_value(19), c.foe_bits);
    // Bits that have nothing to do with sides must survive, so the mask has to be changed bit by
    // bit and not overwritten.
    EXPECT_TRUE(player->get_collision_mask_value(1));  // still stands on the ground
    EXPECT_EQ(part->get_collision_layer_value(13), c.ally_bits);
    EXPECT_EQ(part->get_collision_layer_value(18), c.foe_bits);
}

INSTANTIATE_TEST_SUITE_P(Teams, TeamTest,
                         ::testing::Values(TeamCase{"ally", true, false}, TeamCase{"foe", false, true},
                                           TeamCase{"neutral", false, false}),
                         [](const auto& info) { return std::string(info.param.team); });

// Setting the new side's bits is not enough: a former ally that kept 12 or 14 would count as both
// sides.
TEST_F(PlayerStartTest, ChangingSidesClearsTheOtherSidesBits) {
    start();
    player->team = "foe";
    player->process_team();
    EXPECT_FALSE(player->get_collision_layer_value(12));
    EXPECT_TRUE(player->get_collision_layer_value(17));
    EXPECT_FALSE(player->get_collision_mask_value(14));
}

// ---------------------------------------------------------------- corpse

TEST_F(PlayerStartTest, HeldCorpseIsFreedWithThePlayer) {
    start();
    auto* corpse = new engine::Node2D();
    player->set_dead(corpse);
    // The handle reports whether the node still exists, which a bare pointer could not do after
    // the freeing.
    engine::Handle<engine::Node> held(corpse);
    EXPECT_EQ(player->get("dead").as_object(), corpse);
    player->queue_free();
    step();
    EXPECT_FALSE(held.is_valid());
}

TEST_F(PlayerStartTest, CorpseHandedToTheSceneOutlivesThePlayer) {
    start();
    auto* corpse = new engine::Node2D();
    player->set_dead(corpse);
    engine::Handle<engine::Node> held(corpse);
    // From here the scene owns the corpse. The player still refers to it but must not free it.
    player->get_parent()->add_child(corpse);
    player->queue_free();
    step();
    EXPECT_TRUE(held.is_valid());
}

// The player's reference must turn null when the scene frees the corpse. If it did not, freeing
// the player would touch a node that is already gone; the last two lines pass by simply not
// crashing.
TEST_F(PlayerStartTest, CorpseTheSceneFreedFirstIsLeftAlone) {
    start();
    auto* corpse = new engine::Node2D();
    player->set_dead(corpse);
    player->get_parent()->add_child(corpse);
    corpse->queue_free();
    step();
    EXPECT_EQ(player->get_dead(), nullptr);
    player->queue_free();
    step();
}

// ---------------------------------------------------------------- input

TEST_F(PlayerStartTest, SlotKeysHolsterAndDraw) {
    start_with_hud([](Player&) {});
    hold("action_1");  // the drawn slot's key holsters
    EXPECT_EQ(player->equipped, "");
    EXPECT_EQ(player->weapon.get(), nullptr);
    // The HUD is told "none" for empty hands, while the player itself stores an empty string.
    EXPECT_TRUE(hud->has_call("update_equipped", "none"));
    let_go("action_1");
    hold("action_2");
    EXPECT_EQ(player->equipped, "secondary");
    EXPECT_EQ(player->weapon.get(), player->secondary.get());
    let_go("action_2");
    hold("action_3");  // an empty slot is drawn empty
    EXPECT_EQ(player->equipped, "tertiary");
    EXPECT_FALSE(player->holding_weapon);
    EXPECT_FALSE(dynamic_cast<engine::CanvasItem*>(player->secondary.get())->is_visible());
}

TEST_F(PlayerStartTest, WheelKeyOpensOnPressAndClosesOnRelease) {
    start_with_hud([](Player&) {});
    hold("action_t");
    EXPECT_TRUE(hud->has_call("toggle_wheel", true));
    let_go("action_t");
    EXPECT_TRUE(hud->has_call("toggle_wheel", false));
}

// Without Ctrl this key would holster the primary, as it is the drawn slot, so an unchanged slot
// shows that the press was ignored.
TEST_F(PlayerStartTest, CtrlHeldKeepsTheSlotKeysFromActing) {
    start();
    hold("action_ctrl");
    hold("action_1");
    EXPECT_EQ(player->equipped, "primary");
}

/// What an action could change on the player, to compare before and after.
std::string digest(Player& p, Movement& m) {
    // Joined into one string so that a failed comparison shows which part differs. Numbers are
    // written with six decimals, so smaller changes go unnoticed.
    return std::to_string(p.velocity.x) + "|" + std::to_string(p.jump_buffer_timer) + "|" + p.equipped + "|" +
           std::to_string(p.aimOn) + "|" + std::to_string(p.facingRight) + "|" + p.pose + "|" +
           std::to_string(m.walking) + "|" + p.anim()->get_assigned_animation();
}

TEST_F(PlayerStartTest, InputLockedIgnoresEveryAction) {
    start_with_hud([](Player&) {});
    land();
    hold("action_right");
    player->change_input(false);
    EXPECT_DOUBLE_EQ(player->velocity.x, 0.0);
    let_go("action_right");
    // Taken after the lock has stopped the run and the key is up, so that neither counts as a
    // change made by the actions below.
    const std::string before = digest(*player, *movement());
    for (const char* action : {"action_left", "action_right", "action_up", "action_down", "action_alt", "action_1",
                               "action_2", "action_3", "action_q", "action_e", "action_space", "action_f",
                               "arrow_up", "arrow_down", "action_cam_cycle", "action_t", "mouse_right", "mouse_left"}) {
        SCOPED_TRACE(action);
        // Each action is compared while its key is held, against the same starting state, so an
        // effect that lasts would also show in the actions after it.
        hold(action);
        EXPECT_EQ(digest(*player, *movement()), before);
        let_go(action);
    }
    // The wheel is not part of the digest, so it is checked through the calls the HUD received.
    EXPECT_FALSE(hud->has_call("toggle_wheel", true));
}

}  // namespace
}  // namespace game::testing
