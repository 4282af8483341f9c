// The locomotive headless: its run on fuel, the boiler, the lever and the panel, the engine
// sounds, the distance counter, the crush, the deck, keeping near its node, boarding, and the
// armoured train's differences.

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/range.h"
#include "game/elements/train.h"
#include "game/tests/fuel_stand_in.h"
#include "game/ui/interact.h"
#include "tests/game/elements/trigger_fixture.h"
#include "tests/stand_ins/stand_in_person.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vector2;
using Audio = Train::FuelAudio;

/// A rider with the player's jump switch.
class RiderDouble : public engine::StaticBody2D {
    // Local to this file, so the train can't know the type and has to reach canJump by its bound
    // name. Without the binding below the switch would be out of its reach.
    GCLASS(RiderDouble, engine::StaticBody2D)
public:
    bool canJump = true;
    static void bind(engine::Binder<RiderDouble>& b) { BIND_SETTING(b, canJump, true); }
};

// Each test builds its train through make, and the helpers read whichever train was made last.
// Tests with a table of cases free the train and step before making the next.
class TrainTest : public TriggerTest {
protected:
    // Null until make has run, so sound, lever, panel_open and area_at must not be called earlier.
    Train* train = nullptr;

    /// A train of scene `name` at the origin; `before` sets it up before it starts.
    template <class F>
    Train* make(F&& before, const std::string& name = "elements/train") {
        train = dynamic_cast<Train*>(engine::instantiate_scene(name));
        EXPECT_NE(train, nullptr);
        // Runs between creating the train and adding it to the scene, so that fuel and a pre_run
        // speed are in place when it starts. Several tests depend on that order.
        before(*train);
        return add(train);
    }
    // Pass the fuel as a double. An int such as make(42) matches the template above more closely
    // and fails to compile, because a number can't be called.
    Train* make(double fuel = 100.0) {
        return make([fuel](Train& t) { t.fuel = fuel; });
    }

    engine::AudioStreamPlayer2D* sound(const char* name) { return train->get_node_as<engine::AudioStreamPlayer2D>(name); }
    bool playing(const char* name) { return sound(name)->is_playing(); }
    engine::Range* lever() { return train->get_node_as<engine::Range>("canvas/speed"); }
    bool panel_open() { return train->get_node_as<engine::CanvasLayer>("canvas")->visible; }
    // Lists the messages in the order of the root's children, so a later one added at the end
    // comes last. A message without a "text" child is passed over.
    std::vector<std::string> toasts() {
        std::vector<std::string> words;
        for (Node* child : root()->get_children())
            if (child->is_class("ui/message"))
                if (Node* text = child->get_node_or_null("text"))
                    words.push_back(text->get("text").to_string());
        return words;
    }
    /// A body of kind T with `shapes` shapes, far off, on `layer`.
    template <class T>
    T* body(int64_t layer, int shapes = 1) {
        T* b = walker<T>("body", false, shapes);
        b->set_collision_layer(layer);
        return b;
    }
    // Takes the place of the area's shape, not of the area node, since the shape may sit away from
    // it and bodies have to be walked into the shape.
    Vector2 area_at(const char* area) {
        return train->get_node_as<engine::Node2D>(std::string(area) + "/shape")->get_global_position();
    }
};

// ---------------------------------------------------------------- running on fuel

TEST_F(TrainTest, GoReachesFiveHundredInSixAndAQuarterSecondsAndBurnsHalfAFuelASecondThere) {
    make();
    SignalRecorder accel(train, "train_accel");
    step();
    train->_on_go_pressed();
    EXPECT_EQ(accel.count(), 1u);
    EXPECT_EQ(lever()->get_value(), 500.0);
    // 374 steps give about 498.7, and two more would give 501.3 but for the cap at the target. The
    // pair brackets step 375, where rounding could fall either way.
    step(374);
    EXPECT_LT(train->speed, 499.0);
    step(2);
    EXPECT_EQ(train->speed, 500.0);
    // The mean speed over an even gain is 250, so the run-up burns about 1.56.
    EXPECT_NEAR(train->fuel, 100.0 - 0.001 * 250.0 * 6.25, 0.05);
    const double before = train->fuel;
    const double x = train->position.x;
    step_seconds(2);
    EXPECT_NEAR(before - train->fuel, 1.0, 1e-6);
    EXPECT_NEAR(train->position.x - x, 1000.0, 1e-6);
}

