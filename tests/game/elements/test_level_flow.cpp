// The level-flow nodes headless, with the project's services: exits with their fallback, the
// portal's record refresh before it leaves, its prompt texts, the retry overlay's one reload, the
// one-shot touchdown, the goal banner's swelling, the controls card holding the game paused, the
// opening, and the mission roots' hooks by name.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/console.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/scene/animation_player.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "game/elements/controls.h"
#include "game/elements/death.h"
#include "game/elements/exit.h"
#include "game/elements/goal.h"
#include "game/elements/portal.h"
#include "game/elements/touchdown.h"
#include "game/script/mission_hooks.h"
#include "game/ui/interact.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vector2;

// Runs the nodes that lead a player through a level, from exits and portals to banners, cards and
// mission hooks, against a loaded project and a real scene tree. Tests that change scene put a
// stage in with load or start from the fixture's own test scene, ask for the change, and step
// until it has happened; because a change frees the old scene, handles tell whether its nodes are
// gone. Console lines are shared state: they are cleared after setup, so faults() reports just
// what the test itself caused. Pausing is shared too, and TearDown lifts it.
class LevelFlowTest : public PlayerTest {
protected:
    std::unique_ptr<engine::AudioServer> server;

    void SetUp() override {
        PlayerTest::SetUp();
        // Built on the tree, so it has to come after PlayerTest::SetUp, and TearDown gives it up
        // before PlayerTest::TearDown.
        server = std::make_unique<engine::AudioServer>(tree(), true);
        ASSERT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        scene();
        clear_lines();
    }
    void TearDown() override {
        // A controls card pauses the whole tree, and a test may end with one still open.
        tree().set_pause(false);
        server.reset();
        PlayerTest::TearDown();
    }

    /// An instance of the scene file `name` added to the test scene.
    template <class T>
    T* place(const std::string& name) {
        Node* made = engine::instantiate_scene(name);
        // A scene of another type is reported here with its name, and the caller then gets null.
        EXPECT_NE(dynamic_cast<T*>(made), nullptr) << name;
        return dynamic_cast<T*>(add(made));
    }
    std::string current_scene() const {
        // The const_cast is there because tree() is not const; nothing is changed. The fixture's
        // own scene is not the tree's current scene, so tests that never load a stage see an empty
        // string.
        Node* current = const_cast<LevelFlowTest*>(this)->tree().get_current_scene();
        return current ? current->get_scene_file_path() : "";
    }
    int scene_roots() {
        int n = 0;
        for (Node* child : root()->get_children())
            n += child == tree().get_current_scene() ? 1 : 0;
        return n;
    }
    /// The warning and error lines printed so far.
    std::vector<std::string> faults() const {
        std::vector<std::string> found;
        // rfind with position 0 can match at the start of the line only, so it works as a "starts
        // with" test.
        for (const std::string& line : lines())
            if (line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0)
                found.push_back(line);
        return found;
    }
    /// Clicks the middle of a control with the left mouse button (down and up in one frame).
    void click(engine::Control* control) {
        const Vector2 at = control->get_global_rect().get_center();
        // Both events are sent before the step, so the control sees the press and the release in
        // the same frame.
        mouse_button(engine::MouseButton::LEFT, true, at);
        mouse_button(engine::MouseButton::LEFT, false, at);
        step();
    }
};

// ---------------------------------------------------------------- exit

struct ExitCase {
    const char* destination;
    const char* fallback;
    const char* lands_in;  // empty: stays
};

