#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/variant.h"
#include "engine/scene/animation.h"

namespace engine {

class PackedScene;

/// A fault found in a scene file: the node's place in the file ("root/Body/Sprite"; empty for
/// the file as a whole) and what is wrong.
struct SceneFault {
    std::string node;
    std::string what;
    std::string file;  // set where the fault leaves its file; empty: the file being read
};

/// Throws the fault (the loader's one way to stop at a fault).
[[noreturn]] void scene_fault(const std::string& node, const std::string& what);

/// A sub-scene failed to load and has said so already: the outer scene fails without a word.
struct SceneAlreadyReported {};

/// Whether the scene is being loaded right now (an instance of it would contain itself).
bool is_loading_scene(const std::string& name);

/// Settings in file order. A NodePath value is a reference still to be resolved to its node.
using SettingList = std::vector<std::pair<std::string, Variant>>;

/// One node of a scene file as parsed.
struct NodeDesc {
    std::string place;  // where the node stands in the file, for messages
    std::string name;   // empty: the class's (or the sub-scene root's) own name
    std::string parent; // a child of the scene root placed further down: path from the root
    std::string type;   // registered class or script; empty for an instance or an edit
    std::shared_ptr<PackedScene> instance;
    SettingList settings;
    std::vector<std::pair<std::string, SettingList>> overrides;  // descendant path -> settings
    std::vector<std::string> groups;
    std::vector<NodeDesc> children;
    std::vector<Animation> animations;

    /// Names a node that is there already (below `parent`) instead of making one.
    bool edits() const { return type.empty() && !instance; }
};

/// A signal connection; both paths are relative to the scene root.
struct ConnectionDesc {
    std::string from, signal, to, method;
    bool deferred = false, one_shot = false;
    Array binds;
};

/// A whole scene file as parsed.
struct SceneDesc {
    std::string file;
    NodeDesc root;
    std::vector<ConnectionDesc> connections;
};

/// Blanks out // and /* */ comments outside strings, keeping line breaks so positions in parser
/// messages still match the file. Throws SceneFault on a comment left open.
std::string strip_json_comments(const std::string& text);

/// Parses a scene file's text (`file` names it in faults); throws SceneFault. The scenes it
/// instances are loaded on the way.
SceneDesc parse_scene(const std::string& text, const std::string& file);

/// A value written as in a scene file (numbers, texts, lists, objects, and the tagged kinds such
/// as {"Vector2": [x, y]}); throws SceneFault naming `what` when it is bad.
Variant parse_scene_value(const nlohmann::ordered_json& j, const std::string& what);

/// Where the node at `path` (relative to the scene root) stands, as faults name it.
std::string place_of(const std::string& path);

}  // namespace engine