TEST_F(TrainTest, WithoutFuelGoDoesNothing) {
    make(0.0);
    SignalRecorder accel(train, "train_accel");
    step();
    train->_on_go_pressed();
    step(60);
    EXPECT_EQ(accel.count(), 0u);
    EXPECT_EQ(train->target_speed, 0.0);
    EXPECT_EQ(train->speed, 0.0);
}

TEST_F(TrainTest, RunningDryAtSpeedBrakesToRestAtEightyUnitsASecondSquared) {
    make([](Train& t) {
        t.fuel = 0.01;
        // Puts the train at speed before it starts, with no run-up to burn fuel.
        t.pre_run(500.0);
    });
    SignalRecorder decel(train, "train_decel");
    // At 500 a step burns about 0.0083, so 0.01 lasts through the first step and runs out in the
    // second. The fuel must stop at 0 and not go below.
    step(2);
    EXPECT_EQ(train->fuel, 0.0);
    EXPECT_EQ(decel.count(), 1u);
    EXPECT_EQ(train->target_speed, 0.0);
    EXPECT_EQ(lever()->get_value(), 0.0);
    EXPECT_TRUE(playing("brake"));
    const double speed = train->speed;
    step(60);
    EXPECT_NEAR(speed - train->speed, 80.0, 1e-6);
    // A stop from the full 500 takes 6.25 s, and part of the speed has already gone, so the train
    // must be at rest by now.
    step_seconds(6.25);
    EXPECT_EQ(train->speed, 0.0);
    // Still one signal after seconds of dry running: the braking is announced when it begins, not
    // on each step without fuel.
    EXPECT_EQ(decel.count(), 1u);
}

// Items are walked into the boiler's area. What is burnt is freed, even when it adds nothing, and
// its worth depends on its item_name.
TEST_F(TrainTest, TheBoilerBurnsEachFuelOnceWhileItMay) {
    struct Case {
        const char* item;
        double fuel_before;
        bool can_burn;
        int shapes;
        double fuel_after;
        bool burnt;
    };
    // Coal is worth 25 but the tank stops at 100, so 90 becomes 100 and not 115. The banana burns
    // for nothing. With three shapes coal still gives 25, not 75, though an entry is told for each
    // shape. With canBurn off the item is left whole.
    const Case cases[] = {
        {"fuel_coal", 90, true, 1, 100, true},    {"fuel_coal", 0, true, 1, 25, true},
        {"wheel", 0, true, 1, 15, true},          {"fuel_wood", 0, true, 1, 6, true},
        {"aswang_head", 0, true, 1, 2, true},     {"banana", 40, true, 1, 40, true},
        {"fuel_coal", 0, true, 3, 25, true},      {"fuel_coal", 10, false, 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.fuel_before));
        make(c.fuel_before);
        train->canBurn = c.can_burn;
        step();
        auto* item = body<FuelStandIn>(4, c.shapes);
        item->item_name = c.item;
        item->add_to_group("fuel");
        // Tells whether the item was freed; the raw pointer would dangle after a burn.
        engine::Handle<Node> alive(item);
        walk(item, area_at("boiler"));
        EXPECT_EQ(train->fuel, c.fuel_after);
        EXPECT_EQ(bool(alive), !c.burnt);
        EXPECT_EQ(playing("fire_blast"), c.burnt);
        if (alive)
            alive->queue_free();
        train->queue_free();
        step();
    }
}

TEST_F(TrainTest, RealCoalAndFirewoodDroppedIntoTheBoilerAreBurnt) {
    for (auto [scene_name, value] : {std::pair<const char*, double>{"elements/fuel_coal", 25}, {"elements/fuel_wood", 6}}) {
        SCOPED_TRACE(scene_name);
        make(0.0);
        step();
        engine::Handle<Node> fuel(place<engine::Node2D>(scene_name, area_at("boiler") - Vector2(0, 80)));
        step(30);  // falls into the boiler's mouth
        EXPECT_EQ(train->fuel, value);
        EXPECT_FALSE(fuel);
        // Reached just when the burn failed; clearing the leftover keeps it from feeding the next
        // train.
        if (fuel)
            fuel->queue_free();
        train->queue_free();
        step();
    }
}

TEST_F(TrainTest, ABodyOutsideTheFuelGroupIsNotBurnt) {
    make(10.0);
    step();
    auto* item = body<FuelStandIn>(4);
    walk(item, area_at("boiler"));
    EXPECT_EQ(train->fuel, 10.0);
    EXPECT_EQ(item->get_parent(), scene());
}

// ---------------------------------------------------------------- engine sound