TEST_F(LevelFlowTest, AnExitLoadsItsDestinationElseItsFallbackElseStaysWithOneLine) {
    // The first case shows the destination winning over a usable fallback. The fourth names a
    // scene that does load, as the stage itself shows, but climbs out of the scenes folder to
    // reach it, and ends at the fallback like a name that cannot be loaded.
    const ExitCase cases[] = {
        {"training_yard", "level_select", "scenes/training_yard"},
        {"fort", "training_yard", "scenes/training_yard"},
        {"", "training_yard", "scenes/training_yard"},
        {"../tests/basic", "training_yard", "scenes/training_yard"},
        {"fort", "nowhere", ""},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::string(c.destination) + " / " + c.fallback);
        // Each case starts from a freshly loaded stage, since the case before may have ended in
        // the yard.
        Node* stage = load("tests/basic");
        auto* exit = dynamic_cast<Exit*>(engine::instantiate_scene("elements/exit"));
        exit->destination = c.destination;
        exit->fallback = c.fallback;
        stage->add_child(exit);
        // The last case expects exactly one line, so whatever loading the stage printed must not
        // count.
        clear_lines();
        exit->exit();
        step(30);
        EXPECT_EQ(current_scene(), "tests/basic");  // the view goes black first
        // The change falls between frame 30 and frame 40 after the call, once the darkening has
        // run.
        step(10);
        const std::string lands_in = *c.lands_in ? c.lands_in : "tests/basic";
        EXPECT_EQ(current_scene(), lands_in);
        if (!*c.lands_in) {
            ASSERT_EQ(lines().size(), 1u);
            EXPECT_EQ(lines()[0], "WARNING: exit: neither \"scenes/fort\" nor \"scenes/nowhere\" can be "
                                  "loaded; staying in this scene");
        }
        tree().set_pause(false);  // the yard's controls card
    }
}

TEST_F(LevelFlowTest, AnExitAskedTwiceLeavesOnce) {
    Node* stage = load("tests/basic");
    auto* exit = dynamic_cast<Exit*>(engine::instantiate_scene("elements/exit"));
    exit->destination = "training_yard";
    stage->add_child(exit);
    engine::Handle<Node> held(exit);
    exit->exit();
    step(20);
    exit->exit();  // goes on as it was: the scene changes when the first animation ends
    // Frame 35 is still in the old scene. The change asked for directly below and the one from the
    // animation's last key then fall into the same frame, and must lead to a single change.
    step(15);
    EXPECT_EQ(current_scene(), "tests/basic");
    exit->change_scene();  // in the same frame as the last key
    step();
    // The exit was a child of the old stage and went with it.
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(current_scene(), "scenes/training_yard");
    EXPECT_EQ(scene_roots(), 1);
    EXPECT_EQ(tree().get_nodes_in_group("player").size(), 1u);
    EXPECT_EQ(faults(), std::vector<std::string>());
}

// ---------------------------------------------------------------- portal

/// A soldier or infected keeping a run record: logs each refresh with whether its scene still runs.
class RecordKeeper : public engine::Node2D {
    GCLASS(RecordKeeper, engine::Node2D)
public:
    // Borrowed from the test, which sets it before the portal is used; update_census writes
    // through it without a check.
    std::vector<std::string>* log = nullptr;
    void update_census() { log->push_back(get_name()); }
    // Binding makes the method reachable by name, which is how a node of another class can be
    // asked for a refresh.
    static void bind(engine::Binder<RecordKeeper>& b) { BIND_METHOD(b, update_census); }
};

TEST_F(LevelFlowTest, APortalRefreshesTheRecordsOfTheLivingBeforeItChangesScene) {
    std::vector<std::string> log;
    // The two groups are interleaved on purpose. The expected log has the infected first and then
    // the soldiers, each group in tree order, so it shows the order of the refresh and not just
    // that it took place.
    const std::pair<const char*, const char*> members[] = {
        {"soldier_a", "soldier"}, {"infected_a", "infected"}, {"soldier_b", "soldier"}, {"infected_b", "infected"}};
    for (const auto& [name, group] : members) {
        auto* keeper = add(new RecordKeeper());
        keeper->set_name(name);
        keeper->log = &log;
        keeper->add_to_group(group);
    }
    // A group member without the method must be passed over with no warning or error, which the
    // faults check at the end confirms.
    auto* player_like = add(new engine::Node2D());  // in `soldier`, offering no refresh
    player_like->add_to_group("soldier");
    auto* portal = place<Portal>("elements/portal");
    portal->path = "scenes/training_yard";
    portal->interacted();
    // Read before any step: the refresh happens inside interacted, while the old scene is still
    // whole.
    EXPECT_EQ(log, (std::vector<std::string>{"infected_a", "infected_b", "soldier_a", "soldier_b"}));
    EXPECT_EQ(current_scene(), "");  // the test scene, until the end of the frame
    step();
    EXPECT_EQ(current_scene(), "scenes/training_yard");
    EXPECT_EQ(faults(), std::vector<std::string>());
}

