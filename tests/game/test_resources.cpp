// The resource check: every scene file under res/ loads, starts and runs 20 frames with no ERROR
// line, and every resource name that game code or scene data names resolves (reported as
// file:line of the name). tests/game/resource_names.json lists the names built at run time, the
// names still pending and the broken fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/stream_library.h"
#include "engine/core/class_db.h"
#include "engine/render/picture_generator.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_loader.h"
#include "tools/scene_run/scene_runner.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path SOURCE_DIR = fs::path(INSURRECTO_RES_DIR).parent_path();
constexpr int FRAMES = 20;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

/// A string written in a source or scene file.
struct Mention {
    int line = 0;
    std::string text;
    std::string key;      // in a scene file: the key it is the value of
    bool built = false;   // in code: the start of a longer name ("elements/weapon_" + id)
};

// Whether `before` ends in a call that takes a node path, not a resource name: get_node(,
// get_node_or_null(, get_node_as<T>(, has_node(, NodePath(.
bool ends_in_node_path_call(std::string before) {
    while (!before.empty() && (before.back() == ' ' || before.back() == '('))
        before.pop_back();
    if (!before.empty() && before.back() == '>') before.erase(before.rfind('<'));
    for (const char* call : {"get_node", "get_node_or_null", "get_node_as", "has_node", "NodePath"}) {
        const std::string c = call;
        if (before.size() >= c.size() && before.compare(before.size() - c.size(), c.size(), c) == 0) return true;
    }
    return false;
}

/// The first part of a name-like text ("elements" of "elements/x"), or "" when it is none: word
/// characters and slashes, with a slash after the first part.
std::string first_part(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == 0 || slash == std::string::npos) return "";
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '/') return "";
    return text.substr(0, slash);
}

// Whether a scene-file value is a node path, not a resource name, by what the loader makes of it:
// a node's parent, a typed NodePath, a connection's "from" and an animation track's path. Other
// "path" settings (a pickup's item scene, a chunk's generated scenes) name scenes.
bool is_node_path(const std::string& key, const std::string& within) {
    return key == "parent" || key == "NodePath" || (key == "from" && within == "connections") ||
           (key == "path" && within == "tracks");
}

/// The strings of a C++ source or a scene file, skipping comments; in code also the #include
/// lines, the class registrations and node paths handed to node lookups; in scene data also node
/// paths.
std::vector<Mention> strings_of(const std::string& text, bool code) {
    std::vector<Mention> found;
    std::string key;
    std::vector<std::string> within{""};  // scene data: the key of each open object or list, or its parent's
    bool after_key = false;
    int line = 1;
    size_t line_start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            line_start = i + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i) - 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) break;
            line += int(std::count(text.begin() + long(i), text.begin() + long(end), '\n'));
            line_start = text.rfind('\n', end) + 1;
            i = end + 1;
        } else if (code && c == '\'') {
            i = text.find('\'', i + (text[i + 1] == '\\' ? 3 : 2));
        } else if (!code && (c == '{' || c == '[')) {
            within.push_back(after_key ? key : within.back());
            after_key = false;
        } else if (!code && (c == '}' || c == ']')) {
            if (within.size() > 1) within.pop_back();
            after_key = false;
        } else if (c == '"') {
            std::string value;
            size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) value += text[j] == '\\' ? text[++j] : text[j];
            const size_t after = text.find_first_not_of(" \t\r\n", j + 1);
            const char next = after == std::string::npos ? '\0' : text[after];
            const std::string before = text.substr(line_start, i - line_start);
            i = j;
            if (!code && next == ':') {
                key = value;
                after_key = true;
                continue;
            }
            after_key = false;
            if (code && (starts_with(before, "#include") || before.find("REGISTER_CLASS") != std::string::npos ||
                         ends_in_node_path_call(before)))
                continue;
            if (!code && is_node_path(key, within.back())) continue;
            found.push_back({line, value, code ? "" : key, code && next == '+'});
        }
    }
    return found;
}

/// The check's data file, read once.
struct NameList {
    std::map<std::string, std::string> broken, pending, not_names;
    std::map<std::string, Json> built;  // start -> endings, or the reason they are not checked

    static const NameList& get() {
        static const NameList list = [] {
            NameList l;
            const Json doc = Json::parse(engine::strip_json_comments(read_text(SOURCE_DIR / "tests/game/resource_names.json")));
            for (const char* part : {"broken", "pending", "not_names"}) {
                auto& into = std::string(part) == "broken" ? l.broken : std::string(part) == "pending" ? l.pending : l.not_names;
                for (const auto& item : doc[part].items()) into[item.key()] = item.value().get<std::string>();
            }
            for (const auto& item : doc["built"].items()) l.built[item.key()] = item.value();
            return l;
        }();
        return list;
    }

