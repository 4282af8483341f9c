// The player's squad and artillery orders against recording stand-ins: who is addressed (side,
// range, guard type, permission) and what each receiver is told, in order; the keys that give
// the orders.

#include <cmath>
#include <set>

#include "engine/scene/scene_tree.h"
#include "game/script/units.h"
#include "tests/game/elements/order_doubles.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {
namespace {

using engine::Array;
using engine::Node;
using engine::Variant;
using engine::Vector2;

// give() puts the player here before every order, so distances counted from the player are plain x
// coordinates.
constexpr Vector2 PLAYER_AT{0, 0};
constexpr Vector2 GIVEN{300, -50};  // the point handed to the aim and wedge orders
constexpr Vector2 POST_AT{500, 0};

// The doubles differ in the members and orders they offer, which is what lets a case show that an
// order passes over what a receiver lacks.
enum class Kind { TEAMLESS, CLASSIC, ORDERED, CANNON, POINTING };
// The point from which a case's distance is counted, because some orders measure their range from
// the player and others from the pointer or from the place given.
enum class From { PLAYER, POINTER, GIVEN };

// Runs the real player's orders against doubles that record each call as text. Soldiers are found
// through the Units registry and cannons through the group "artillery", so a double has to be
// entered in the right one to be addressed at all.
class PlayerOrderTest : public HudTest {
protected:
    Vector2 pointer;  // the pointer's place in the world, as the view stood at the last step
    Node* post = nullptr;

    void SetUp() override {
        HudTest::SetUp();
        start_hud(false, [](Player& p) { p.show_commands = true; });
        // Gives the pointer a known place on the screen. The step must come before aim_point() is
        // read, as the same screen place means another world place once the view has moved.
        push(std::make_shared<engine::InputEventMouseMotion>(Vector2(900, 200), Vector2()));
        step();
        pointer = player->aim_point();
        post = placed<engine::Node2D>(POST_AT);
        post->set_name("post");
        // One post is registered from the start, so that a post order without an argument has
        // somewhere to send soldiers.
        units()->add_post(post);
    }

    Units* units() { return Units::of(root()); }

    template <class T>
    T* placed(Vector2 at) {
        // The node is added to the current scene first and placed afterwards, so the position is a
        // global one whatever its parent's place.
        auto* node = add(new T(), tree().get_current_scene());
        node->set_global_position(at);
        return node;
    }

    // Builds a double, gives it its side and guard type and enters it where the orders look for
    // it. The scene owns the result; tests that loop over cases free it themselves, so that it
    // does not answer the next order.
    Recorder* receiver(Kind kind, Vector2 at, const std::string& team, const std::string& guard_type) {
        Recorder* r = nullptr;
        switch (kind) {
            case Kind::TEAMLESS: r = placed<TeamlessSoldier>(at); break;
            case Kind::CLASSIC: r = placed<ClassicSoldier>(at); break;
            case Kind::ORDERED: r = placed<OrderedSoldier>(at); break;
            case Kind::CANNON: r = placed<CannonDouble>(at); break;
            case Kind::POINTING: r = placed<PointingCannon>(at); break;
        }
        // Set just where the double has the member, so a case may carry a team or guard type for a
        // kind that has none.
        if (r->has_member("team"))
            r->set("team", team);
        if (r->has_member("guard_type"))
            r->set("guard_type", guard_type);
        // The order of registration matters for soldiers: the post test puts a classic soldier
        // ahead of an ordered one.
        if (kind == Kind::CANNON || kind == Kind::POINTING)
            r->add_to_group("artillery");
        else
            units()->add_soldier(r);
        return r;
    }

    // Sets one permission and clears the other seven. With a null pointer none of the list matches
    // and all eight are cleared, which is how the cases without permission are made.
    void allow_only(bool G::*permission) {
        for (bool G::*flag : {&G::canFuego, &G::canRally, &G::canHold, &G::canAim, &G::canCharge, &G::canArtillery,
                              &G::canWedge, &G::canPost})
            g()->*flag = flag == permission;
    }

    /// Gives `order` from the player at PLAYER_AT, facing right on `team`.
    void give(const std::string& order, const Array& args, const std::string& team = "ally") {
        // Sets the player's place and side but not its facing, which the charge test relies on
        // when it turns the player left beforehand. It also moves the player to the origin, so a
        // test that needs another place calls the order directly.
        player->set_global_position(PLAYER_AT);
        player->team = team;
        player->callv(order, args);
    }

