#pragma once

#include <memory>
#include <string>

namespace engine {

class Node;
struct SceneDesc;

/// A parsed scene file (res/<name>.json), shared by its instances.
class PackedScene {
public:
    PackedScene(std::string name, std::shared_ptr<const SceneDesc> desc);
    /// A new tree of the scene, not yet in the tree; nullptr (and one console line) on a fault.
    Node* instantiate() const;
    const std::string& name() const { return scene_name; }
    /// The loader's own build: throws SceneFault instead of reporting (the caller owns the tree).
    std::unique_ptr<Node> build_checked() const;

private:
    std::string scene_name;
    std::shared_ptr<const SceneDesc> desc;
};

/// The parsed scene of that name, cached; nullptr and one console line when the file is missing
/// or faulty (nothing of a faulty file is kept).
std::shared_ptr<PackedScene> load_scene(const std::string& name);
/// The same for a scene given as text (`file` names it in console lines), not cached.
std::shared_ptr<PackedScene> load_scene_text(const std::string& name, const std::string& text,
                                             const std::string& file);
/// load_scene + instantiate.
Node* instantiate_scene(const std::string& name);
/// Forgets every parsed scene (the next load reads the files again).
void clear_scene_cache();

}  // namespace engine