    bool is_broken(const std::string& scene) const {
        return std::any_of(broken.begin(), broken.end(), [&](const auto& b) { return starts_with(scene, b.first); });
    }
};

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resources::set_root(INSURRECTO_RES_DIR); }

    /// The first parts of names: res/'s folders and the folders of registered class names.
    static std::set<std::string> name_spaces() {
        std::set<std::string> spaces;
        for (const auto& entry : fs::directory_iterator(INSURRECTO_RES_DIR))
            if (entry.is_directory()) spaces.insert(entry.path().filename().string());
        for (const std::string& c : engine::ClassDB::class_list())
            if (c.find('/') != std::string::npos) spaces.insert(c.substr(0, c.find('/')));
        return spaces;
    }

    static bool resolves(const std::string& name) {
        namespace resources = engine::resources;
        return resources::exists(name) || engine::ClassDB::exists(name) || resources::exists(name, ".png") ||
               (starts_with(name, "sprites/") && engine::picture_generator::recognises(name));
    }

    /// Files to read for names: game code and the scene files that are not broken on purpose.
    static std::vector<std::pair<std::string, bool>> files_to_read() {
        std::vector<std::pair<std::string, bool>> files;  // path from the checkout, is code
        for (const char* dir : {"game", "app"})
            for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / dir))
                if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                    files.emplace_back(fs::relative(entry.path(), SOURCE_DIR).generic_string(), true);
        for (const std::string& scene : engine::resources::scene_names())
            if (!NameList::get().is_broken(scene)) files.emplace_back("res/" + scene + ".json", false);
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ResourceTest, EverySceneFileLoadsAndRunsWithoutAnError) {
    std::vector<std::string> names = engine::resources::scene_names();
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        if (NameList::get().is_broken(name)) continue;
        engine::runs::RunScript script;
        script.file = "the resource check";
        script.scene = name;
        script.frames = FRAMES;
        engine::runs::RunSettings quiet;
        quiet.echo = false;
        std::ostringstream report;
        const engine::runs::RunResult result = engine::runs::run_script(script, quiet, report);
        EXPECT_EQ(result.failed, 0) << "res/" << name << ".json:\n" << report.str();
    }
}

TEST_F(ResourceTest, EveryNamedResourceResolves) {
    const NameList& list = NameList::get();
    const std::set<std::string> spaces = name_spaces();
    std::vector<std::string> faults;
    std::set<std::string> pending_named, built_named;
    const auto check = [&](const std::string& where, const std::string& name) {
        if (list.pending.count(name)) {
            pending_named.insert(name);
            if (resolves(name)) faults.push_back(where + ": " + name + " resolves now: take it off the pending list");
        } else if (!resolves(name)) {
            faults.push_back(where + ": " + name + " resolves to nothing");
        }
    };
    for (const auto& [file, code] : files_to_read()) {
        for (const Mention& m : strings_of(read_text(SOURCE_DIR / file), code)) {
            const std::string where = file + ":" + std::to_string(m.line);
            if (m.key == "stream") {
                if (!engine::stream_library::is_known(m.text)) faults.push_back(where + ": no sound stream \"" + m.text + "\"");
                continue;
            }
            if (list.not_names.count(m.text) || !spaces.count(first_part(m.text))) continue;
            if (m.built || m.text.back() == '_' || m.text.back() == '/') {
                auto entry = list.built.find(m.text);
                built_named.insert(m.text);
                if (entry == list.built.end())
                    faults.push_back(where + ": a name built from \"" + m.text +
                                     "\": list its endings under \"built\" in tests/game/resource_names.json");
                else if (entry->second.is_array())
                    for (const Json& ending : entry->second) check(where, m.text + ending.get<std::string>());
                continue;
            }
            check(where, m.text);
        }
    }
    for (const auto& [name, reason] : list.pending)
        if (!pending_named.count(name)) faults.push_back("pending name " + name + " is named nowhere: take it off the list");
    for (const auto& [start, endings] : list.built)
        if (!built_named.count(start)) faults.push_back("built start \"" + start + "\" is used nowhere: take it off the list");
    std::string report;
    for (const std::string& f : faults) report += f + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

// The reader finds names where code writes them, and nowhere else.
TEST_F(ResourceTest, NamesAreReadFromStringsOutsideCommentsIncludesAndNodePaths) {
    const std::string code = R"(#include "engine/scene/node.h"
REGISTER_CLASS(Thing, "elements/thing")
// "elements/in_a_comment"
const char* SOUND = "elements/sound_click";  /* "elements/also_a_comment"
   still a comment */ const char c = '"';
Node* n = get_node_or_null("elements/a_node_path");
auto* a = get_node_as<engine::Area2D>( "elements/typed_path");
auto w = "elements/weapon_" + id;
)";
    std::vector<std::pair<int, std::string>> seen;
    for (const Mention& m : strings_of(code, true)) seen.emplace_back(m.line, m.text + (m.built ? "+" : ""));
    const std::vector<std::pair<int, std::string>> want = {{4, "elements/sound_click"}, {8, "elements/weapon_+"}};
    EXPECT_EQ(seen, want);

    // A "path" is a node path in an animation track, and names a scene in a setting or a table;
    // a connection's "from" is a node path.
    const std::string scene = R"({"root": {"instance": "elements/x", // "elements/no"
 "settings": {"stream": "click", "path": "elements/made", "generated_nodes": [{"path": "elements/piece", "weight": 1}]},
 "children": [{"parent": "sprite/elements", "tracks": [{"type": "value", "keys": [], "path": "elements/node:visible"}]}]},
 "connections": [{"from": "elements/button", "signal": "pressed"}]})";
    std::vector<std::tuple<int, std::string, std::string>> values;
    for (const Mention& m : strings_of(scene, false)) values.emplace_back(m.line, m.key, m.text);
    const std::vector<std::tuple<int, std::string, std::string>> want_values = {
        {1, "instance", "elements/x"}, {2, "stream", "click"}, {2, "path", "elements/made"},
        {2, "path", "elements/piece"}, {3, "type", "value"}, {4, "signal", "pressed"}};
    EXPECT_EQ(values, want_values);
}

}  // namespace
}  // namespace game::testing