TEST_F(LevelFlowTest, APortalWithoutAPathDoesNothing) {
    auto* portal = place<Portal>("elements/portal");
    // A missing path does not keep the prompt from showing; using the portal is what has no
    // effect.
    portal->show_interact_ui();
    EXPECT_TRUE(interact_prompt_of(portal)->is_visible());
    portal->interacted();
    step();
    EXPECT_EQ(current_scene(), "");
}

struct PromptCase {
    const char* object_name;
    const char* action_name;
    const char* shown_object;
    const char* shown_action;
};

// "Object" and "Interact" count as unchanged. With both unchanged the prompt keeps its own texts;
// one change is enough to hand over both, so "Object" with "Leave" replaces "Door" by the plain
// "Object".
TEST_F(LevelFlowTest, APortalGivesItsPromptBothTextsOnlyWhenOneOfThemWasChanged) {
    // The prompt's own texts are "Door" and "Open".
    const PromptCase cases[] = {
        {"Object", "Interact", "Door", "Open"},
        {"Gate", "Interact", "Gate", "Interact"},
        {"Object", "Leave", "Object", "Leave"},
        {"Gate", "Go through", "Gate", "Go through"},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(std::string(c.object_name) + " / " + c.action_name);
        auto* portal = dynamic_cast<Portal*>(engine::instantiate_scene("elements/portal"));
        portal->object_name = c.object_name;
        portal->action_name = c.action_name;
        // The prompt gets its own texts before the portal enters the tree, as a scene file would
        // give them, so that the portal finds them there when it decides.
        Interact* prompt = interact_prompt_of(portal);
        prompt->object_name = "Door";
        prompt->action_name = "Open";
        add(portal);
        step();
        EXPECT_EQ(prompt->object_name, c.shown_object);
        EXPECT_EQ(prompt->action_name, c.shown_action);
        EXPECT_EQ(prompt->get_node_as<engine::Label>("object_name")->get_text(), c.shown_object);
    }
}

// ---------------------------------------------------------------- retry overlay

TEST_F(LevelFlowTest, TheRetryOverlaysButtonReloadsTheSceneOnceAtTheEndOfTheFrame) {
    Node* stage = load("tests/basic");
    engine::Handle<Node> old_stage(stage);
    auto* overlay = dynamic_cast<Death*>(engine::instantiate_scene("elements/death"));
    stage->add_child(overlay);
    step();
    // The button's place on screen is asked for after a step, once the overlay is in the tree and
    // laid out.
    auto* button = overlay->get_node_as<engine::Control>("canvas/try");
    const Vector2 at = button->get_global_rect().get_center();
    for (int i = 0; i < 2; ++i) {  // two clicks in one frame
        mouse_button(engine::MouseButton::LEFT, true, at);
        mouse_button(engine::MouseButton::LEFT, false, at);
    }
    // With the two clicks this makes three requests in one frame, and together they must cause one
    // reload.
    overlay->end();
    EXPECT_EQ(tree().get_current_scene(), stage);
    step();
    EXPECT_EQ(old_stage.get(), nullptr);
    EXPECT_EQ(current_scene(), "tests/basic");
    EXPECT_EQ(scene_roots(), 1);
    // The overlay was added to the old stage by hand and is no part of the scene file, so the
    // reloaded scene must not have it.
    EXPECT_EQ(tree().get_current_scene()->get_node_or_null("death"), nullptr);
    EXPECT_EQ(faults(), std::vector<std::string>());
}

// ---------------------------------------------------------------- touchdown

