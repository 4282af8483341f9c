// Dropped weapons, the rack and the crate: what a dropped weapon loads and warns about, a
// soldier fetching one as an errand, the rack's three hanging points and the crate used once.

#include "engine/core/math.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/packed_scene.h"
#include "game/elements/rigid_weapon.h"
#include "game/elements/weaponRack.h"
#include "game/elements/weapon_crate.h"
#include "tests/game/script/bullet_fixture.h"
#include "tests/harness/test_tree.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::testing::SignalRecorder;
using engine::Vector2;

/// The dynamic soldier as an errand sees it: it takes weapons into its empty slots, decides
/// again and holds its errand in `task`.
class FetcherDouble : public engine::Node2D {
    // Stands in for the soldier by recording calls instead of acting on them, so a test can
    // compare exactly what was asked and in what order.
    GCLASS(FetcherDouble, engine::Node2D)
public:
    engine::Array added;  // [id, magazine, chamber] per call
    std::vector<std::string> states;
    engine::Variant task;
    // The order is id, magazine, chamber. A weapon made by `lay` holds 4 and 1, so fetching a levy
    // records ["levy", 4, 1].
    void dynamic_add_weapon(const std::string& id, int magazine, int chamber) {
        added.push_back(engine::Array{id, magazine, chamber});
    }
    void change_state(const std::string& name) { states.push_back(name); }
    // Binding makes these members reachable by name. A doer without a bound `dynamic_add_weapon`
    // is turned away with a warning, as the bystander test shows.
    static void bind(engine::Binder<FetcherDouble>& b) {
        BIND_SETTING(b, task, engine::Variant());
        BIND_METHOD(b, dynamic_add_weapon);
        BIND_METHOD(b, change_state);
    }
};

/// The player as the rack sees it: the node "player" of group `player` with a drawn `weapon`.
class RackUserDouble : public engine::Node2D {
    GCLASS(RackUserDouble, engine::Node2D)
public:
    // A handle and not a raw pointer, so that `is_valid` can tell when the drawn weapon has been
    // freed after hanging.
    engine::Handle<Node> weapon;
    bool facingRight = true;
    int slot_refreshes = 0;
    // Counts calls only. Four hangings are expected to refresh the slots four times.
    void update_weapons() { ++slot_refreshes; }
    static void bind(engine::Binder<RackUserDouble>& b) {
        BIND_SETTING(b, weapon, engine::Variant());
        BIND_SETTING(b, facingRight, true);
        BIND_METHOD(b, update_weapons);
    }
};

// Base for the dropped weapon, rack and crate tests: `lay` puts a weapon into the scene, and
// `lying` finds those present, whoever made them.
class DroppedWeaponTest : public FieldTest {
protected:
    /// A dropped weapon as its makers make it, added to the scene.
    RigidWeapon* lay(const std::string& id, const std::string& type, bool facing_right = true) {
        auto* w = dynamic_cast<RigidWeapon*>(engine::instantiate_scene("elements/rigid_weapon"));
        EXPECT_NE(w, nullptr);
        // The fields are filled in before `add_child`, because the weapon picks its outline and
        // picture from `type` and `weapon_name` on entering the scene. Set later, they would come
        // too late for that load.
        w->weapon_name = id;
        w->type = type;
        w->facingRight = facing_right;
        w->chamber_content = 1;
        w->magazine_content = 4;
        scene->add_child(w);
        return w;
    }
    // Weapons queued for deletion are left out although they remain children until the frame ends,
    // so a weapon already taken does not count as lying.
    std::vector<RigidWeapon*> lying() const {
        std::vector<RigidWeapon*> found;
        for (Node* child : scene->get_children())
            if (auto* w = dynamic_cast<RigidWeapon*>(child); w && !w->is_queued_for_deletion())
                found.push_back(w);
        return found;
    }
};

// ---------------------------------------------------------------- the dropped weapon

TEST_F(DroppedWeaponTest, TakesItsOutlineAndPictureAndMirrorsWhenFacingLeft) {
    RigidWeapon* w = lay("revolver", "short", false);
    auto* col = dynamic_cast<engine::CollisionShape2D*>(w->get_node("col"));
    EXPECT_EQ(col->size, Vector2(28, 12));
    auto* picture = dynamic_cast<engine::Sprite2D*>(w->get_node("sprite"));
    EXPECT_EQ(picture->texture, "sprites/weapon_revolver");
    EXPECT_LT(picture->scale.x, 0.0);
    EXPECT_TRUE(w->is_in_group("weapon") && w->is_in_group("pickable") && w->is_in_group("taskable"));
    EXPECT_EQ(w->item_name, "weapon");
    EXPECT_EQ(w->task_name, "rigid_weapon");
    // With a known type and an existing picture nothing is printed, which is the counterpart of
    // the warning cases below.
    EXPECT_TRUE(console.lines().empty());
}

