/*
 * Turns the JSON text of a scene into a SceneDesc and throws at the first thing it cannot accept.
 * parse_scene blanks out comments, parses the text, descends from the root through parse_node and
 * parse_children, which call each other, and reads the connections last. An instanced scene is
 * fetched on the way through load_scene. The readers share member_of for optional typed keys and
 * hand down a place such as "root/a/b", so that scene_fault can say which node is meant.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Begins the places of nodes in faults. parse_node also recognises the scene root by it, since the
// place of a child has at least "/name" after it.
const char* const ROOT_PLACE = "root";
// Far deeper than any scene is written. The readers recurse, so the limits keep a hostile file
// from running the stack out.
constexpr int MAX_VALUE_DEPTH = 64;
constexpr int MAX_NODE_DEPTH = 128;

// Rejects misspelt keys, which would otherwise go unnoticed because the readers look up just the
// keys they know.
void expect_keys(const Json& object, std::initializer_list<const char*> allowed, const std::string& place,
                 const std::string& what) {
    for (const auto& item : object.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; }))
            scene_fault(place, "unknown key \"" + item.key() + "\" in " + what);
}

// An absent key gives a shared null, which callers detect with is_null and over which a range-for
// runs zero times. It is static because a reference to it is returned. A key written with an
// explicit null counts as present and faults, as no caller asks for the null type.
const Json& member_of(const Json& object, const char* key, Json::value_t type, const std::string& place) {
    static const Json none;
    auto it = object.find(key);
    if (it == object.end()) return none;
    const bool number_wanted = type == Json::value_t::number_float;
    // JSON parses 2 as an integer and 2.0 as a float, so a caller that wants number_float gets
    // either; other types must match exactly.
    if (it->type() != type && !(number_wanted && it->is_number()))
        scene_fault(place, std::string("\"") + key + "\" has the wrong kind of value");
    return *it;
}

// An absent key and an empty string both come back as "", so callers that need a value test for
// empty.
std::string string_of(const Json& object, const char* key, const std::string& place) {
    const Json& j = member_of(object, key, Json::value_t::string, place);
    return j.is_string() ? j.get<std::string>() : "";
}

// An empty result means the wrong shape. That is unambiguous because the callers ask for at least
// two numbers.
std::vector<double> numbers(const Json& j, size_t min_count, size_t max_count) {
    std::vector<double> out;
    if (!j.is_array() || j.size() < min_count || j.size() > max_count) return out;
    for (const auto& n : j) {
        if (!n.is_number()) return {};
        out.push_back(n.get<double>());
    }
    return out;
}

std::string checked_name(const Json& j, const std::string& place, const std::string& what) {
    if (!j.is_string()) scene_fault(place, what + " expects a resource name");
    const std::string name = j.get<std::string>();
    if (!resources::is_safe_name(name)) scene_fault(place, "unsafe resource name \"" + name + "\"");
    return name;
}

Variant tagged_value(const std::string& tag, const Json& j, const std::string& place, const std::string& what) {
    // Returns Variant in name only, so that it can be one arm of the conditional expressions
    // below; it leaves by the exception from scene_fault.
    auto bad = [&](const char* expected) -> Variant {
        scene_fault(place, "bad " + tag + " for " + what + ": expected " + expected);
    };
    if (tag == "Vector2") {
        auto n = numbers(j, 2, 2);
        return n.empty() ? bad("[x, y]") : Variant(Vector2(n[0], n[1]));
    }
    if (tag == "Rect2") {
        auto n = numbers(j, 4, 4);
        return n.empty() ? bad("[x, y, w, h]") : Variant(Rect2(n[0], n[1], n[2], n[3]));
    }
    if (tag == "Color") {
        if (j.is_string()) {
            const std::string text = j.get<std::string>();
            return Color::html_is_valid(text) ? Variant(Color::html(text)) : bad("\"#rrggbb\"");
        }
        auto n = numbers(j, 3, 4);
        // Alpha may be left out and is then 1.0: [1, 0.5, 0] reads as (1, 0.5, 0, 1).
        return n.empty() ? bad("[r, g, b, a]") : Variant(Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0));
    }
    if (tag == "NodePath") return j.is_string() ? Variant(NodePath(j.get<std::string>())) : bad("a path");
    if (tag == "Scene") {
        const std::string name = checked_name(j, place, what);
        // The value stays a name: the file must exist, but the scene is not loaded here, so a
        // scene can name itself in a setting without a cycle.
        if (!resources::exists(name)) scene_fault(place, "missing scene \"" + name + "\" for " + what);
        return name;
    }
    return checked_name(j, place, what);  // a picture: render draws a stand-in when it has no file
}

bool is_tag(const std::string& key) {
    static const std::set<std::string> TAGS = {"Vector2", "Rect2", "Color", "NodePath", "Scene", "Picture"};
    return TAGS.count(key) > 0;
}

// `what` names the value in faults ("member \"position\""); `depth` counts the lists and
// objects it stands in.
Variant parse_value(const Json& j, const std::string& place, const std::string& what, int depth = 1) {
    // The outermost list or object has depth 1, so 64 nested levels pass and the 65th faults.
    // Plain values inside the 64th level have depth 65 and still pass, as they do not recurse.
    if (depth > MAX_VALUE_DEPTH && j.is_structured())
        scene_fault(place, "values nested deeper than " + std::to_string(MAX_VALUE_DEPTH) + " levels");
    switch (j.type()) {
        case Json::value_t::null: return Variant();
        case Json::value_t::boolean: return j.get<bool>();
        case Json::value_t::number_integer: return j.get<int64_t>();
        case Json::value_t::number_unsigned: {
            const uint64_t n = j.get<uint64_t>();
            // Non-negative integers arrive as unsigned. Up to 9223372036854775807 they fit
            // int64_t; anything larger becomes a double and may lose its low digits.
            return n <= uint64_t(INT64_MAX) ? Variant(int64_t(n)) : Variant(double(n));
        }
        case Json::value_t::number_float: return j.get<double>();
        case Json::value_t::string: return j.get<std::string>();
        case Json::value_t::array: {
            Array list;
            for (const auto& item : j) list.push_back(parse_value(item, place, what, depth + 1));
            return list;
        }
        case Json::value_t::object: {
            // An object is a tagged value only when the tag is its sole key: {"Vector2": [1, 2]}
            // is a vector, but with a second key beside it the object is read as a Dictionary.
            if (j.size() == 1 && is_tag(j.begin().key()))
                return tagged_value(j.begin().key(), j.begin().value(), place, what);
            Dictionary dict;
            for (const auto& item : j.items()) dict.set(item.key(), parse_value(item.value(), place, what, depth + 1));
            return dict;
        }
        default: scene_fault(place, "unreadable value for " + what);
    }
}

SettingList parse_settings(const Json& j, const std::string& place) {
    SettingList settings;
    if (j.is_null()) return settings;
    // Settings keep the order of the file, since Json is ordered_json and the result is a list of
    // pairs.
    for (const auto& item : j.items())
        settings.emplace_back(item.key(), parse_value(item.value(), place, "member \"" + item.key() + "\""));
    return settings;
}

// Runs before the size checks of both key kinds, which can then take it that the key is an array.
double key_time(const Json& key, const std::string& place) {
    if (!key.is_array() || key.empty() || !key[0].is_number())
        scene_fault(place, "an animation key must start with its time");
    return key[0].get<double>();
}

AnimationTrack parse_track(const Json& j, const std::string& place) {
    if (!j.is_object()) scene_fault(place, "an animation track must be an object");
    expect_keys(j, {"type", "path", "interpolate", "keys"}, place, "an animation track");
    AnimationTrack track;
    const std::string type = string_of(j, "type", place);
    if (type != "value" && type != "method") scene_fault(place, "unknown track type \"" + type + "\"");
    track.kind = type == "value" ? AnimationTrack::VALUE : AnimationTrack::METHOD;
    track.path = NodePath(string_of(j, "path", place));
    const Json& interpolate = member_of(j, "interpolate", Json::value_t::boolean, place);
    // Interpolation is on unless the file says false.
    track.interpolate = interpolate.is_null() || interpolate.get<bool>();
    // Method tracks need no member in their path, because each of their keys names the method
    // itself.
    if (track.kind == AnimationTrack::VALUE && track.path.get_subnames().empty())
        scene_fault(place, "value track \"" + track.path.to_string() + "\" names no member");
    for (const Json& key : member_of(j, "keys", Json::value_t::array, place)) {
        const double time = key_time(key, place);
        if (track.kind == AnimationTrack::VALUE) {
            if (key.size() < 2 || key.size() > 3 || (key.size() == 3 && !key[2].is_number()))
                scene_fault(place, "a value key is [time, value] or [time, value, transition]");
            // The transition defaults to 1.0: [0.5, 10] is stored as time 0.5, value 10,
            // transition 1.0.
            track.keys.push_back(
                {time, parse_value(key[1], place, "an animation key"), key.size() == 3 ? key[2].get<double>() : 1.0});
        } else {
            if (key.size() < 2 || key.size() > 3 || !key[1].is_string() || (key.size() == 3 && !key[2].is_array()))
                scene_fault(place, "a method key is [time, \"method\", [args]]");
            // The call is packed into a Dictionary so that both track kinds store a time with one
            // value: [1.5, "hide"] gives time 1.5 and "hide" with an empty argument list.
            Dictionary call{
                {"method", key[1].get<std::string>()},
                {"args", key.size() == 3 ? parse_value(key[2], place, "method arguments") : Variant(Array())}};
            track.keys.push_back({time, call});
        }
    }
    return track;
}

Animation parse_animation(const Json& j, const std::string& place) {
    if (!j.is_object()) scene_fault(place, "an animation must be an object");
    expect_keys(j, {"name", "length", "loop", "tracks"}, place, "an animation");
    Animation anim;
    anim.name = string_of(j, "name", place);
    // Without "length" or "loop", anim keeps the value a new Animation starts with.
    if (const Json& length = member_of(j, "length", Json::value_t::number_float, place); !length.is_null())
        anim.length = length.get<double>();
    if (const Json& loop = member_of(j, "loop", Json::value_t::boolean, place); !loop.is_null())
        anim.loop = loop.get<bool>();
    try {
        for (const Json& track : member_of(j, "tracks", Json::value_t::array, place))
            anim.tracks.push_back(parse_track(track, place));
    } catch (SceneFault& f) {
        // The place names just the node, which may hold several animations, so the name is put in
        // front. The fault is caught by reference, so the bare throw passes on the changed text.
        f.what = "animation \"" + anim.name + "\": " + f.what;
        throw;
    }
    return anim;
}

// Names a node may not carry: they would break paths.
bool is_valid_node_name(const std::string& name) {
    // An empty name passes here; callers that need one test for it themselves.
    return name != "." && name != ".." && name.find_first_of("/:@%") == std::string::npos;
}

NodeDesc parse_node(const Json& j, const std::string& place, const std::string& parent, int depth);

// A path down from the scene root to a node of it or of a scene it instances.
bool is_downward_path(const std::string& path) {
    if (path.empty()) return false;
    for (size_t from = 0;;) {
        const size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // Empty parts rule out "/a", "a//b" and "a/": in the last, from ends up at the end of the
        // path and the part is "".
        if (part.empty() || !is_valid_node_name(part)) return false;
        if (slash == std::string::npos) return true;
        from = slash + 1;
    }
}

// Children of the scene root may carry a "parent": they go (or name a node to edit) further down.
void parse_children(const Json& j, NodeDesc& node, bool of_scene_root, int depth) {
    // Holds full places, not names, so an "a" directly under the root and an "a" with parent "b"
    // can share a list as root/a and root/b/a.
    std::set<std::string> places;
    for (const Json& child : member_of(j, "children", Json::value_t::array, node.place)) {
        if (!child.is_object()) scene_fault(node.place, "a child must be an object");
        const std::string name = string_of(child, "name", node.place);
        if (name.empty()) scene_fault(node.place, "a child needs a \"name\"");
        const std::string parent = string_of(child, "parent", node.place);
        const std::string place = node.place + "/" + (parent.empty() ? name : parent + "/" + name);
        if (!parent.empty() && !of_scene_root) scene_fault(place, "\"parent\" belongs to a child of the scene root");
        if (!parent.empty() && !is_downward_path(parent))
            scene_fault(place, "bad \"parent\" \"" + parent + "\": a path down from the scene root");
        if (!places.insert(place).second) scene_fault(node.place, "two children named \"" + name + "\"");
        // An entry with a "parent" stays in the scene root's list and counts as its direct child
        // for depth; the parent path is recorded, not followed.
        node.children.push_back(parse_node(child, place, parent, depth + 1));
    }
}

// `depth` counts the node and the nodes it stands in (1 for the scene root).
NodeDesc parse_node(const Json& j, const std::string& place, const std::string& parent, int depth) {
    // Tested before anything is read, which bounds the recursion through parse_children: 128 nodes
    // in a chain pass, the 129th faults. load_scene takes no depth, so nodes inside an instanced
    // scene are not counted here.
    if (depth > MAX_NODE_DEPTH) scene_fault("", "nodes nested deeper than " + std::to_string(MAX_NODE_DEPTH) + " levels");
    expect_keys(j,
                {"name", "parent", "class", "script", "instance", "settings", "groups", "children", "animations",
                 "overrides"},
                place, "a node");
    NodeDesc node;
    node.place = place;
    node.parent = parent;
    node.name = string_of(j, "name", place);
    // The name can be empty for the scene root alone, as parse_children has already refused
    // nameless children.
    if (!node.name.empty() && !is_valid_node_name(node.name)) scene_fault(place, "bad node name \"" + node.name + "\"");
    const std::string cls = string_of(j, "class", place), script = string_of(j, "script", place),
                      instance = string_of(j, "instance", place);
    // Each test adds 0 or 1. "class" with "script" gives 2 and faults; 0 passes only for an entry
    // with a "parent".
    const int kinds = !cls.empty() + !script.empty() + !instance.empty();
    if (kinds > 1 || (kinds == 0 && parent.empty()))  // without a kind, a placed entry edits a node
        scene_fault(place, "a node needs exactly one of \"class\", \"script\" and \"instance\"");
    // "class" and "script" both end up in type; it stays empty for an instance or an edit.
    node.type = cls.empty() ? script : cls;
    if (!instance.empty()) {
        if (!resources::is_safe_name(instance)) scene_fault(place, "unsafe resource name \"" + instance + "\"");
        if (!resources::exists(instance)) scene_fault(place, "missing scene \"" + instance + "\"");
        // Asked before load_scene, so that a chain such as a, b, a is reported here instead of
        // being followed into another load.
        if (is_loading_scene(instance)) scene_fault(place, "scene \"" + instance + "\" would contain itself");
        node.instance = load_scene(instance);
        // load_scene has already written its console line, so a different exception is thrown in
        // place of a SceneFault with a second message.
        if (!node.instance) throw SceneAlreadyReported{};
    }
    node.settings = parse_settings(member_of(j, "settings", Json::value_t::object, place), place);
    for (const auto& item : member_of(j, "overrides", Json::value_t::object, place).items()) {
        // Tested per entry, so an empty "overrides" object passes on any node.
        if (!instance.empty() && item.value().is_object())
            node.overrides.emplace_back(item.key(), parse_settings(item.value(), place + "/" + item.key()));
        else
            scene_fault(place, "\"overrides\" belong to an instance and map paths to settings");
    }
    for (const Json& group : member_of(j, "groups", Json::value_t::array, place)) {
        if (!group.is_string()) scene_fault(place, "a group is a name");
        node.groups.push_back(group.get<std::string>());
    }
    for (const Json& anim : member_of(j, "animations", Json::value_t::array, place))
        node.animations.push_back(parse_animation(anim, place));
    parse_children(j, node, place == ROOT_PLACE, depth);
    return node;
}

ConnectionDesc parse_connection(const Json& j) {
    if (!j.is_object()) scene_fault("", "a connection must be an object");
    ConnectionDesc c;
    c.from = string_of(j, "from", "");
    // A missing "from" is placed at the root for now, so that the checks in between have a place
    // to report; the test for empty strings then rejects it.
    const std::string place = place_of(c.from.empty() ? "." : c.from);
    expect_keys(j, {"from", "signal", "to", "method", "flags", "binds"}, place, "a connection");
    c.signal = string_of(j, "signal", place);
    c.to = string_of(j, "to", place);
    c.method = string_of(j, "method", place);
    // The paths and names need only be present; they are not matched against the nodes here.
    if (c.from.empty() || c.signal.empty() || c.to.empty() || c.method.empty())
        scene_fault(place, "a connection needs \"from\", \"signal\", \"to\" and \"method\"");
    for (const Json& flag : member_of(j, "flags", Json::value_t::array, place)) {
        // A flag that is not a string is turned into text, so the fault can quote it.
        const std::string f = flag.is_string() ? flag.get<std::string>() : parse_value(flag, place, "a flag").to_string();
        if (f == "deferred")
            c.deferred = true;
        else if (f == "one_shot")
            c.one_shot = true;
        else
            scene_fault(place, "unknown connection flag \"" + f + "\"");
    }
    c.binds = parse_value(member_of(j, "binds", Json::value_t::array, place), place, "binds").as_array();
    return c;
}

}  // namespace

// Readers rely on this call not returning: the code after a failed test assumes the test held.
void scene_fault(const std::string& node, const std::string& what) { throw SceneFault{node, what, ""}; }

Variant parse_scene_value(const Json& j, const std::string& what) { return parse_value(j, "", what); }

// "." and "" give "root", "a/b" gives "root/a/b".
std::string place_of(const std::string& path) {
    return path == "." || path.empty() ? ROOT_PLACE : std::string(ROOT_PLACE) + "/" + path;
}

// Comments are overwritten with spaces and newlines are kept, so the text keeps its length and
// lines and a parse error points to the right spot in the original.
std::string strip_json_comments(const std::string& text) {
    std::string out = text;
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        if (out[i] == '"') {
            // Strings are stepped over whole, so "a//b" keeps its slashes. A backslash skips the
            // next character, so an escaped quote does not end the string.
            for (++i; i < n && out[i] != '"'; ++i)
                if (out[i] == '\\') ++i;
        } else if (out[i] == '/' && i + 1 < n && out[i + 1] == '/') {
            for (; i < n && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (out[i] == '/' && i + 1 < n && out[i + 1] == '*') {
            const size_t end = out.find("*/", i + 2);
            if (end == std::string::npos) scene_fault("", "a /* comment is never closed");
            for (; i < end + 2; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        }
    }
    return out;
}

SceneDesc parse_scene(const std::string& text, const std::string& file) {
    Json doc;
    try {
        doc = Json::parse(strip_json_comments(text));
    } catch (const Json::parse_error& e) {
        // Turned into a SceneFault so that bad syntax reaches the caller in the same way as bad
        // content.
        scene_fault("", e.what());
    }
    if (!doc.is_object()) scene_fault("", "a scene file is one JSON object");
    expect_keys(doc, {"root", "connections"}, "", "the scene file");
    const Json& root = member_of(doc, "root", Json::value_t::object, "");
    // Null can only mean an absent key here, since member_of faults on a root that is not an
    // object.
    if (root.is_null()) scene_fault("", "the scene has no \"root\" node");
    SceneDesc scene;
    scene.file = file;
    scene.root = parse_node(root, ROOT_PLACE, "", 1);
    for (const Json& c : member_of(doc, "connections", Json::value_t::array, ""))
        scene.connections.push_back(parse_connection(c));
    return scene;
}

}  // namespace engine