/// A body with two shapes that stands where it is put.
engine::CharacterBody2D* body_with_two_shapes(const std::string& group) {
    // The caller adds the body to the tree, which then owns it.
    auto* body = new engine::CharacterBody2D();
    body->set_collision_layer(1u << 11);  // the ally bodies' layer
    // With an empty mask the body looks for no collisions of its own; its layer is what lets an
    // area notice it.
    body->set_collision_mask(0);
    if (!group.empty())
        body->add_to_group(group);
    // Two shapes make one body enter an area as two shape entries, the case in which a touchdown
    // could fire twice.
    for (int i = 0; i < 2; ++i) {
        auto* shape = new engine::CollisionShape2D();
        shape->set("shape", "rectangle");
        shape->set("size", Vector2(20, 40));
        // The centres lie at -20 and -60 and each shape is 40 high, so they stack without a gap
        // from the feet at 0 up to -80.
        shape->position = Vector2(0, -20.0 - 40.0 * i);
        body->add_child(shape);
    }
    return body;
}

TEST_F(LevelFlowTest, ATouchdownFiresOnceForThePlayerOrItsStandInWhateverEntersWithThem) {
    const std::vector<std::vector<std::string>> arrivals = {
        {"player"}, {"player_simulator"}, {"player", "player_simulator"}, {"player", "player"}, {""}};
    for (const std::vector<std::string>& groups : arrivals) {
        SCOPED_TRACE(groups.front() + " and " + std::to_string(groups.size() - 1) + " more");
        auto* touchdown = place<Touchdown>("elements/touchdown");
        touchdown->position = Vector2(5000, 0);
        SignalRecorder fired(touchdown, "touchdown");
        step();
        // The bodies are all put in place before the next step, so they enter the area together.
        for (const std::string& group : groups) {
            auto* body = add(body_with_two_shapes(group));
            body->position = Vector2(5000, 0);
        }
        step(3);
        const bool expected = groups.front() != "";
        EXPECT_EQ(fired.count(), expected ? 1u : 0u);
        // The area is gone once the touchdown has fired, so later entries have nothing to report
        // to; without a firing it stays.
        EXPECT_EQ(touchdown->get_node_or_null("area") == nullptr, expected);
        // Works on a copy of the child list. The scene is emptied after each case because the next
        // touchdown stands at the same spot and would meet the old bodies.
        for (Node* child : std::vector<Node*>(scene()->get_children()))
            child->queue_free();
        step();
    }
}

TEST_F(LevelFlowTest, ATouchdownShowsItsCardOnlyWithAMainOrSubTextAndPlaysItsSoundAlways) {
    const std::pair<const char*, const char*> texts[] = {{"", ""}, {"Kawit", ""}, {"", "Cavite"}};
    engine::CharacterBody2D* player_body = add(body_with_two_shapes("player"));
    player_body->position = Vector2(-9000, 0);  // far from the areas: the entry is told directly
    for (const auto& [main_text, sub_text] : texts) {
        SCOPED_TRACE(std::string(main_text) + "|" + sub_text);
        auto* touchdown = place<Touchdown>("elements/touchdown");
        touchdown->main_text = main_text;
        touchdown->sub_text = sub_text;
        touchdown->date = "1898";
        touchdown->sound_effect = "elements/sound_click";
        step();
        EXPECT_EQ(touchdown->get_node_as<engine::Label>("canvas/date")->get_text(), "1898");
        // The sound is added under the root, so one more child there after the entry means that it
        // was played.
        const size_t sounds_before = root()->get_children().size();
        touchdown->_on_area_body_shape_entered(0, player_body, 0, 0);
        // The date is set in all three cases and does not bring up the card by itself, as the
        // first case shows.
        const bool card = *main_text || *sub_text;
        EXPECT_EQ(touchdown->get_node_as<engine::AnimationPlayer>("anim")->is_playing(), card);
        EXPECT_EQ(root()->get_children().size(), sounds_before + 1);  // the sound, under the root
        step();
        // Looked at a step later than the animation, since it takes a frame for the playing
        // animation to show the canvas.
        EXPECT_EQ(touchdown->get_node_as<engine::CanvasLayer>("canvas")->visible, card);
    }
}

// ---------------------------------------------------------------- goal banner