// One row gives the id and type to lay, the single console line expected and the outline size left
// afterwards. `name` becomes the suffix of the test's name, so it may hold only letters, digits
// and underscores.
struct WarningCase {
    const char* name;
    const char* id;
    const char* type;
    const char* line;
    Vector2 outline;  // what the body's shape ends as
};

class DroppedWeaponWarningTest : public DroppedWeaponTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(DroppedWeaponWarningTest, MissingPartsWarnAndLeaveTheScenesDefaults) {
    RigidWeapon* w = lay(GetParam().id, GetParam().type);
    // The whole list is compared, so a second warning for the same weapon would fail as well as a
    // missing one.
    EXPECT_EQ(console.lines(), std::vector<std::string>{GetParam().line});
    // Outline and picture load independently. Without a usable type the scene's 60 by 8 remains,
    // while a long weapon lacking only its picture still gets 70 by 10.
    EXPECT_EQ(dynamic_cast<engine::CollisionShape2D*>(w->get_node("col"))->size, GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, DroppedWeaponWarningTest,
    ::testing::Values(
        WarningCase{"NoType", "krag", "", "WARNING: rigid_weapon: 'type' is empty, skipping collision shape load",
                    {60, 8}},
        WarningCase{"UnknownType", "krag", "cannon",
                    "WARNING: rigid_weapon: missing collision shape at elements/collision_weapon_cannon", {60, 8}},
        WarningCase{"NoId", "", "long", "WARNING: rigid_weapon: 'weapon_name' is empty, skipping texture load",
                    {70, 10}},
        WarningCase{"IdNamingNoPicture", "a\\b", "long", "WARNING: rigid_weapon: missing sprite at sprites/weapon_a\\b",
                    {70, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroppedWeaponTest, WithoutItsTimerItWarnsAndStays) {
    auto* w = dynamic_cast<RigidWeapon*>(engine::instantiate_scene("elements/rigid_weapon"));
    w->weapon_name = "krag";
    w->type = "long";
    // The timer is removed before the weapon enters the scene, so the weapon finds no `decay` node
    // when it looks for one.
    delete w->get_node("decay");
    scene->add_child(w);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"WARNING: rigid_weapon: decaying=true but $decay node not found"});
}

TEST_F(DroppedWeaponTest, BladeLiesTenHigherThanAFirearm) {
    RigidWeapon* gun = lay("krag", "long");
    // This blade is never added to the scene, so no parent owns it and the test deletes it itself.
    // It also shows that `melee` works on a weapon outside the tree.
    auto* blade_made = dynamic_cast<RigidWeapon*>(engine::instantiate_scene("elements/rigid_weapon"));
    blade_made->melee();
    auto* gun_picture = dynamic_cast<engine::Node2D*>(gun->get_node("sprite"));
    auto* blade_picture = dynamic_cast<engine::Node2D*>(blade_made->get_node("sprite"));
    // As y grows downwards, the higher picture has the smaller y, and gun minus blade comes out at
    // plus 10.
    EXPECT_DOUBLE_EQ(gun_picture->position.y - blade_picture->position.y, 10.0);
    delete blade_made;
}

TEST_F(DroppedWeaponTest, OutlineShowsOnTheSpriteAndGoesAgain) {
    RigidWeapon* w = lay("krag", "long");
    auto* picture = dynamic_cast<engine::Sprite2D*>(w->get_node("sprite"));
    w->outline_show();
    EXPECT_EQ(picture->material, "outline");
    w->outline_hide();
    EXPECT_EQ(picture->material, "");
}

// ---------------------------------------------------------------- the soldier's errand

TEST_F(DroppedWeaponTest, SoldierFetchingItTakesItIntoItsSlotsAndDecidesAgain) {
    RigidWeapon* w = lay("levy", "long");
    auto* soldier = new FetcherDouble();
    scene->add_child(soldier);
    // The errand is set beforehand so that the nil check below shows `do_task` clearing it, and
    // not a field that was empty from the start.
    soldier->task = engine::Variant(w);
    // Taken while the weapon still exists. After the frame is stepped the raw pointer must not be
    // followed, but the handle can still be asked whether its node is alive.
    engine::Handle<Node> on_ground(w);
    w->do_task(soldier);
    EXPECT_EQ(soldier->added, (engine::Array{engine::Variant(engine::Array{"levy", 4, 1})}));
    EXPECT_TRUE(soldier->states.empty());  // it decides at the end of the frame
    EXPECT_TRUE(soldier->task.is_nil());
    step_frames(1);
    EXPECT_EQ(soldier->states, std::vector<std::string>{"decide_context"});
    EXPECT_FALSE(on_ground.is_valid());
}

TEST_F(DroppedWeaponTest, SecondFetcherInTheSameFrameFindsItGone) {
    RigidWeapon* w = lay("levy", "long");
    auto* first = new FetcherDouble();
    auto* second = new FetcherDouble();
    scene->add_child(first);
    scene->add_child(second);
    w->do_task(first);
    // Both calls fall before the frame is stepped, so the weapon object is still there for the
    // second doer. It has to know by itself that it was already taken, or one weapon would end up
    // with two soldiers.
    w->do_task(second);
    step_frames(1);
    EXPECT_EQ(first->added.size(), 1u);
    EXPECT_TRUE(second->added.empty());
    EXPECT_TRUE(second->states.empty());
    EXPECT_TRUE(lying().empty());
}

TEST_F(DroppedWeaponTest, DoerThatCannotCarryWeaponsLeavesItLying) {
    RigidWeapon* w = lay("levy", "long");
    auto* bystander = new engine::Node2D();
    scene->add_child(bystander);
    w->do_task(bystander);
    // A null doer is ignored silently: the two calls together print one line, the one for the
    // bystander.
    w->do_task(nullptr);
    step_frames(1);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"WARNING: rigid_weapon: doer has no dynamic_add_weapon method"});
    EXPECT_EQ(lying().size(), 1u);
}