    // Writes the pointer's place in the same form as the recorded arguments, so that the two can
    // be compared as text.
    std::string pointer_text() const { return arg_text(pointer); }
};

/// The calls expected of a receiver; an entry without brackets stands for that call with any
/// arguments, and "<pointer>" for the pointer's place.
void expect_calls(const std::vector<std::string>& got, std::vector<std::string> want, const std::string& pointer) {
    // The lengths must agree, so a call too many fails as well as one missing. A failure leaves
    // this function alone, and the caller still frees its receiver.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        std::string& w = want[i];
        // The placeholder is nine characters long. It is filled in before the bracket test, and
        // the list is taken by value because its entries are changed here.
        if (const size_t at = w.find("<pointer>"); at != std::string::npos)
            w.replace(at, 9, pointer);
        // An entry without a bracket is matched by name: "run" accepts "run(-12.5)", as it
        // compares what stands before the first bracket.
        if (w.find('(') == std::string::npos)
            EXPECT_EQ(got[i].substr(0, got[i].find('(')), w) << i;
        else
            EXPECT_EQ(got[i], w) << i;
    }
}

// Places one receiver per row, gives the order and compares everything it was told, in order. Rows
// that should reach the receiver run a second time without the permission and must then leave it
// untouched.
TEST_F(PlayerOrderTest, EachOrderReachesWhomItsSideRangeGuardAndPermissionAllow) {
    struct Case {
        const char* what;
        const char* order;
        Array args;
        bool G::*permission;  // none: the order needs none
        Kind kind;
        const char* team;
        const char* guard_type;
        From from;
        double distance;  // along x from `from`
        std::vector<std::string> calls;  // empty: not addressed
        // Stands last with a default, so that just the rows with a player on the other side have
        // to name it.
        const char* player_team = "ally";
    };
    const std::vector<std::string> none;
    const std::vector<std::string> moved = {"change_context(alert)", "change_guard_type(turning)", "post(post)"};
    // Here "run" has no argument because rally picks a spot for each soldier; the separate rally
    // test checks those spots.
    const std::vector<std::string> gathered = {"change_guard_type(turning)", "run"};
    // The order takes the player's facing and a distance of 5000 when the case gives neither.
    const std::vector<std::string> charged = {"change_guard_type(turning)", "change_context(alert)", "advance(right, 5000)"};
    const std::vector<std::string> held = {"change_state(watch)", "change_state(stand)"};
    // Limits are inclusive where a row stands right on one: 1700 is reached by the post order and
    // 1701 is not. Hold ignores side and guard type, and run ignores the guard type. Wedge speaks
    // to ally cannons even for a foe player, whereas artillery follows the player's side. An aim
    // target at the origin counts as none given and is replaced by the pointer.
    const Case cases[] = {
        {"fuego: an ally at the pointer", "command_fuego", {}, &G::canFuego, Kind::ORDERED, "ally", "steady", From::POINTER, 0, {"fuego()"}},
        {"fuego: an ally 1999 from the pointer", "command_fuego", {}, &G::canFuego, Kind::CLASSIC, "ally", "", From::POINTER, 1999, {"fuego()"}},
        {"fuego: an ally 2001 from the pointer", "command_fuego", {}, &G::canFuego, Kind::ORDERED, "ally", "steady", From::POINTER, 2001, none},
        {"fuego: a foe", "command_fuego", {}, &G::canFuego, Kind::ORDERED, "foe", "steady", From::POINTER, 0, none},
        {"fuego: a permanent guard fires", "command_fuego", {}, &G::canFuego, Kind::ORDERED, "ally", "permanent", From::POINTER, 10, {"fuego()"}},
        {"fuego: a given range", "command_fuego", {100.0}, &G::canFuego, Kind::ORDERED, "ally", "steady", From::POINTER, 101, none},
        {"aim: an ally 1000 from the target", "command_aim", {GIVEN}, &G::canAim, Kind::CLASSIC, "ally", "", From::GIVEN, 1000, {"aim((300, -50))"}},
        {"aim: an ally 1001 from the target", "command_aim", {GIVEN}, &G::canAim, Kind::ORDERED, "ally", "steady", From::GIVEN, 1001, none},
        {"aim: the origin stands for the pointer", "command_aim", {Vector2()}, &G::canAim, Kind::ORDERED, "ally", "permanent", From::POINTER, 5, {"aim(<pointer>)"}},
        {"aim: a foe", "command_aim", {GIVEN}, &G::canAim, Kind::ORDERED, "foe", "steady", From::GIVEN, 0, none},
        {"post: an ally 1700 away", "command_post", {}, &G::canPost, Kind::ORDERED, "ally", "steady", From::PLAYER, 1700, moved},
        {"post: an ally 1701 away", "command_post", {}, &G::canPost, Kind::ORDERED, "ally", "steady", From::PLAYER, 1701, none},
        {"post: a permanent guard", "command_post", {}, &G::canPost, Kind::ORDERED, "ally", "permanent", From::PLAYER, 10, none},
        {"post: a classic ally takes what it offers", "command_post", {}, &G::canPost, Kind::CLASSIC, "ally", "", From::PLAYER, 10, {"change_guard_type(turning)"}},
        {"post: a soldier without a team", "command_post", {}, &G::canPost, Kind::TEAMLESS, "", "", From::PLAYER, 10, none},
        {"rally: an ally 2000 away", "command_rally", {}, &G::canRally, Kind::ORDERED, "ally", "steady", From::PLAYER, -2000, gathered},
        {"rally: a soldier without a team", "command_rally", {}, &G::canRally, Kind::TEAMLESS, "", "", From::PLAYER, 10, gathered},
        {"rally: a foe", "command_rally", {}, &G::canRally, Kind::ORDERED, "foe", "steady", From::PLAYER, 10, none},
        {"rally: a foe for a foe player", "command_rally", {}, &G::canRally, Kind::CLASSIC, "foe", "", From::PLAYER, 10, gathered, "foe"},
        {"rally: a permanent guard", "command_rally", {}, &G::canRally, Kind::ORDERED, "ally", "permanent", From::PLAYER, 10, none},
        {"rally: an ally 2001 away", "command_rally", {}, &G::canRally, Kind::ORDERED, "ally", "steady", From::PLAYER, 2001, none},
        {"rally: a range of 9000", "command_rally", {9000.0}, &G::canRally, Kind::ORDERED, "ally", "steady", From::PLAYER, 9000, gathered},
        {"run: needs no permission, moves a permanent guard", "command_run", {123.5}, nullptr, Kind::ORDERED, "ally", "permanent", From::PLAYER, 2000, {"change_guard_type(turning)", "run(123.5)"}},
        {"run: a foe", "command_run", {123.5}, nullptr, Kind::ORDERED, "foe", "steady", From::PLAYER, 10, none},
        {"run: an ally 2001 away", "command_run", {123.5}, nullptr, Kind::ORDERED, "ally", "steady", From::PLAYER, 2001, none},
        {"charge: an ally 1000 away, ahead", "command_charge", {}, &G::canCharge, Kind::ORDERED, "ally", "steady", From::PLAYER, 1000, charged},
        {"charge: a way and a distance given", "command_charge", {"left", 300.0}, &G::canCharge, Kind::ORDERED, "ally", "steady", From::PLAYER, -10, {"change_guard_type(turning)", "change_context(alert)", "advance(left, 300)"}},
        {"charge: an ally 1001 away", "command_charge", {}, &G::canCharge, Kind::ORDERED, "ally", "steady", From::PLAYER, 1001, none},
        {"charge: a permanent guard", "command_charge", {}, &G::canCharge, Kind::ORDERED, "ally", "permanent", From::PLAYER, 10, none},
        {"charge: a soldier without a team", "command_charge", {}, &G::canCharge, Kind::TEAMLESS, "", "", From::PLAYER, 10, none},
        {"hold: a foe 800 away", "command_hold", {}, &G::canHold, Kind::ORDERED, "foe", "steady", From::PLAYER, 800, held},
        {"hold: a foe 900 away", "command_hold", {}, &G::canHold, Kind::CLASSIC, "foe", "", From::PLAYER, -900, held},
        {"hold: a foe 1000 away", "command_hold", {}, &G::canHold, Kind::ORDERED, "foe", "steady", From::PLAYER, 1000, none},
        {"hold: a permanent guard", "command_hold", {}, &G::canHold, Kind::ORDERED, "ally", "permanent", From::PLAYER, 10, held},
        {"hold: a soldier without a team", "command_hold", {}, &G::canHold, Kind::TEAMLESS, "", "", From::PLAYER, 10, held},
        {"artillery: an ally cannon 10000 away", "command_artillery", {}, &G::canArtillery, Kind::CANNON, "ally", "", From::PLAYER, 10000, {"fuego()"}},
        {"artillery: an ally cannon 10001 away", "command_artillery", {}, &G::canArtillery, Kind::CANNON, "ally", "", From::PLAYER, 10001, none},
        {"artillery: a foe cannon", "command_artillery", {}, &G::canArtillery, Kind::CANNON, "foe", "", From::PLAYER, 10, none},
        {"artillery: a foe cannon for a foe player", "command_artillery", {}, &G::canArtillery, Kind::CANNON, "foe", "", From::PLAYER, 10, {"fuego()"}, "foe"},
        {"artillery: an ally cannon for a foe player", "command_artillery", {}, &G::canArtillery, Kind::CANNON, "ally", "", From::PLAYER, 10, none, "foe"},
        {"wedge: an ally cannon 1000 from the place", "command_wedge", {GIVEN}, &G::canWedge, Kind::CANNON, "ally", "", From::GIVEN, 1000, {"wedge((300, -50))"}},
        {"wedge: an ally cannon 1001 from the place", "command_wedge", {GIVEN}, &G::canWedge, Kind::CANNON, "ally", "", From::GIVEN, 1001, none},
        {"wedge: ally cannons for a foe player too", "command_wedge", {GIVEN}, &G::canWedge, Kind::CANNON, "ally", "", From::GIVEN, 10, {"wedge((300, -50))"}, "foe"},
        {"wedge: a foe cannon", "command_wedge", {GIVEN}, &G::canWedge, Kind::CANNON, "foe", "", From::GIVEN, 10, none, "foe"},
        {"wedge: at the pointer", "command_wedge", {}, &G::canWedge, Kind::CANNON, "ally", "", From::POINTER, 10, {"wedge(<pointer>)"}},
        {"point: no cannon of the game offers it", "command_point", {GIVEN}, &G::canArtillery, Kind::CANNON, "ally", "", From::PLAYER, 10, none},
        {"point: a cannon that can be pointed", "command_point", {GIVEN}, &G::canArtillery, Kind::POINTING, "ally", "", From::PLAYER, 10000, {"point((300, -50))"}},
        {"point: at the pointer", "command_point", {}, &G::canArtillery, Kind::POINTING, "ally", "", From::PLAYER, 10, {"point(<pointer>)"}},
        {"point: a foe cannon", "command_point", {GIVEN}, &G::canArtillery, Kind::POINTING, "foe", "", From::PLAYER, 10, none},
    };
    for (const Case& c : cases) {
        for (const bool allowed : {true, false}) {
            // A second run proves nothing for an order that needs no permission, or for a receiver
            // that was not addressed even with it.
            if (!allowed && (!c.permission || c.calls.empty()))
                continue;
            SCOPED_TRACE(std::string(c.what) + (allowed ? "" : ", not permitted"));
            pointer = player->aim_point();  // the view follows the player between cases
            // With GIVEN and a distance of 1001 the receiver stands at (1301, -50), exactly 1001
            // from the target, since the offset runs along x alone.
            const Vector2 from = c.from == From::POINTER ? pointer : c.from == From::GIVEN ? GIVEN : PLAYER_AT;
            Recorder* r = receiver(c.kind, from + Vector2(c.distance, 0), c.team, c.guard_type);
            // The run rows have a null permission, so even their allowed pass has all eight flags
            // cleared; being obeyed regardless shows that the order needs none.
            allow_only(allowed ? c.permission : nullptr);
            give(c.order, c.args, c.player_team);
            expect_calls(r->calls, allowed ? c.calls : none, pointer_text());
            // The step completes the freeing, so the next row's order meets its own receiver
            // alone.
            r->queue_free();
            step();
        }
    }
}

