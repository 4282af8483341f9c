/*
 * Reacts to the touch of an area or body that meets its conditions: it emits `collided`, plays a
 * sound if one is set and, when told to, frees itself. Both enter handlers lead to `touched`,
 * which asks `passes` first. Apart from this, `_process` can bob the picture by moving the
 * sprite's offset, which leaves the collision shape where it is.
 */
#include "game/elements/collide_remove.h"

#include <cmath>
#include <numbers>

#include "engine/physics/collision_shape_2d.h"
#include "engine/render/sprite_2d.h"
#include "game/script/audio.h"
#include "game/script/service.h"

namespace game {

REGISTER_CLASS(CollideRemove, "elements/collide_remove")

void CollideRemove::bind(engine::Binder<CollideRemove>& b) {
    BIND_SETTING(b, remove_on_collide, true);
    BIND_SETTING(b, sprite_path, "");
    BIND_SETTING(b, sound_path, "");
    BIND_SETTING(b, sprite_scale, 6.0);
    BIND_SETTING(b, collision_scale, 1.0);
    BIND_SETTING(b, group_conditions, engine::Array());
    BIND_SETTING(b, method_conditions, engine::Array());
    BIND_SETTING(b, property_conditions, engine::Array());
    BIND_SETTING(b, floating, false);
    BIND_SETTING(b, float_speed, 0.0);
    BIND_SETTING(b, float_height, 0.0);
    BIND_SETTING(b, float_width, 0.0);
    BIND_SIGNAL(b, collided);
    BIND_METHOD(b, _on_area_shape_entered);
    BIND_METHOD(b, _on_body_shape_entered);
}

void CollideRemove::_ready() {
    // Read once: `_process` notices when `floating` is cleared later, but setting it later needs
    // `set_process(true)` as well.
    set_process(floating);  // only a bobbing picture needs the frames
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite")) {
        if (!sprite_path.empty())
            sprite->set_texture(sprite_path);
        sprite->scale = engine::Vector2(sprite_scale, sprite_scale);
    }
    if (auto* col = get_node_as<engine::CollisionShape2D>("col"))
        col->scale = engine::Vector2(collision_scale, collision_scale);
}

void CollideRemove::_process(double delta) {
    // A bob needs a period: without one the picture stays at rest.
    if (!floating || float_speed <= 0.0)
        return;
    auto* sprite = get_node_as<engine::Sprite2D>("sprite");
    if (!sprite)
        return;
    clock += delta;
    // `float_speed` is a period in seconds: at 2.0 the sine reaches 1 after 0.5 s, is back at 0
    // after 1 s and completes the swing after 2 s. A larger value therefore bobs more slowly.
    const double w = std::sin(clock * 2.0 * std::numbers::pi / float_speed);
    // Both axes share one sine, so the picture swings along a straight line: width 3 and height 4
    // take it from (3, 4) to (-3, -4) and back.
    sprite->offset = engine::Vector2(w * float_width, w * float_height);
}

void CollideRemove::_on_area_shape_entered(int64_t, engine::Node* area, int, int) { touched(area); }
void CollideRemove::_on_body_shape_entered(int64_t, engine::Node* body, int, int) { touched(body); }

// The lists are joined by "and", within and between them. An empty list asks for nothing, so with
// all three empty whatever touches passes.
bool CollideRemove::passes(const engine::Node* toucher) const {
    for (const engine::Variant& group : group_conditions)
        if (!toucher->is_in_group(group.to_string()))
            return false;
    for (const engine::Variant& method : method_conditions)
        if (!toucher->has_method(method.to_string()))
            return false;
    for (const engine::Variant& member : property_conditions)
        if (!toucher->has_member(member.to_string()))
            return false;
    return true;
}

void CollideRemove::touched(engine::Node* toucher) {
    if (removed || !toucher || !passes(toucher))
        return;
    // Emitted before `queue_free`, so listeners are told while the node is still in place. With
    // `remove_on_collide` off, later touches that pass emit it again.
    emit_signal("collided");
    if (!sound_path.empty())
        if (auto* audio = find_service<Audio>(this, "audio"))
            audio->sound(sound_path, get_global_position());
    if (remove_on_collide) {
        // `queue_free` takes effect only later, and a toucher with two shapes can enter twice
        // before that; the flag stops the second signal and sound.
        removed = true;
        queue_free();
    }
}

}  // namespace game