// ---------------------------------------------------------------- rack

class RackTest : public DroppedWeaponTest {
protected:
    // Plain pointers that own nothing. The scene tree holds these nodes once they are added, and
    // `user` dangles after a test frees it.
    RackUserDouble* user = nullptr;
    WeaponRack* rack = nullptr;
    engine::Node2D* holder = nullptr;

    void SetUp() override {
        DroppedWeaponTest::SetUp();
        user = new RackUserDouble();
        // Name and group are set, and the user added, before the rack enters the scene, so the
        // rack has a player to find.
        user->set_name("player");
        user->add_to_group("player");
        scene->add_child(user);
        holder = new engine::Node2D();
        user->add_child(holder);
        rack = dynamic_cast<WeaponRack*>(engine::instantiate_scene("elements/weaponRack"));
        rack->position = Vector2(300, 0);
        scene->add_child(rack);
        step_frames(1);
    }
    /// Gives the user a drawn weapon `id` with its counts.
    Node* draw(const std::string& id) {
        // The id is part of the scene name, so it must name an existing weapon scene. The counts 1
        // and 2 set below are what the hung weapon is checked against.
        Node* w = engine::instantiate_scene("elements/weapon_" + id);
        holder->add_child(w);
        w->set("chamber_content", 1);
        w->set("magazine_content", 2);
        user->weapon = w;
        return w;
    }
    // The rack's points are children named from 1, slot1 to slot3, so `n` must be in that range.
    Vector2 point(int n) {
        return dynamic_cast<engine::Node2D*>(rack->get_node("slot" + std::to_string(n)))->get_global_position();
    }
};

TEST_F(RackTest, FindsTheScenesPlayerAndShowsItsPromptOnlyForADrawnWeapon) {
    EXPECT_EQ(rack->player.get(), user);
    auto* prompt = dynamic_cast<engine::CanvasItem*>(rack->get_node("interact"));
    // The user holds nothing yet, so asking for the prompt leaves it hidden. The same call shows
    // it once a weapon is drawn.
    rack->show_interact_ui();
    EXPECT_FALSE(prompt->is_visible());
    draw("krag");
    rack->show_interact_ui();
    EXPECT_TRUE(prompt->is_visible());
    rack->hide_interact_ui();
    EXPECT_FALSE(prompt->is_visible());
}

TEST_F(RackTest, HangsThreeWeaponsAtItsPointsAndTheFourthAtTheFirstAgain) {
    // Four ids for three points make the last one wrap round. They are all different, because the
    // search below tells hung weapons apart by id.
    const char* ids[] = {"krag", "revolver", "mBolo", "levy"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(ids[i]);
        // Follows the weapon in the user's hand. Hanging does not move that node: it is freed, and
        // a new dropped weapon carrying its id and counts takes its place.
        engine::Handle<Node> hand(draw(ids[i]));
        rack->interacted();
        step_frames(1);
        EXPECT_FALSE(hand.is_valid());
        EXPECT_FALSE(user->weapon.is_valid());
        RigidWeapon* hung = nullptr;
        for (RigidWeapon* w : lying())
            if (w->weapon_name == ids[i])
                hung = w;
        ASSERT_NE(hung, nullptr);
        // For i = 0, 1, 2, 3 this gives points 1, 2, 3, 1.
        EXPECT_EQ(hung->get_global_position(), point(i % 3 + 1));
        EXPECT_NEAR(engine::rad_to_deg(hung->get_global_rotation()), 89.3, 1e-9);
        EXPECT_EQ(hung->chamber_content, 1);
        // Wrapping the literal in a string compares the text. Two plain character pointers would
        // compare addresses.
        EXPECT_EQ(hung->magazine_content, ids[i] == std::string("mBolo") ? 1 : 2);  // a blade's stay 1
    }
    EXPECT_EQ(user->slot_refreshes, 4);
    // `slot` is the point to be used next. It starts at 1 and goes 2, 3, 1, 2 over the four
    // hangings.
    EXPECT_EQ(rack->slot, 2);
}