TEST_F(TrainTest, TheEngineSoundFollowsTheFuelWithGiveEitherWay) {
    struct Case {
        double start;
        Audio at_start;
        std::vector<std::pair<double, Audio>> then;  // fuel, state after the update
    };
    // At the start the state is chosen from the fuel alone, so 74.9 begins at MID. Later it moves
    // one state per update: from LOW a fuel of 80 leads to MID first, and to HIGH on the second
    // call.
    const Case cases[] = {
        {75, Audio::HIGH, {{71, Audio::HIGH}, {70, Audio::MID}, {74, Audio::MID}, {75, Audio::HIGH}}},
        {74.9, Audio::MID, {{6, Audio::MID}, {5, Audio::LOW}, {7.9, Audio::LOW}, {8, Audio::MID}}},
        {5, Audio::LOW, {{80, Audio::MID}, {80, Audio::HIGH}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        make(c.start);
        EXPECT_EQ(train->fuel_audio, c.at_start);
        for (auto [fuel, state] : c.then) {
            train->fuel = fuel;
            train->update_fuel_audio();
            EXPECT_EQ(train->fuel_audio, state) << fuel;
        }
        train->queue_free();
        step();
    }
}

TEST_F(TrainTest, TheStateSoundPlaysAtTheSpeedsLevelAndTheOthersAreMuted) {
    make([](Train& t) {
        t.fuel = 50;
        t.decel = 0;  // holds 250
        t.pre_run(250);
    });
    // Long enough for the fade between sounds to finish; right after a change the levels are still
    // on their way.
    step_seconds(0.7);
    EXPECT_EQ(sound("sound_engine/mid_fuel")->volume_db, -25.0);
    EXPECT_EQ(sound("sound_engine/high_fuel")->volume_db, -80.0);
    EXPECT_EQ(sound("sound_engine/low_fuel")->volume_db, -80.0);
    train->fuel = 80;
    train->update_fuel_audio();
    // One step into the change the old sound must still be above the muted level, which proves a
    // fade and not a cut.
    step();
    EXPECT_GT(sound("sound_engine/mid_fuel")->volume_db, -80.0);  // fading
    step_seconds(0.7);
    EXPECT_EQ(sound("sound_engine/high_fuel")->volume_db, -25.0);
    EXPECT_EQ(sound("sound_engine/mid_fuel")->volume_db, -80.0);
    EXPECT_TRUE(playing("sound_engine/low_fuel"));  // muted, still running
}

TEST_F(TrainTest, TheVolumeFollowsTheSpeed) {
    // Near rest the sound is muted at -80; by a speed of 1 it is already at -49.5. It reaches 0 at
    // 500 and goes no higher, as 900 shows.
    const std::pair<double, double> cases[] = {{0, -80}, {0.01, -80}, {1, -49.5}, {250, -25}, {500, 0}, {900, 0}};
    make(50.0);
    step_seconds(0.7);
    for (auto [speed, db] : cases) {
        // The speed is written by hand and no step follows, so the train can't alter it before the
        // volume is read.
        train->speed = speed;
        train->volume_by_speed();
        EXPECT_NEAR(sound("sound_engine/mid_fuel")->volume_db, db, 1e-9) << speed;
    }
}

// ---------------------------------------------------------------- lever, panel, counter

TEST_F(TrainTest, TheLeverSetsTheTargetAndSoundsTheChange) {
    struct Case {
        const char* what;
        double fuel, speed, lever;
        double target;
        const char* sound;  // or none
    };
    const Case cases[] = {
        {"no fuel", 0, 0, 300, 0, nullptr},
        {"to 0 at 150", 50, 150, 0, 0, "brake"},
        {"to 0 at 50", 50, 50, 0, 0, "steam_hiss"},
        {"down at 300", 50, 300, 100, 100, "steam_hiss"},
        {"up at 250", 50, 250, 500, 500, "piston_chugg"},
        {"up at 100", 50, 100, 500, 500, nullptr},
        {"from rest", 50, 0, 300, 300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make([&](Train& t) {
            t.fuel = c.fuel;
            t.pre_run(c.speed);
        });
        step();
        // Moving the lever's value is followed by the drag handler by hand, since nothing drags it
        // in a headless run.
        lever()->set_value(c.lever);
        train->_on_speed_drag_ended(true);
        EXPECT_EQ(train->target_speed, c.target);
        // Without fuel the lever has to spring back to 0, so the panel doesn't show a speed the
        // train won't take up.
        EXPECT_EQ(lever()->get_value(), c.fuel > 0 ? c.lever : 0.0);
        // Checks the three sounds in each case, so an extra one fails too. The test of c.sound
        // comes first because a std::string can't be made from a null pointer.
        for (const char* name : {"brake", "steam_hiss", "piston_chugg"})
            EXPECT_EQ(playing(name), c.sound && std::string(c.sound) == name) << name;
        train->queue_free();
        step();
    }
}

// The same prompt opens and closes the panel by turns, and it is hidden while the panel is open.
// The third call opens it again so that the back button has something to close.
TEST_F(TrainTest, ThePanelOpensAndClosesByTheTrainsPromptAndBack) {
    make();
    step();
    Interact* prompt = interact_prompt_of(train);
    train->show_interact_ui();
    prompt->interact();
    EXPECT_TRUE(panel_open());
    EXPECT_FALSE(prompt->is_visible());
    prompt->interact();
    EXPECT_FALSE(panel_open());
    prompt->interact();
    train->_on_back_pressed();
    EXPECT_FALSE(panel_open());
    train->_on_honk_pressed();
    EXPECT_TRUE(playing("horn"));
}

TEST_F(TrainTest, TheCounterShowsTheDistanceInFortiethsWhenTheFuelBarTheFuel) {
    // The result is cut towards zero: -99 / 40 is -2.475 and gives -2, where rounding down would
    // give -3; 39.9 / 40 gives 0, where rounding to the nearest would give 1.
    EXPECT_EQ(Train::distance_at(5000), 125);
    EXPECT_EQ(Train::distance_at(-99), -2);
    EXPECT_EQ(Train::distance_at(39.9), 0);
    make(42.0);
    train->position = Vector2(5000, 0);
    train->interacted();
    // Half a second for the open panel to take up the new distance and fuel.
    step(30);
    EXPECT_EQ(train->get_node_as<engine::Label>("canvas/number")->get_text(), "125");
    EXPECT_EQ(train->get_node_as<engine::Range>("canvas/fuel")->get_value(), 42.0);
}

// ---------------------------------------------------------------- crush and deck

TEST_F(TrainTest, ItCrushesWhoEntersInFrontAtTwentyOrMore) {
    struct Case {
        const char* scene;
        double speed;
        std::vector<double> hits;
    };
    const Case cases[] = {
        {"elements/train", 19.9, {}},
        {"elements/train", 20, {200}},
        {"elements/armored_train", 20, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.speed));
        make([&](Train& t) {
            t.fuel = 100;
            // The armoured train would otherwise start at 600, as its own test below shows.
            // Clearing its starting speed and the hold on the lever lets both kinds run at the
            // speed of the case.
            t.pre_run_speed = 0;
            t.pre_run(c.speed);
            t.lever_held = false;
        }, c.scene);
        step();
        auto* victim = body<StandInPerson>(PEOPLE_BODY_LAYER, 2);
        walk(victim, area_at("kill_hitbox"));
        ASSERT_EQ(victim->count_calls("damage_by_artillery"), int(c.hits.size() * 2));  // once per entering shape
        // Guards hits[0], which may not be read when the list is empty. With two shapes the plain
        // train's total is 400.
        if (!c.hits.empty()) {
            EXPECT_EQ(victim->total("damage_by_artillery"), 2 * c.hits[0]);
        }
        victim->queue_free();
        train->queue_free();
        step();
    }
}

// The speed counts at the moment of entering. This body is in the area while the train does 10,
// and must not be struck later when the train passes 20 around it.
TEST_F(TrainTest, ABodyAlreadyInFrontWhenTheTrainGathersSpeedIsSpared) {
    make([](Train& t) {
        t.fuel = 100;
        t.pre_run(10);
    });
    auto* victim = body<StandInPerson>(PEOPLE_BODY_LAYER);
    step();
    victim->position = area_at("kill_hitbox") + Vector2(20, 0);
    step(2);
    train->target_speed = 40;
    // From 10 to 40 at 80 a second squared takes under 0.4 s, so one second is ample to get past
    // the limit.
    step(60);
    EXPECT_GE(train->speed, 20.0);
    EXPECT_EQ(victim->count_calls("damage_by_artillery"), 0);
}

TEST_F(TrainTest, TheDeckHidesItsRidersAndTakesThePlayersJumpUntilHisLastShapeIsOff) {
    make();
    step();
    // Made without shapes, then given two at 30 units to either side, so that the body can stand
    // half on and half off the deck.
    auto* rider = body<RiderDouble>(PEOPLE_BODY_LAYER, 0);
    rider->add_child(box({10, 10}, {-30, 0}));
    rider->add_child(box({10, 10}, {30, 0}));
    rider->add_to_group("player");
    auto* other = body<RiderDouble>(PEOPLE_BODY_LAYER);
    walk(rider, area_at("can_jump"));
    walk(other, area_at("can_jump"));
    EXPECT_FALSE(rider->canJump);
    EXPECT_EQ(rider->z_index, -50);
    EXPECT_TRUE(other->canJump);  // not the player's
    EXPECT_EQ(other->z_index, -50);

    // One of the rider's two shapes steps off the deck's edge, then the other.
    const Vector2 edge = area_at("can_jump") + Vector2(270, 0);
    walk(rider, edge);
    EXPECT_FALSE(rider->canJump);
    walk(rider, FAR_AWAY);
    EXPECT_TRUE(rider->canJump);
    EXPECT_EQ(rider->z_index, 0);
}

// ---------------------------------------------------------------- keeping near, boarding

TEST_F(TrainTest, TooFarFromItsNodeItStopsWithAToastAndFarOutItSaysSo) {
    struct Case {
        double distance;
        bool moving;
        size_t too_far, out;
        bool stops;
    };
    const Case cases[] = {
        {2000, false, 0, 0, false},     {2000.1, true, 1, 0, true},   {10000, false, 1, 0, false},
        {10000.1, true, 1, 1, true},    {5000, true, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto* anchor = add(new engine::Node2D());
        anchor->position = Vector2(-c.distance, 0);
        make([&](Train& t) {
            t.fuel = 100;
            t.stick_together = anchor;
            t.decel = 0;  // holds its speed, so the distance stays
            // Fast enough to count as moving, yet too slow to change the distance by a measurable
            // amount, so rows a tenth of a unit past a limit stay there.
            if (c.moving)
                t.pre_run(1e-6);
        });
        SignalRecorder too_far(train, "too_far"), out(train, "out_of_bound");
        clear_lines();
        // A full second of steps with a count of 1 shows that a signal is sent once and not
        // repeated on each step.
        step_seconds(1.0);
        EXPECT_EQ(too_far.count(), c.too_far);
        EXPECT_EQ(out.count(), c.out);
        EXPECT_EQ(train->target_speed == 0.0, c.stops || !c.moving);
        const bool toasted = !toasts().empty() && toasts().back() == "Train had stopped.";
        EXPECT_EQ(toasted, c.stops);
        // The messages hang from the root and not from the train, so freeing the train leaves them
        // behind. One left over would be read as the next case's toast.
        for (Node* n : root()->get_children())
            if (n->is_class("ui/message"))
                n->queue_free();
        anchor->queue_free();
        train->queue_free();
        step();
    }
}

TEST_F(TrainTest, BoardingPutsThePlayerOnTheDeck) {
    make();
    Walker* player = walker("player", true);
    Walker* other = walker("walker", true);
    step();
    // This is the prompt under "dynamic_interact", which boards; the train's own prompt opens the
    // panel.
    interact_prompt_of(train->get_node_or_null("dynamic_interact"))->interact();
    EXPECT_EQ(player->get_global_position(), train->get_node_as<engine::Node2D>("hop")->get_global_position());
    // The second walker lacks the player's name and must stay where it was put, so boarding
    // doesn't move whoever happens to exist.
    EXPECT_EQ(other->position, FAR_AWAY);
}

// ---------------------------------------------------------------- the armoured train

TEST_F(TrainTest, TheArmouredTrainStartsAtSixHundredAndItsGeneralHoldsTheLever) {
    make([](Train& t) { t.fuel = 100; }, "elements/armored_train");
    EXPECT_EQ(train->speed, 600.0);
    EXPECT_EQ(train->target_speed, 600.0);
    EXPECT_EQ(lever()->get_value(), 600.0);
    step();
    lever()->set_value(100);
    train->_on_speed_drag_ended(true);
    EXPECT_EQ(train->target_speed, 600.0);
    EXPECT_EQ(lever()->get_value(), 600.0);
    step();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Gen. Quintavel is in control."});
    train->_on_go_pressed();
    EXPECT_EQ(train->target_speed, 500.0);
}

// The starting speed of 600 is given even with an empty tank. The first step notices the lack of
// fuel and already brakes, losing 80 / 60 and leaving about 598.67.
TEST_F(TrainTest, TheArmouredTrainWithoutFuelBrakesOnItsFirstStep) {
    make([](Train& t) { t.fuel = 0; }, "elements/armored_train");
    SignalRecorder decel(train, "train_decel");
    step();
    EXPECT_EQ(decel.count(), 1u);
    EXPECT_EQ(train->target_speed, 0.0);
    EXPECT_NEAR(train->speed, 600.0 - 80.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace game::testing
