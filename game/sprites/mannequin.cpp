#include "game/sprites/mannequin.h"

#include "engine/render/sprite_2d.h"
#include "game/elements/rigid_hat.h"

namespace game {

REGISTER_CLASS(Mannequin, "sprites/mannequin")

namespace {
const char* HAT_SPRITE = "sprite/hip/body/head/hat";
}

void Mannequin::bind(engine::Binder<Mannequin>& b) {
    BIND_SETTING(b, selection_type, "random");
    BIND_SETTING(b, affiliation, "regular");
    BIND_SETTING(b, equipped_head, "");
    BIND_SETTING(b, equipped_facial, "");
    BIND_SETTING(b, equipped_hat, "");
    BIND_SETTING(b, equipped_hair, "");
    BIND_SETTING(b, equipped_webbing, "");
    BIND_SETTING(b, equipped_top, "");
    BIND_SETTING(b, equipped_bottom, "");
    BIND_SETTING(b, equipped_foot, "");
    BIND_SETTING(b, skin_shade, 0.7);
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