TEST_F(LevelFlowTest, ASecondGoalStopsTheSwellingAndSwellsOnceFromTheBaseScale) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "phone" : "desktop");
        // Set before the goal enters the tree, because scale and font size are chosen by it: 0.4
        // and 130 on a phone, 1 and 26 on a desktop.
        g()->is_mobile = mobile;
        auto* goal = place<Goal>("elements/goal");
        auto* text = goal->get_node_as<engine::Label>("text");
        const Vector2 base = mobile ? Vector2(0.4, 0.4) : Vector2(1, 1);
        EXPECT_EQ(goal->get_base_scale(), base);
        EXPECT_EQ(text->get_font_size(), mobile ? 130 : 26);
        goal->update_goal("Hold the bridge");
        step(6);  // 0.1 s: swelling
        EXPECT_GT(text->scale.x, base.x);
        // Comes in the middle of the first swelling. The scale must go straight back to the base;
        // starting from the swollen value would make the new peak too high and could leave the
        // text enlarged.
        goal->update_goal("Fall back to the church");
        EXPECT_EQ(text->get_text(), "Fall back to the church");
        EXPECT_EQ(text->scale, base);
        step(12);  // 0.2 s: the height of the swelling
        EXPECT_NEAR(text->scale.x, base.x * Goal::SWELL, 1e-6);
        step(21);  // 0.35 s: back
        EXPECT_NEAR(text->scale.x, base.x, 1e-6);
        // Had the first swelling gone on beside the second or been queued behind it, the scale
        // would have moved again in these frames.
        step(10);
        EXPECT_NEAR(text->scale.x, base.x, 1e-6);  // it swelled once
        goal->queue_free();
        step();
    }
}

// ---------------------------------------------------------------- controls card and opening

TEST_F(LevelFlowTest, TheControlsCardHoldsTheGamePausedUntilItsPlayButton) {
    auto* card = place<Controls>("elements/controls");
    engine::Handle<Node> held(card);
    auto* ticking = add(new engine::AnimationPlayer());  // stands for the scene's nodes
    step();
    EXPECT_TRUE(tree().is_paused());
    EXPECT_FALSE(ticking->can_process());
    // click also steps a frame, so by the next line the pause is lifted and the card has been
    // freed.
    click(card->get_node_as<engine::Control>("play"));
    EXPECT_FALSE(tree().is_paused());
    EXPECT_EQ(held.get(), nullptr);
}

TEST_F(LevelFlowTest, TheControlsCardNamesTheKeysOfTheInputMap) {
    auto keys = [](Node* card) { return card->get_node_as<engine::Label>("keys")->get_text(); };
    const std::string text = keys(place<Controls>("elements/controls"));
    // Compares the beginning of the text only, so lines for further keys may follow without
    // breaking the test.
    EXPECT_EQ(text.rfind("Left / A, Right / D: run left and right\nAlt: walk instead of running\n"
                         "Up / W: jump; Down / S: crouch\nMouseRight: aim\nMouseLeft: fire while aiming\n"
                         "1, 2, 3: draw or holster a weapon\nE: use what is near\n",
                         0),
              0u)
        << text;
    // A brace left over would mean an action name that was not replaced by its key.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;

    // An action the map does not bind keeps its braces, with one line.
    Node* card = engine::instantiate_scene("elements/controls");
    // Replaced before the card enters the tree, as that is when the names in braces are filled in.
    card->get_node_as<engine::Label>("keys")->set_text("{action_e}: use; {action_gone}: nothing");
    // Started just before the card is added, so it holds the lines of the filling in and nothing
    // earlier. The bound action must add none.
    engine::console::Capture capture;
    add(card);
    EXPECT_EQ(keys(card), "E: use; {action_gone}: nothing");
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{"WARNING: controls card: the input map binds nothing to \"action_gone\""});
}

