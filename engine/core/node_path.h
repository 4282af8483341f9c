#pragma once

#include <string>
#include <vector>

namespace engine {

/// A path to a node: absolute ("/root/Main/Player") or relative ("Body/Gun", "../Enemy", "."),
/// optionally followed by a member subpath ("Body:position", "Sprite:modulate:a").
class NodePath {
public:
    NodePath() = default;
    NodePath(const std::string& path);
    NodePath(const char* path) : NodePath(std::string(path)) {}

    bool is_empty() const { return names.empty() && subnames.empty() && !absolute; }
    bool is_absolute() const { return absolute; }
    /// The node names ("..", "." included) in order.
    const std::vector<std::string>& get_names() const { return names; }
    size_t get_name_count() const { return names.size(); }
    const std::string& get_name(size_t i) const { return names[i]; }
    /// The member path after the first ':' ("position", or "modulate", "a").
    const std::vector<std::string>& get_subnames() const { return subnames; }
    /// The subpath joined with ':' ("" when there is none).
    std::string get_concatenated_subnames() const;
    /// The same path without its member subpath.
    NodePath get_as_node_path() const;
    /// The text form, as parsed.
    std::string to_string() const;
    bool operator==(const NodePath& o) const {
        return absolute == o.absolute && names == o.names && subnames == o.subnames;
    }
    bool operator!=(const NodePath& o) const { return !(*this == o); }

private:
    std::vector<std::string> names, subnames;
    bool absolute = false;
};

}  // namespace engine
