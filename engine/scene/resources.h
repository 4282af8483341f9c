#pragma once

#include <string>
#include <vector>

namespace engine {

/// The resource tree (res/): scene files, pictures, the input map, looked up by name.
namespace resources {

/// Sets the res/ folder. Also loads its input_map.json into the InputMap when there is one,
/// and forgets the scenes parsed from the previous folder.
void set_root(const std::string& dir);
const std::string& root();
/// "elements/item", ".json" -> <root>/elements/item.json
std::string path_of(const std::string& name, const std::string& ext);
/// Whether the resource has a file (false for an unsafe name).
bool exists(const std::string& name, const std::string& ext = ".json");
/// Every scene under res/ by name ("scenes/training_ground"), in name order: the .json files but
/// the project settings and the input map.
std::vector<std::string> scene_names();
/// A name stays inside res/: no "..", backslash, control characters or leading '/'.
bool is_safe_name(const std::string& name);

}  // namespace resources

}  // namespace engine
