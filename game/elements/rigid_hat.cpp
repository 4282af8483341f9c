/*
 * Makes a worn hat fly off as a loose body. throw_outfit_hat finds the hat's type and sprite and
 * passes them to throw_hat, which builds the body and puts it into the scene; there _ready picks
 * the picture and the random throw. The type must therefore be set before the hat enters the tree.
 */
#include "game/elements/rigid_hat.h"

#include <memory>

#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/render/pictures.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/place_in_scene.h"

namespace game {

REGISTER_CLASS(RigidHat, "elements/rigid_hat")

namespace {
const char* HAT_SCENE = "elements/rigid_hat";
const char* RIG_HAT = "sprite/hip/body/head/hat";  // the hat sprite of the jointed figure
}

void RigidHat::bind(engine::Binder<RigidHat>& b) {
    BIND_SETTING(b, type, "");
    BIND_METHOD(b, _on_timer_timeout);
}

void RigidHat::_ready() {
    // An empty or unknown type keeps the picture that the scene already has; only the unknown one
    // warns.
    if (!type.empty()) {
        const std::string picture = "sprites/part_hat_" + type;
        auto* sprite = get_node_as<engine::Sprite2D>(engine::NodePath("sprite"));
        if (!engine::pictures::exists(picture))
            engine::console::warn(get_name() + ": missing hat sprite at " + engine::resources::path_of(picture, ".png"));
        else if (sprite)
            sprite->texture = picture;
    }
    // Always up and to the left, whichever way the wearer faced.
    engine::Rng& random = engine::rng();
    // One draw serves both axes, so the path starts at 45 degrees: a draw of 200 gives (-200,
    // -200), about 283 units/s in all.
    const double speed = double(random.randi_range(MIN_SPEED, MAX_SPEED));
    set_linear_velocity(engine::Vector2(-speed, -speed));
    set_angular_velocity(double(random.randi_range(MIN_SPIN, MAX_SPIN)));
}

void RigidHat::_on_timer_timeout() { queue_free(); }

RigidHat* throw_hat(engine::Node2D* figure, engine::Sprite2D* hat_sprite, bool& wearingHat, const std::string& type) {
    if (!wearingHat || !figure || !figure->get_tree() || !figure->get_tree()->get_current_scene()) return nullptr;
    // The unique_ptr frees the instance if it turns out not to be a RigidHat; release later hands
    // it over to the scene.
    std::unique_ptr<engine::Node> made(instantiate_if_present(HAT_SCENE));
    auto* hat = dynamic_cast<RigidHat*>(made.get());
    if (!hat) return nullptr;
    if (hat_sprite) hat_sprite->texture.clear();
    hat->type = type;
    const engine::Vector2 from = hat_sprite ? hat_sprite->get_global_position() : figure->get_global_position();
    place_in_current_scene(figure, made.release(), from);
    // Cleared only after the throw, so an early return leaves the figure still wearing its hat.
    wearingHat = false;
    return hat;
}

RigidHat* throw_outfit_hat(engine::Node2D* person, bool& wearingHat) {
    engine::Node* outfit = person->get_node_or_null(engine::NodePath("outfit"));
    const std::string type = outfit && outfit->has_member("equipped_hat") ? outfit->get("equipped_hat").as_string() : "";
    return throw_hat(person, person->get_node_as<engine::Sprite2D>(engine::NodePath(RIG_HAT)), wearingHat, type);
}

}  // namespace game
