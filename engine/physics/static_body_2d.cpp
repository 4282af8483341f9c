/*
 * Registers StaticBody2D by name; its behaviour sits in the header's body_mode override.
 */
#include "engine/physics/static_body_2d.h"

namespace engine {

REGISTER_CLASS(StaticBody2D, "StaticBody2D")

}  // namespace engine
