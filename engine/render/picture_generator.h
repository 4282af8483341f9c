#pragma once

#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine {

/// Draws the pictures that have no file, from their names alone, so every named picture shows
/// something recognisable: body parts and clothes (`sprites/part_<slot>_<value>`), facial hair,
/// items, held items, weapons, icons, level art and plain shapes. The same name always gives the
/// same pixels.
namespace picture_generator {

/// Whether `name` can be drawn without a file. A name of the figure-part family whose value the
/// slot refuses (a webbing not starting with a pouch count) is not.
bool covers(const std::string& name);
/// Whether a family of the name's own kind (a body part, a weapon, an item, a shape...) draws it,
/// rather than the plain stand-in that every other name gets: a misspelt name is not recognised.
bool recognises(const std::string& name);
/// The picture of `name`, or nullptr when the generator does not cover it.
std::shared_ptr<Image> generate(const std::string& name);

}  // namespace picture_generator

}  // namespace engine
