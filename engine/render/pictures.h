#pragma once

#include <memory>
#include <string>

#include "engine/core/vector2.h"
#include "engine/render/image.h"

namespace engine {

/// The game's pictures by name: res/<name>.png when the file is there ("sprites/x" is
/// res/sprites/x.png), else the picture generator's drawing of the name. Each is made once.
namespace pictures {

/// Whether `name` shows something: it has a file or the generator covers it.
bool exists(const std::string& name);
/// The picture of `name`, cached; nullptr for an empty name, and (with one console line per
/// name) for an unsafe name or one that neither a file nor the generator covers.
std::shared_ptr<const Image> get(const std::string& name);
/// Its size in pixels, (0, 0) when there is none.
Vector2 size_of(const std::string& name);
/// Makes `image` the picture of `name` (pictures made at run time, tests).
void put(const std::string& name, std::shared_ptr<const Image> image);
/// Forgets every cached picture (also done when the res/ folder changes).
void clear_cache();

}  // namespace pictures

}  // namespace engine
