#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Node;
class SceneTree;

/// The res/ folder of an executable: beside it (build/insurrecto finds ../res), then in the
/// working directory; "" when there is none.
std::string find_res_beside(const char* argv0);

/// A whole number written in full ("12", "-3"); false for anything else.
bool parse_int(const std::string& text, int64_t& out);
/// "WxH" with both sides from 1 to 16384.
bool parse_size(const std::string& text, int& w, int& h);

/// The first scene named by the project settings (<res>/project.json); "" when there is none.
std::string first_scene_of_project();

/// The scene that `asked` names: itself when it has a file, else the one scene whose last part is
/// `asked` ("training_ground" for scenes/training_ground). Otherwise "" after one console line
/// naming the scenes of that last part, or the closest names.
std::string find_scene(const std::string& asked);

/// Starts the game in `tree` as a player's start does: the project's services under the root,
/// then `scene_name` (the project's first scene when empty) as the current scene. Returns the
/// scene, or nullptr after a console line saying why. The res/ folder must be set, and the tree's
/// audio server made, first.
Node* start_game(SceneTree& tree, const std::string& scene_name);

}  // namespace engine