// The range of this order is counted from the pointer. The soldier stands on it while the player
// is 6000 away, three times the default reach.
TEST_F(PlayerOrderTest, FuegoReachesAlliesNearThePointerHoweverFarFromThePlayer) {
    allow_only(&G::canFuego);
    auto* near_pointer = dynamic_cast<OrderedSoldier*>(receiver(Kind::ORDERED, pointer, "ally", "steady"));
    player->set_global_position(pointer + Vector2(-6000, 0));  // the view stays where it was
    // Called directly, because give() would bring the player back to the origin and undo the
    // distance.
    player->call("command_fuego");
    EXPECT_EQ(near_pointer->calls, std::vector<std::string>{"fuego()"});
}

// Six soldiers stand from 0 to -1500, all within the rally range of 2000, and each must be sent to
// a place of its own.
TEST_F(PlayerOrderTest, RallySendsEachSoldierToItsOwnSpotNearThePlayer) {
    allow_only(&G::canRally);
    std::vector<OrderedSoldier*> squad;
    for (int i = 0; i < 6; ++i)
        squad.push_back(dynamic_cast<OrderedSoldier*>(receiver(Kind::ORDERED, Vector2(-300.0 * i, 0), "ally", "steady")));
    give("command_rally", {});
    std::set<double> spots;
    for (OrderedSoldier* s : squad) {
        ASSERT_EQ(s->calls.size(), 2u);
        // The context is read from the double's field, since the two recorded calls are the guard
        // type and the run.
        EXPECT_EQ(s->context, "alert");
        // Skips the four characters of "run(" and reads the number, stopping at the closing
        // bracket.
        const double x = std::stod(s->calls[1].substr(4));
        EXPECT_LE(std::abs(x - PLAYER_AT.x), 400.0);
        EXPECT_NEAR(x * 1000.0, std::round(x * 1000.0), 1e-6) << "a multiple of 0.001";
        spots.insert(x);
    }
    // The set keeps equal values once, so two soldiers sent to the same spot would make it smaller
    // than the squad.
    EXPECT_EQ(spots.size(), squad.size());
}