TEST_F(LevelFlowTest, TheOpeningPlaysAtItsSpeedAndClearsTheView) {
    auto* start = dynamic_cast<Node*>(engine::instantiate_scene("elements/start"));
    // Set before the node is added, since the animation starts on entry and is checked without a
    // step.
    start->set("speed_scale", 2.0);
    add(start);
    auto* anim = start->get_node_as<engine::AnimationPlayer>("anim");
    EXPECT_EQ(anim->get_current_animation(), "start");
    EXPECT_DOUBLE_EQ(anim->speed_scale, 2.0);
    // 31 frames at 60 a second and speed 2 play about 1.03 s of the animation, just past the point
    // where the view is clear.
    step(31);  // 1 s at twice the speed
    EXPECT_FALSE(start->get_node_as<engine::CanvasLayer>("canvas")->visible);
}

// ---------------------------------------------------------------- mission hooks

/// A mission root with a handler for some of its children's signals.
class MissionRootDouble : public engine::Node2D {
    GCLASS(MissionRootDouble, engine::Node2D)
public:
    std::vector<std::string> heard;
    // The name is "_on_", the child's name, "_" and the signal in snake case. For the child
    // player, player_died leads here and player_healthChanged to the handler ending in
    // health_changed.
    void _on_player_player_died() { heard.push_back("died"); }
    void _on_player_player_health_changed() { heard.push_back("health"); }
    void _on_cave_touchdown() { heard.push_back("cave"); }
    void _on_shop_interact_activated() { heard.push_back("shop"); }
    // A handler is looked up by its name, so one that is not bound here would not be found.
    static void bind(engine::Binder<MissionRootDouble>& b) {
        BIND_METHOD(b, _on_player_player_died);
        BIND_METHOD(b, _on_player_player_health_changed);
        BIND_METHOD(b, _on_cave_touchdown);
        BIND_METHOD(b, _on_shop_interact_activated);
    }
};

TEST_F(LevelFlowTest, AMissionRootHearsItsChildrensSignalsByTheNamesOfItsHandlers) {
    auto* mission = add(new MissionRootDouble());
    // player_jumped and the hut's touchdown have no handler on the root; they must be passed over
    // without a warning.
    const std::pair<const char*, std::vector<const char*>> children[] = {
        {"player", {"player_died", "player_healthChanged", "player_jumped"}},
        {"cave", {"touchdown"}},
        {"hut", {"touchdown"}},  // no handler
        {"shop", {"interact_activated"}},
    };
    for (const auto& [name, signals] : children) {
        auto* child = new Node();
        child->set_name(name);
        // A plain Node has none of these signals, so they are declared on it before the hooks look
        // for them.
        for (const char* signal : signals)
            child->add_user_signal(signal);
        mission->add_child(child);
    }
    // The scene file connected one already: it is not heard twice.
    mission->get_node("cave")->connect("touchdown", engine::Callable(mission, "_on_cave_touchdown"));
    // Called twice to show that a repeat adds no second connection; the cave's signal then meets
    // an existing one on both calls.
    connect_mission_hooks(mission);
    connect_mission_hooks(mission);
    // Emitted in the order of the table, which is therefore the order in heard: each handled
    // signal appears once, the cave's included.
    for (const auto& [name, signals] : children)
        for (const char* signal : signals)
            mission->get_node(name)->emit_signal(signal);
    EXPECT_EQ(mission->heard, (std::vector<std::string>{"died", "health", "cave", "shop"}));
    EXPECT_EQ(faults(), std::vector<std::string>());
}

TEST_F(LevelFlowTest, TheTrainingGroundsGoalFollowsItsTouchdownAndRespawns) {
    Node* ground = load("scenes/training_ground");
    step();
    auto* text = ground->get_node_as<engine::Label>("goal/text");
    EXPECT_EQ(text->get_text(), "Climb up to the plateau");
    // Signals are emitted by hand, so neither the way to the touchdown nor a death has to be
    // played. The text is read without a step, as the goal changes within the emission.
    ground->get_node("touchdown")->emit_signal("touchdown");
    EXPECT_EQ(text->get_text(), "Go through the gate to the yard, or try the thorns");
    // Comes after the touchdown on purpose: a respawn replaces the goal text even when the
    // touchdown has already moved it on.
    ground->get_node("player")->emit_signal("player_respawned");
    EXPECT_EQ(text->get_text(), "Mind the thorns: lives are few");
}

}  // namespace
}  // namespace game::testing
