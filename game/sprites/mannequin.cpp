#include "game/sprites/mannequin.h"

#include "engine/render/sprite_2d.h"
#include "game/components/outfit.h"
#include "game/elements/rigid_hat.h"

namespace game {

REGISTER_CLASS(Mannequin, "sprites/mannequin")

namespace {
const char* HAT_SPRITE = "sprite/hip/body/head/hat";
}

void Mannequin::bind(engine::Binder<Mannequin>& b) {
    bind_person_look(b);
    BIND_SETTING(b, barefoot, true);
    BIND_SETTING(b, wearingHat, true);
    BIND_METHOD(b, dropHat);
}

void Mannequin::dropHat() {
    engine::Node* outfit = get_node_or_null(engine::NodePath("outfit"));
    const std::string type = outfit && outfit->has_member("equipped_hat") ? outfit->get("equipped_hat").as_string() : "";
    throw_hat(this, get_node_as<engine::Sprite2D>(engine::NodePath(HAT_SPRITE)), wearingHat, type);
}

}  // namespace game
