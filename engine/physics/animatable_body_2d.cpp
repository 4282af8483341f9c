/*
 * Registers AnimatableBody2D under its class name; its behaviour is defined in the header.
 */
#include "engine/physics/animatable_body_2d.h"

namespace engine {

REGISTER_CLASS(AnimatableBody2D, "AnimatableBody2D")

}  // namespace engine