// Goes from two equally near posts to a given one, then to the last live one and finally to none,
// clearing the record before each further order.
TEST_F(PlayerOrderTest, PostGoesToTheNearestLivePostOrTheOneGiven) {
    allow_only(&G::canPost);
    auto* classic = dynamic_cast<ClassicSoldier*>(receiver(Kind::CLASSIC, Vector2(50, 0), "ally", ""));
    auto* dynamic = dynamic_cast<OrderedSoldier*>(receiver(Kind::ORDERED, Vector2(100, 0), "ally", "steady"));
    // The post call comes last of those an ordered soldier receives, so the last entry names its
    // destination.
    auto post_told = [&] { return dynamic->calls.empty() ? std::string() : dynamic->calls.back(); };

    auto* nearer = placed<engine::Node2D>(Vector2(-300, 0));
    nearer->set_name("nearer");
    auto* as_near = placed<engine::Node2D>(Vector2(300, 0));
    as_near->set_name("as_near");
    units()->add_post(nearer);
    units()->add_post(as_near);
    give("command_post", {});
    // Nearness is counted from the player at the origin, where both new posts are 300 away. From
    // the soldier at 100 they would be 400 and 200 away, and the other one would win.
    EXPECT_EQ(post_told(), "post(nearer)") << "the first of equally near posts";
    EXPECT_EQ(classic->calls, std::vector<std::string>{"change_guard_type(turning)"})
        << "a classic soldier before it in the registry takes what it offers";

    dynamic->calls.clear();
    // The post given is the farthest of the three, at 500, so an argument must override the search
    // for the nearest.
    give("command_post", {Variant(post)});
    EXPECT_EQ(post_told(), "post(post)") << "a post given";

    dynamic->calls.clear();
    nearer->queue_free();
    as_near->queue_free();
    // The posts are really freed in this step, before the next order goes through the registry.
    step();
    give("command_post", {});
    EXPECT_EQ(post_told(), "post(post)") << "freed posts are passed over";

    dynamic->calls.clear();
    post->queue_free();
    step();
    give("command_post", {});
    // Without a destination nothing at all is told, not even the change of context or guard type
    // that otherwise comes before the post call.
    EXPECT_TRUE(dynamic->calls.empty()) << "no post left and none given";
}

