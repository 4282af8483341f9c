/*
 * Feeds broken scene files to the loader and checks that each one yields no scene and prints the
 * exact error line naming the file and, where there is one, the node at fault. Most tests are
 * tables of JSON text and expected line, run through one loop: write the text as "case", clear the
 * scene cache, capture the console, load, compare. Several also compare the count of live objects
 * before and after, which shows that a half-built scene is freed. Others cover scenes that include
 * each other, a good file cut short at many lengths, and names that may not be loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/object_id.h"
#include "engine/scene/node.h"
#include "engine/scene/packed_scene.h"
#include "test_scene_file_fixture.h"

using namespace engine;

namespace {

// The loop puts "ERROR: ", the file's path and a colon in front, so a case holds only the part of
// its own.
struct BrokenCase {
    const char* scene;
    const char* line;  // after "ERROR: <file>: "
};

// Each broken file in res/tests/broken gives exactly one line, naming the file and the place.
TEST(SceneFileErrors, EachBrokenFileGivesOneLineAndNoScene) {
    resources::set_root(INSURRECTO_RES_DIR);
    // The first case quotes the JSON library's own message, so its wording, and the line and
    // column of the fault in that file, are part of what is checked.
    const std::vector<BrokenCase> cases = {
        {"tests/broken/bad_json",
         "[json.exception.parse_error.101] parse error at line 2, column 56: syntax error while parsing object - "
         "unexpected string literal; expected '}'"},
        {"tests/broken/unknown_class", "node \"root/Sprite\": unknown class \"NoSuchClass\""},
        {"tests/broken/unknown_member", "node \"root/Marker\": unknown member \"colour\" of class Node2D"},
        {"tests/broken/broken_path", "node \"root/Timr\": broken path \"Timr\" in a connection"},
        {"tests/broken/unknown_method", "node \"root\": unknown method \"_on_timer_timeout\" of class Node"},
        {"tests/broken/missing_scene", "node \"root/Thing\": missing scene \"tests/no_such_scene\""},
        {"tests/broken/recursive", "node \"root/Again\": scene \"tests/broken/recursive\" would contain itself"},
    };
    for (const auto& c : cases) {
        // The count is taken anew for each case, so nodes left behind are blamed on the file that
        // left them.
        const size_t objects_before = ObjectDB::count();
        console::Capture capture;
        EXPECT_EQ(load_scene(c.scene), nullptr) << c.scene;
        // Loading again prints the line a second time, which is why expected appears twice below:
        // a failed load is not remembered as a result.
        EXPECT_EQ(instantiate_scene(c.scene), nullptr) << c.scene;
        const std::string expected = "ERROR: " + resources::path_of(c.scene, ".json") + ": " + c.line;
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{expected, expected})) << c.scene;
        EXPECT_EQ(ObjectDB::count(), objects_before) << c.scene << ": what was built is freed";
    }
}

// Faults found inside a file's values, keys and shapes, one table of small files.
TEST(SceneFileErrors, FaultsInValuesAndShapesNameTheirPlace) {
    TempRes res;
    // A root without a name is called "root" in the messages, and nodes below it are named by
    // their path from there. In the case with nodes A and B, A's empty "animations" list passes
    // although A is no AnimationPlayer; only B's, which has an entry, is refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"root": {"class": "Node", "childs": []}})", "node \"root\": unknown key \"childs\" in a node"},
        {R"({"root": {"class": "Node2D", "settings": {"position": {"Vector2": [1]}}}})",
         "node \"root\": bad Vector2 for member \"position\": expected [x, y]"},
        {R"({"root": {"class": "Node2D", "settings": {"position": "far"}}})",
         "node \"root\": bad value for member \"position\": expects Vector2, got String (far)"},
        {R"({"root": {"class": "Node", "children": [{"name": "A", "class": "Node"}, {"name": "A", "class": "Node"}]}})",
         "node \"root\": two children named \"A\""},
        {R"({"root": {"class": "Node", "script": "Node"}})",
         "node \"root\": a node needs exactly one of \"class\", \"script\" and \"instance\""},
        {R"({"root": {"class": "Node", "settings": {"x": {"Scene": "../../etc/passwd"}}}})",
         "node \"root\": unsafe resource name \"../../etc/passwd\""},
        {R"({"root": {"class": "Node", "children": [{"name": "T", "class": "Timer"}]},
             "connections": [{"from": "T", "signal": "timout", "to": ".", "method": "queue_free"}]})",
         "node \"root/T\": unknown signal \"timout\" of class Timer"},
        {R"({"root": {"class": "Node", "children": [{"name": "N", "class": "Node2D", "settings": {"owner_path": 1}}]}})",
         "node \"root/N\": unknown member \"owner_path\" of class Node2D"},
        {R"({"root": {"class": "Node"} /* never closed)", "a /* comment is never closed"},
        {R"({"root": {"class": "Node", "children": [{"name": "P", "class": "Node2D", "settings": {"x": 1}}]}})",
         "node \"root/P\": unknown member \"x\" of class Node2D"},
        {R"({"root": {"class": "Node", "children": [{"name": "A", "class": "AnimationPlayer", "animations": [
             {"name": "go", "tracks": [{"type": "value", "path": "Nowhere:position", "keys": [[0, 1]]}]}]}]}})",
         "node \"root/A\": animation \"go\": broken path \"Nowhere:position\" in a track"},
        {R"({"root": {"class": "Node2D", "children": [{"name": "A", "class": "AnimationPlayer", "animations": [
             {"name": "go", "tracks": [{"type": "value", "path": ".:positon", "keys": [[0, 1]]}]}]}]}})",
         "node \"root/A\": animation \"go\": unknown member \"positon\" of class Node2D"},
        {R"({"root": {"class": "Node2D", "children": [{"name": "A", "class": "AnimationPlayer", "animations": [
             {"name": "go", "tracks": [{"type": "method", "path": ".", "keys": [[0.5, "hid"]]}]}]}]}})",
         "node \"root/A\": animation \"go\": unknown method \"hid\" of class Node2D"},
        {R"({"root": {"class": "Node", "children": [{"name": "A", "class": "Node", "animations": []},
             {"name": "B", "class": "Node", "animations": [{"name": "x"}]}]}})",
         "node \"root/B\": \"animations\" belong to an AnimationPlayer, not a Node"},
        {R"([1, 2])", "a scene file is one JSON object"},
    };
    for (const auto& [text, line] : cases) {
        res.write("case", text);
        // Every case reuses the name "case", and parsed scenes are shared by name, so the cache is
        // emptied to make the loader read the new text.
        clear_scene_cache();
        console::Capture capture;
        EXPECT_EQ(load_scene("case"), nullptr) << text;
        // Comparing the whole list also rules out follow-up errors: the load stops at the first
        // fault.
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"ERROR: " + res.file("case") + ": " + line}) << text;
    }
}

// Node paths are resolved once the scene is whole; one that leads nowhere, or to a node the
// member cannot hold, stops the load. So does a "parent" that names no node (yet) or leaves the scene.
TEST(SceneFileErrors, NodePathsMustLeadToANodeTheMemberTakes) {
    TempRes res;
    // Leaf is a plain Node inside an instance, there to be collided with by name, while the
    // misspelt "Leef" matches nothing.
    res.write("sub", R"({"root": {"class": "Node2D", "children": [{"name": "Leaf", "class": "Node"}]}})");
    // Two cases place Area under S, but one lists Area first: a "parent" is looked up as the entry
    // is reached, so S has to stand earlier in the file. In the target_2d case the path does lead
    // to a node, but the probe derives from Node and the member wants a Node2D.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"root": {"class": "AnimationPlayer", "settings": {"root_node": {"NodePath": "Missing"}}}})",
         "node \"root\": broken path \"Missing\" for member \"root_node\""},
        {R"({"root": {"script": "tests/settings_probe", "settings": {"target_2d": {"NodePath": "."}}}})",
         "node \"root\": member \"target_2d\" cannot hold the tests/settings_probe at \".\""},
        {R"({"root": {"class": "Node", "children": [{"name": "S", "instance": "sub", "overrides": {"Leef": {}}}]}})",
         "node \"root/S\": broken path \"Leef\" in \"overrides\""},
        {R"({"root": {"class": "Node", "children": [{"name": "S", "instance": "sub"},
             {"name": "Area", "parent": "S/Leef", "class": "Node"}]}})",
         "node \"root/S/Leef/Area\": broken path \"S/Leef\" for \"parent\""},
        {R"({"root": {"class": "Node", "children": [{"name": "Area", "parent": "S", "class": "Node"},
             {"name": "S", "instance": "sub"}]}})",
         "node \"root/S/Area\": broken path \"S\" for \"parent\""},
        {R"({"root": {"class": "Node", "children": [{"name": "S", "instance": "sub"},
             {"name": "Leef", "parent": "S", "groups": ["g"]}]}})",
         "node \"root/S/Leef\": no node \"Leef\" to edit"},
        {R"({"root": {"class": "Node", "children": [{"name": "S", "instance": "sub"},
             {"name": "Leaf", "parent": "S", "class": "Node"}]}})",
         "node \"root/S/Leaf\": a node named \"Leaf\" is there already"},
        {R"({"root": {"class": "Node", "children": [{"name": "S", "instance": "sub"},
             {"name": "Up", "parent": "S/../..", "class": "Node"}]}})",
         "node \"root/S/../../Up\": bad \"parent\" \"S/../..\": a path down from the scene root"},
        {R"({"root": {"class": "Node", "children": [{"name": "S", "instance": "sub", "children": [
             {"name": "Deep", "parent": "Leaf", "class": "Node"}]}]}})",
         "node \"root/S/Leaf/Deep\": \"parent\" belongs to a child of the scene root"},
    };
    for (const auto& [text, line] : cases) {
        res.write("case", text);
        clear_scene_cache();
        console::Capture capture;
        // The source text is printed with a failure because all cases share one file name, and the
        // name alone would not tell which of them failed.
        EXPECT_EQ(load_scene("case"), nullptr) << text;
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"ERROR: " + res.file("case") + ": " + line}) << text;
    }
}

// Repeats open and close depth times around inner: nested("[", "1", "]", 2) gives "[[1]]". A depth
// of 0 gives inner alone.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Files the fuzzers found: each fails with one line naming the file, and nothing is built. A
// value or a node nested past its limit stops there (not on the stack), and numbers outside a
// member's range or an enum's values are bad values.
TEST(SceneFileErrors, FilesFoundByFuzzingFailWithOneLine) {
    TempRes res;
    // 15000 levels are far past the limit of 64, so a loader that recursed before counting would
    // show it here by exhausting the stack.
    const std::string deep_value = nested("[", "1", "]", 15000);
    // Each opening piece starts a node and its "children" list, and "]}" closes both, so the text
    // stays well-formed JSON and only its depth is wrong.
    const std::string deep_nodes =
        nested(R"({"name": "c", "class": "Node", "children": [)", R"({"name": "c", "class": "Node"})", "]}", 7000);
    // The deep value is tried as a setting and again inside a connection's flags, since both
    // places have to keep the limit. 18446744073709551615 is 2^64 - 1, more than a signed 64-bit
    // integer holds, and is reported as a float out of range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"root": {"class": "Node2D", "settings": {"position": )" + deep_value + "}}}",
         "node \"root\": values nested deeper than 64 levels"},
        {R"({"root": {"class": "Node", "children": [)" + deep_nodes + "]}}", "nodes nested deeper than 128 levels"},
        {R"({"root": {"class": "Node", "children": [{"name": "T", "class": "Timer"}]},
             "connections": [{"from": "T", "signal": "timeout", "to": ".", "method": "queue_free", "flags": [)" +
             deep_value + "]}]}",
         "node \"root/T\": values nested deeper than 64 levels"},
        {R"({"root": {"class": "CanvasLayer", "settings": {"layer": 1e19}}})",
         "node \"root\": bad value for member \"layer\": expects int, got float (1e+19), out of its range"},
        {R"({"root": {"class": "CanvasLayer", "settings": {"layer": 18446744073709551615}}})",
         "node \"root\": bad value for member \"layer\": expects int, got float (1.844674407371e+19), out of its range"},
        {R"({"root": {"class": "Node", "settings": {"process_mode": 9}}})",
         "node \"root\": bad value for member \"process_mode\": expects one of 0 to 4, got int (9)"},
        {R"({"root": {"class": "Timer", "settings": {"process_callback": -1}}})",
         "node \"root\": bad value for member \"process_callback\": expects one of 0 to 1, got int (-1)"},
        {R"({"root": {"class": "AnimationPlayer", "settings": {"process_callback": 2}}})",
         "node \"root\": bad value for member \"process_callback\": expects one of 0 to 1, got int (2)"},
        {R"({"root": {"class": "Button", "settings": {"action_mode": 5}}})",
         "node \"root\": bad value for member \"action_mode\": expects one of 0 to 1, got int (5)"},
    };
    // Counted once around the whole table, so a leak shows up here without telling which case
    // caused it.
    const size_t objects_before = ObjectDB::count();
    for (const auto& [text, line] : cases) {
        res.write("case", text);
        clear_scene_cache();
        console::Capture capture;
        // The nested texts run to tens of thousands of characters, so only the start is printed.
        EXPECT_EQ(load_scene("case"), nullptr) << text.substr(0, 120);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"ERROR: " + res.file("case") + ": " + line})
            << text.substr(0, 120);
    }
    EXPECT_EQ(ObjectDB::count(), objects_before);
    // Nesting up to the limits loads: 128 levels of nodes, 64 of values.
    res.write("case", R"({"root": {"class": "Node", "children": [{"name": "T", "class": "Timer"}, )" +
                          nested(R"({"name": "c", "class": "Node", "children": [)", R"({"name": "c", "class": "Node"})",
                                 "]}", 126) +
                          R"(]}, "connections": [{"from": "T", "signal": "timeout", "to": ".", "method": "queue_free",
                          "binds": [)" + nested("[", "", "]", 63) + "]}]}");
    // The text written above sits right on both limits. The root, 126 wrapping nodes and the
    // innermost one make 1 + 126 + 1 = 128 levels; the "binds" list and the 63 lists inside it
    // make 64.
    clear_scene_cache();
    console::Capture capture;
    EXPECT_NE(load_scene("case"), nullptr);
    // Files within the limits must load without a word, so even a warning would fail the test.
    EXPECT_EQ(capture.lines(), std::vector<std::string>{});
}

TEST(SceneFileErrors, ScenesThatContainEachOtherDoNotLoad) {
    TempRes res;
    res.write("a", R"({"root": {"class": "Node", "children": [{"name": "B", "instance": "b"}]}})");
    // Loading a leads to b, and b leads back to a before a is finished.
    res.write("b", R"({"root": {"class": "Node", "children": [{"name": "A", "instance": "a"}]}})");
    console::Capture capture;
    EXPECT_EQ(load_scene("a"), nullptr);
    // The line names b, because the entry that closes the circle stands there, and its node path
    // is counted from b's root. No second line comes from a, although it fails too.
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"ERROR: " + res.file("b") +
                                                        ": node \"root/A\": scene \"a\" would contain itself"});
}

TEST(SceneFileErrors, BrokenSubSceneIsReportedOnceByItsOwnFile) {
    TempRes res;
    res.write("inner", R"({"root": {"class": "Node", "settings": {"colour": 1}}})");
    res.write("outer", R"({"root": {"class": "Node", "children": [{"name": "In", "instance": "inner"}]}})");
    console::Capture capture;
    EXPECT_EQ(load_scene("outer"), nullptr);
    // Only inner is named: outer fails because its part did, and it adds no line of its own.
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"ERROR: " + res.file("inner") +
                                                        ": node \"root\": unknown member \"colour\" of class Node"});
}

// Whatever the cut, a file that stops early is one line and nothing built.
TEST(SceneFileErrors, EveryTruncationOfAGoodFileFailsCleanly) {
    std::ifstream in(std::string(INSURRECTO_RES_DIR) + "/tests/basic.json");
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty text. rfind would then return npos and the loop
    // below would run almost without end, so the test stops here.
    ASSERT_FALSE(text.empty());
    TempRes res;
    const size_t objects_before = ObjectDB::count();
    // Each cut ends before the last closing brace, so the object is left open every time. Lengths
    // beyond that brace would lose only what follows it and might still load. The first pass, size
    // 0, is an empty file.
    for (size_t size = 0; size < text.rfind('}'); ++size) {
        res.write("cut", text.substr(0, size));
        clear_scene_cache();
        console::Capture capture;
        EXPECT_EQ(load_scene("cut"), nullptr) << size;
        // Only the number of lines is checked, since the message changes with the place of the
        // cut.
        EXPECT_EQ(capture.lines().size(), 1u) << size;
    }
    EXPECT_EQ(ObjectDB::count(), objects_before);
}

TEST(SceneFileErrors, UnsafeOrMissingSceneNamesLoadNothing) {
    resources::set_root(INSURRECTO_RES_DIR);
    console::Capture capture;
    EXPECT_EQ(load_scene("../CMakeLists"), nullptr);
    EXPECT_EQ(load_scene("tests/none_such"), nullptr);
    // The two refusals read differently: the first name is turned down as a name and printed as
    // given, while the second passes that check and is reported with the path where no file was
    // found.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"ERROR: unsafe scene name \"../CMakeLists\"",
                                                         "ERROR: " + resources::path_of("tests/none_such", ".json") +
                                                             ": no such scene file"}));
    // Refused are the empty name, an absolute path, a ".." part at any depth, a backslash and a
    // line break.
    for (const char* bad : {"", "/etc/passwd", "a/../../b", "..", "a\\b", "a\nb"})
        EXPECT_FALSE(resources::is_safe_name(bad)) << bad;
    // "a..b/c" passes because its dots are inside a longer part; only a part that is exactly ".."
    // climbs to the directory above.
    for (const char* good : {"elements/item", "a..b/c", "tests/broken/x"})
        EXPECT_TRUE(resources::is_safe_name(good)) << good;
}

}  // namespace