TEST_F(RackTest, WithoutAWeaponOrAPlayerNothingHangs) {
    // The first call has a player with empty hands, the second comes after the player has been
    // freed. Neither may hang a weapon or advance `slot`.
    rack->interacted();
    user->queue_free();
    step_frames(1);
    rack->interacted();
    step_frames(1);
    EXPECT_TRUE(lying().empty());
    EXPECT_EQ(rack->slot, 1);
}

// ---------------------------------------------------------------- crate

class CrateTest : public DroppedWeaponTest {
protected:
    // The fields are set before the crate enters the scene, as a crate with an empty id has drawn
    // one from its list by the time this returns.
    WeaponCrate* crate(const std::string& id, int quantity = 1) {
        auto* c = dynamic_cast<WeaponCrate*>(engine::instantiate_scene("elements/weapon_crate"));
        c->weapon_name = id;
        c->quantity = quantity;
        c->position = Vector2(100, 0);
        scene->add_child(c);
        return c;
    }
};

TEST_F(CrateTest, OpensOnceThrowingItsWeaponUpWithItsSound) {
    WeaponCrate* c = crate("levy");
    SignalRecorder opened(c, "opened");
    c->show_interact_ui();
    c->interacted();
    // Opening takes the crate out of the group and hides its prompt at once, while the weapon
    // itself follows at the end of the frame.
    EXPECT_FALSE(c->is_in_group("interactable"));
    EXPECT_FALSE(dynamic_cast<engine::CanvasItem*>(c->get_node("interact"))->is_visible());
    EXPECT_TRUE(lying().empty());  // thrown at the end of the frame
    step_frames(1);
    // The crate is still there to be called, so the second call tests that an opened crate
    // refuses: one signal and one weapon in total.
    c->interacted();
    step_frames(1);
    EXPECT_EQ(opened.count(), 1u);
    ASSERT_EQ(lying().size(), 1u);
    RigidWeapon* thrown = lying().front();
    EXPECT_EQ(thrown->weapon_name, "levy");
    EXPECT_EQ(thrown->type, "long");
    EXPECT_LT(thrown->get_linear_velocity().y, 0.0);  // on its way up
    EXPECT_EQ(sounds("elements/sound_weaponCrateOpen"), 1);
}

TEST_F(CrateTest, QuantityThreeThrowsThreeOfTheSameWeapon) {
    crate("zz", 3)->interacted();
    step_frames(1);
    ASSERT_EQ(lying().size(), 3u);
    for (RigidWeapon* w : lying())
        EXPECT_EQ(w->weapon_name, "zz");
    // The sound is counted once for each weapon thrown, not once for the crate.
    EXPECT_EQ(sounds("elements/sound_weaponCrateOpen"), 3);
}

TEST_F(CrateTest, CrateWithoutAWeaponDrawsFromItsListByWeight) {
    // An id's weight is how often it is repeated in the list. The counts below add up to 22, so zz
    // with its 4 entries comes up in about 18 percent of even draws.
    const engine::Array list = WeaponCrate::default_weapons();
    EXPECT_EQ(list.size(), 22u);
    std::map<std::string, int> weights;
    for (const engine::Variant& id : list)
        ++weights[id.to_string()];
    EXPECT_EQ(weights, (std::map<std::string, int>{{"zz", 4}, {"boxG", 3}, {"rollingBlock", 4}, {"levy", 3},
                                                   {"trapdoor", 3}, {"revolver", 2}, {"enslaver", 2}, {"trenchie", 1}}));
    for (int i = 0; i < 20; ++i) {
        WeaponCrate* c = crate("");
        // The draw is random, so only membership in the list is checked, not how often an id
        // appears. `count` on a map gives 1 or 0.
        EXPECT_TRUE(weights.count(c->weapon_name)) << c->weapon_name;
        c->queue_free();
    }
    // A crate given an id keeps it and draws nothing.
    EXPECT_EQ(crate("trapdoor")->weapon_name, "trapdoor");
}

}  // namespace
}  // namespace game::testing