TEST_F(PlayerOrderTest, ChargeGoesTheWayThePlayerFaces) {
    allow_only(&G::canCharge);
    auto* s = dynamic_cast<OrderedSoldier*>(receiver(Kind::ORDERED, Vector2(-100, 0), "ally", "steady"));
    // Has to come before the order; give() leaves the facing as it is, and the direction passed on
    // must turn to left.
    player->faceLeft();
    give("command_charge", {});
    EXPECT_EQ(s->calls.back(), "advance(left, 5000)");
}

TEST_F(PlayerOrderTest, FreedSoldiersInTheRegistryArePassedOver) {
    allow_only(&G::canHold);
    auto* gone = receiver(Kind::ORDERED, Vector2(10, 0), "foe", "steady");
    auto* here = receiver(Kind::ORDERED, Vector2(20, 0), "foe", "steady");
    gone->queue_free();
    step();
    // Confirms that the freed soldier's entry is still in the registry. Were it removed, the order
    // below would not show that such entries are skipped.
    ASSERT_EQ(units()->soldiers.size(), 2u);
    give("command_hold", {});
    // Hold tells a soldier two things, to watch and then to stand, so two calls mean the live one
    // got the whole order.
    EXPECT_EQ(here->calls.size(), 2u);
}

// Presses each key once alone and once with Ctrl, and looks at the first call the receiver gets.
// The calls that follow it are covered by the table of orders above.
TEST_F(PlayerOrderTest, EachOrderKeyGivesItsOrderAlsoWithCtrlHeld) {
    struct Case {
        const char* action;
        bool G::*permission;
        Kind kind;
        // Compared as a beginning, so "aim" and "wedge" match whatever place is passed with them.
        std::string first_call;  // empty: the key gives no order
    };
    // The last row expects silence: its key gives no order even to a cannon that can be pointed
    // and with the permission set, though command_point itself works when called.
    const Case cases[] = {
        {"action_fuego", &G::canFuego, Kind::ORDERED, "fuego()"},
        {"action_aim", &G::canAim, Kind::ORDERED, "aim"},
        {"action_post", &G::canPost, Kind::ORDERED, "change_context(alert)"},
        {"action_rally", &G::canRally, Kind::ORDERED, "change_guard_type(turning)"},
        {"action_charge", &G::canCharge, Kind::ORDERED, "change_guard_type(turning)"},
        {"action_hold", &G::canHold, Kind::ORDERED, "change_state(watch)"},
        {"action_artillery", &G::canArtillery, Kind::CANNON, "fuego()"},
        {"action_wedge", &G::canWedge, Kind::CANNON, "wedge"},
        {"action_point", &G::canArtillery, Kind::POINTING, ""},
    };
    for (const bool ctrl : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.action) + (ctrl ? " with Ctrl" : ""));
            if (ctrl)
                hold("action_ctrl");
            allow_only(c.permission);
            // Near the player, the pointer and the wedge's place alike.
            player->set_global_position(pointer);
            Recorder* r = receiver(c.kind, pointer, "ally", "steady");
            hold(c.action);
            let_go(c.action);
            const std::string first = r->calls.empty() ? "" : r->calls[0];
            EXPECT_EQ(first.substr(0, c.first_call.size()), c.first_call);
            // An empty expectation passes the comparison above whatever was recorded, so this line
            // is what catches a call from a key that should give none.
            EXPECT_EQ(first.empty(), c.first_call.empty());
            // Released within the same case, so that each one begins with no key held and presses
            // Ctrl afresh.
            if (ctrl)
                let_go("action_ctrl");
            r->queue_free();
            step();
        }
    }
}

