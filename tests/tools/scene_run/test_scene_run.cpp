// Run scripts: what a bad script says, and what a run reports for each kind of step.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "tools/scene_run/scene_runner.h"

namespace engine::runs {
namespace {

/// A script on the training ground with these steps (JSON text of the list's items).
std::string on_training_ground(const std::string& steps, const std::string& extra = "") {
    // `extra` goes in before "steps" as raw JSON, so a non-empty one must end with a comma, as in
    // `"frames": 20, `.
    return R"({"scene": "scenes/training_ground", )" + extra + R"("steps": [)" + steps + "]}";
}

class RunScriptTest : public ::testing::Test {
protected:
    // The parser checks that the scene exists under the resource root, so the root must be set
    // before any script is parsed.
    void SetUp() override { resources::set_root(INSURRECTO_RES_DIR); }

    /// The fault line of a script that must not parse.
    static std::string fault_of(const std::string& text) {
        // The parser fills this in when it refuses a script. If it accepts one by mistake, the
        // check reports the text and the returned fault does not match the expected line.
        std::string fault;
        EXPECT_FALSE(parse_run_script(text, "t.json", fault)) << text;
        return fault;
    }

    /// Runs a script that parses; the report's lines go to `report`.
    static RunResult run(const std::string& text, std::string& report) {
        std::string fault;
        auto script = parse_run_script(text, "t.json", fault);
        // This function returns a value, so it cannot use a fatal ASSERT. It records the failure
        // with the parser's message and returns a default result, leaving `report` as it was.
        EXPECT_TRUE(script) << fault;
        if (!script) return {};
        std::ostringstream out;
        RunSettings quiet;
        // With echo off, the test reads the report from the stream alone.
        quiet.echo = false;
        const RunResult result = run_script(*script, quiet, out);
        report = out.str();
        return result;
    }
};

// One refused input and the fault it must give. In the first table `text` is a whole script and
// `line` the start of the message; in the second, `text` is one step and `line` is what follows
// the step's prefix.
struct FaultCase {
    const char* text;
    const char* line;
};

TEST_F(RunScriptTest, BadScriptsGiveOneLineNamingTheFileAndTheStep) {
    const std::string step1 = "t.json: step 1: ";
    const std::vector<FaultCase> cases = {
        {R"({"scene": "scenes/training_ground", "steps": [], "speed": 2})",
         "t.json: unknown key \"speed\" (scene, seed, mobile, frames, steps)"},
        {R"({"steps": []})", "t.json: no \"scene\" to run"},
        {R"({"scene": "scenes/training_ground"})", "t.json: no list of \"steps\""},
        {R"({"scene": "../secret", "steps": []})", "t.json: no scene \"../secret\" under "},
        {R"({"scene": "scenes/nowhere", "steps": []})", "t.json: no scene \"scenes/nowhere\" under "},
        {R"({"scene": "scenes/training_ground", "frames": -1, "steps": []})",
         "t.json: \"frames\" wants a whole number from 0"},
        {R"([1, 2])", "t.json: a run script is one JSON object"},
    };
    // rfind with position 0 tests for a prefix. The whole line cannot be compared, because the
    // messages about a scene that is not there go on with a folder after "under ".
    for (const FaultCase& c : cases) EXPECT_EQ(fault_of(c.text).rfind(c.line, 0), 0u) << fault_of(c.text);

    const std::vector<FaultCase> steps = {
        {R"({"press": "action_up"})", "give either \"frame\" or \"time\""},
        {R"({"frame": 1, "time": 1, "press": "action_up"})", "give either \"frame\" or \"time\""},
        {R"({"frame": -3, "press": "action_up"})", "\"frame\" wants a whole number from 0"},
        {R"({"frame": 1.5, "press": "action_up"})", "\"frame\" wants a whole number from 0"},
        {R"({"time": -1, "press": "action_up"})", "\"time\" wants seconds from 0"},
        {R"({"frame": 1})", "the step does nothing (press, release, pointer, touch, drag, lift, call, set, pause, "
                            "member, result, group, scene or printed)"},
        {R"({"frame": 1, "press": "action_up", "release": "action_up"})",
         "one step does one thing: \"press\" and \"release\""},
        {R"({"frame": 1, "press": "action_jmup"})", "\"action_jmup\" is no action, key or mouse button"},
        {R"({"frame": 1, "press": "action_up", "args": []})", "unknown key \"args\" for \"press\""},
        {R"({"frame": 1, "press": "Space", "at": [1, 2]})", "\"at\" goes with a mouse button"},
        {R"({"frame": 1, "pointer": [1]})", "\"pointer\" wants a point [x, y]"},
        {R"({"frame": 1, "touch": [1, 2], "finger": 12})", "\"finger\" wants a whole number from 0 to 9"},
        {R"({"frame": 1, "call": "player.jump"})",
         "\"call\" wants \"node:name\" (\".\" for the scene itself), not \"player.jump\""},
        {R"({"frame": 1, "call": "player:jump", "args": 3})", "\"args\" wants a list"},
        {R"({"frame": 1, "call": "player:jump", "args": [{"Vector2": [1]}]})",
         "bad Vector2 for an argument: expected [x, y]"},
        {R"({"frame": 1, "set": "player:speed"})", "\"set\" wants the value it sets \"to\""},
        {R"({"frame": 1, "pause": "yes"})", "\"pause\" wants true or false"},
        {R"({"frame": 1, "member": "player:speed"})",
         "an expectation wants one of \"equals\", \"above\", \"below\" or \"within\""},
        {R"({"frame": 1, "member": "player:speed", "above": 1, "below": 2})",
         "an expectation wants one of \"equals\", \"above\", \"below\" or \"within\""},
        {R"({"frame": 1, "member": "player:speed", "within": [5, 1]})", "\"within\" wants [low, high] with low <= high"},
        {R"({"frame": 1, "member": "player:speed", "above": "fast"})", "\"above\" wants a number"},
        {R"({"frame": 1, "scene": ""})", "\"scene\" wants a text"},
    };
    // Here the whole message is compared. Each case is wrapped into a script with that single
    // step, which is why the prefix always says step 1.
    for (const FaultCase& c : steps)
        EXPECT_EQ(fault_of(on_training_ground(c.text)), step1 + c.line) << c.text;
    // the step is counted in the file's order
    EXPECT_EQ(fault_of(on_training_ground(R"({"frame": 1, "press": "action_up"}, {"frame": 0, "press": 7})")),
              "t.json: step 2: \"press\" wants a text");
}

TEST_F(RunScriptTest, StepsRunInFrameOrderAndTimesRoundToFrames) {
    std::string fault;
    // Times become frames at 60 a second, rounded to the nearest: 0.5 s is frame 30, and 0.01 s is
    // 0.6, so frame 1. The steps are then sorted by frame, which moves the last one written to the
    // front.
    auto script = parse_run_script(on_training_ground(R"({"time": 0.5, "press": "action_up"},
        {"frame": 10, "press": "action_left"}, {"frame": 10, "release": "action_left"}, {"time": 0.01, "press": "Up"})"),
                                   "t.json", fault);
    ASSERT_TRUE(script) << fault;
    std::vector<std::pair<int64_t, std::string>> order;
    for (const Step& s : script->steps) order.emplace_back(s.frame, s.name);
    const std::vector<std::pair<int64_t, std::string>> want = {
        {1, "Up"}, {10, "action_left"}, {10, "action_left"}, {30, "action_up"}};
    EXPECT_EQ(order, want);
    // No "frames" is given, so the last step's frame is the end of the run.
    EXPECT_EQ(script->last_frame(), 30);
}

// Each expectation is one line: what was looked at, what it was and what was wanted.
TEST_F(RunScriptTest, ReportHasALinePerExpectationAndASummary) {
    std::string report;
    // The first seven steps hold and the last six fail, each in its own way: a wrong value, an
    // unknown member, an unknown part of a value, an absent node, a line not printed and another
    // scene. A failure does not stop the run, so every later step still gets its line.
    const RunResult r = run(on_training_ground(R"(
        {"frame": 0, "scene": "scenes/training_ground"},
        {"frame": 0, "printed": "Save loaded*"},
        {"frame": 2, "member": "player:speed", "equals": 400},
        {"frame": 2, "member": "player:scale", "equals": {"Vector2": [1, 1]}},
        {"frame": 2, "member": "player:inventory.size", "equals": 3},
        {"frame": 2, "result": "units:count_soldiers_by_team", "args": ["ally"], "below": 1},
        {"frame": 2, "group": "player", "equals": 1},
        {"frame": 3, "member": "player:speed", "above": 500},
        {"frame": 3, "member": "player:sped", "equals": 1},
        {"frame": 3, "member": "player:scale.z", "equals": 1},
        {"frame": 3, "result": "nobody:x", "equals": 1},
        {"frame": 3, "printed": "Nothing like this"},
        {"frame": 3, "scene": "scenes/elsewhere"})"),
                            report);
    EXPECT_EQ(r.passed, 7);
    EXPECT_EQ(r.failed, 6);
    // A single failure is enough for exit code 1, however many expectations passed.
    EXPECT_EQ(r.exit_code(), 1);
    EXPECT_EQ(r.frame, 3);
    EXPECT_EQ(r.scene, "scenes/training_ground");
    // The report is compared as a whole, spaces included: "ok" is padded to the width of "FAIL" so
    // that the steps line up. A value that was read but is wrong shows what was wanted; a failed
    // lookup names the piece that was not found.
    const std::string want =
        "ok   step 1, frame 0: scene is \"scenes/training_ground\"\n"
        "ok   step 2, frame 0: printed \"Save loaded*\"\n"
        "ok   step 3, frame 2: player:speed is 400 (equal to 400)\n"
        "ok   step 4, frame 2: player:scale is (1, 1) (equal to (1, 1))\n"
        "ok   step 5, frame 2: player:inventory.size is 3 (equal to 3)\n"
        "ok   step 6, frame 2: units:count_soldiers_by_team(\"ally\") is 0 (below 1)\n"
        "ok   step 7, frame 2: group player is 1 (equal to 1)\n"
        "FAIL step 8, frame 3: player:speed is 400, wanted above 500\n"
        "FAIL step 9, frame 3: player:sped: no member \"sped\"\n"
        "FAIL step 10, frame 3: player:scale.z: (1, 1) has no part \"z\"\n"
        "FAIL step 11, frame 3: nobody:x(): no node \"nobody\"\n"
        "FAIL step 12, frame 3: printed \"Nothing like this\": no such line yet\n"
        "FAIL step 13, frame 3: scene is \"scenes/training_ground\", wanted \"scenes/elsewhere\"\n"
        "7 ok, 6 failed; scene \"scenes/training_ground\", frame 3\n";
    EXPECT_EQ(report, want);
}

TEST_F(RunScriptTest, CallsAndSetsActOnNodesAndServices) {
    std::string report;
    // Steps of the same frame run in the file's order, so the reads in frame 1 see the writes
    // above them: gold is set to 120, then 30 is added, which gives 150. The floor is checked at
    // frame 60, to leave the moved player time to land.
    const RunResult r = run(on_training_ground(R"(
        {"frame": 1, "call": "player:set_global_position", "args": [{"Vector2": [300, -200]}]},
        {"frame": 1, "set": "g:gold", "to": 120},
        {"frame": 1, "set": "player:weapon.magazine_content", "to": 3},
        {"frame": 1, "call": "g:change_gold", "args": [30, "+"]},
        {"frame": 1, "member": "player:position.x", "equals": 300},
        {"frame": 1, "member": "g:gold", "equals": 150},
        {"frame": 1, "member": "player:weapon.magazine_content", "equals": 3},
        {"frame": 60, "result": "player:is_on_floor", "equals": true},
        {"frame": 60, "call": "player:no_such_method"},
        {"frame": 60, "set": "player:weapon.no_such_member", "to": 1})"),
                            report);
    // Calls and sets that work are not counted: of ten steps, four succeed as actions and add
    // nothing, and four expectations pass. An action that cannot be carried out does count, as a
    // failure.
    EXPECT_EQ(r.passed, 4) << report;
    EXPECT_EQ(r.failed, 2) << report;
    EXPECT_NE(report.find("FAIL step 9, frame 60: player:no_such_method: no method \"no_such_method\"\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("FAIL step 10, frame 60: player:weapon.no_such_member: no member \"no_such_member\"\n"),
              std::string::npos)
        << report;
}

TEST_F(RunScriptTest, KeysAndMouseButtonsArriveAsDeviceEvents) {
    std::string report;
    // The steps name a key and a mouse button, not actions, so the checks depend on the game's own
    // input bindings. Each check comes two frames after its input, which gives the event time to
    // be handled and to show in the player.
    const RunResult r = run(on_training_ground(R"(
        {"frame": 30, "press": "Right"},
        {"frame": 32, "member": "player:velocity.x", "equals": 400},
        {"frame": 32, "release": "Right"},
        {"frame": 33, "pointer": [1100, 300]},
        {"frame": 33, "press": "MouseRight"},
        {"frame": 35, "member": "player:aimOn", "equals": true},
        {"frame": 35, "release": "MouseRight", "at": [1000, 300]},
        {"frame": 37, "member": "player:aimOn", "equals": false})"),
                            report);
    // Failures are checked first, with the report attached, so that a broken binding shows which
    // step went wrong.
    EXPECT_EQ(r.failed, 0) << report;
    EXPECT_EQ(r.passed, 3) << report;
}

TEST_F(RunScriptTest, AnErrorLineFailsTheRunUnlessAStepExpectsIt) {
    // The method is called with one argument where it takes two, which makes the game print an
    // error line.
    const std::string bad_call = R"({"frame": 1, "call": "g:change_gold", "args": [1]})";  // one argument short
    std::string report;
    RunResult r = run(on_training_ground(bad_call), report);
    // The script has no expectation at all, so this one failure comes from the printed error.
    EXPECT_EQ(r.failed, 1) << report;
    EXPECT_NE(report.find("FAIL the game printed ERROR: "), std::string::npos) << report;

    // The same call, now followed by a step whose pattern matches the error; `*` stands for any
    // text. The expected line no longer fails the run, and the step itself counts as the one pass.
    // It shares the call's frame but stands after it, so the line is already printed when it
    // looks.
    r = run(on_training_ground(bad_call + R"(, {"frame": 1, "printed": "ERROR: *change_gold takes 2 arguments*"})"),
            report);
    EXPECT_EQ(r.failed, 0) << report;
    EXPECT_EQ(r.passed, 1) << report;
}

TEST_F(RunScriptTest, StepsAfterTheEndAreNotReached) {
    std::string report;
    // "frames" ends the run at 20, before the second step's frame 50. That step is reported as a
    // failure and not dropped, so a run cut short cannot pass with expectations left unchecked.
    const RunResult r = run(on_training_ground(R"({"frame": 5, "group": "player", "equals": 1},
        {"frame": 50, "group": "player", "equals": 1})", R"("frames": 20, )"),
                            report);
    EXPECT_EQ(r.frame, 20);
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_NE(report.find("FAIL step 2, frame 50: group player: not reached: the run ended at frame 20\n"),
              std::string::npos)
        << report;
}

}  // namespace
}  // namespace engine::runs