// Clicks the buttons themselves, with the receiver at the player's own place so that range plays
// no part and the permission alone decides.
TEST_F(PlayerOrderTest, TheHudsButtonsRallyAndHoldWhereTheSceneAllowsIt) {
    struct Case {
        const char* button;
        bool G::*permission;
        std::string first_call;  // empty: nothing told
    };
    // The last two rows must tell the soldier nothing: one has no permission at all, the other has
    // the rally permission while the hold button is clicked, so one order's flag must not open
    // another.
    const Case cases[] = {
        {"canvas/command_rally", &G::canRally, "change_guard_type(turning)"},
        {"canvas/command_hold", &G::canHold, "change_state(watch)"},
        {"canvas/command_rally", nullptr, ""},
        {"canvas/command_hold", &G::canRally, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.first_call.empty() ? ", not permitted" : ""));
        allow_only(c.permission);
        Recorder* r = receiver(Kind::ORDERED, player->get_global_position(), "ally", "steady");
        click(c.button);
        // Looks at the first call, or an empty text if there was none, which makes silence
        // comparable with the rows that expect it.
        EXPECT_EQ(r->calls.empty() ? "" : r->calls[0], c.first_call);
        r->queue_free();
        step();
    }
}

}  // namespace
}  // namespace game::testing
