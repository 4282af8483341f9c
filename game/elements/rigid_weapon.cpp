/*
 * Handles weapons lying in the level. drop_hand_weapon copies a held weapon's data into a new body
 * and adds it to the scene, where _ready loads the collision outline and picture and starts the
 * decay. Takers go through take, which lets only the first one succeed. The data must be set
 * before the body enters the tree, because _ready reads it.
 */
#include "game/elements/rigid_weapon.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/script/audio.h"
#include "game/script/outline.h"

namespace game {

namespace {

constexpr const char* SCENE = "elements/rigid_weapon";
constexpr const char* OUTLINE_PREFIX = "elements/collision_weapon_";
constexpr const char* PICTURE_PREFIX = "sprites/weapon_";
constexpr double OUTLINE_WIDTH = 3.0;

/// Gives `col` the shape and place of `outline`.
void copy_shape(const engine::CollisionShape2D& outline, engine::CollisionShape2D& col) {
    // Values are copied field by field because the outline node is only a source and is deleted
    // right after.
    col.shape = outline.shape;
    col.size = outline.size;
    col.radius = outline.radius;
    col.height = outline.height;
    col.a = outline.a;
    col.b = outline.b;
    col.set_points(outline.get_points());
    col.position = outline.position;
    col.rotation = outline.rotation;
}

}  // namespace

void place_in(engine::Node2D& node, const engine::Node& parent, engine::Vector2 at) {
    const auto* space = dynamic_cast<const engine::Node2D*>(&parent);
    // Works on the local position, so the node need not be in the tree yet. With an unrotated,
    // unscaled parent at (100, 50), a point at (130, 70) becomes (30, 20); a parent without a 2D
    // position takes the point as it is.
    node.position = space ? space->to_local(at) : at;
}

REGISTER_CLASS(RigidWeapon, "elements/rigid_weapon")

void RigidWeapon::bind(engine::Binder<RigidWeapon>& b) {
    BIND_SETTING(b, decaying, true);
    BIND_SETTING(b, decay_time, 20.0);
    BIND_SETTING(b, type, "");
    BIND_SETTING(b, weapon_name, "");
    BIND_SETTING(b, facingRight, true);
    BIND_SETTING(b, chamber_content, 0);
    BIND_SETTING(b, magazine_content, 0);
    BIND_SETTING(b, item_name, "weapon");
    BIND_SETTING(b, held, false);
    BIND_SETTING(b, task_name, "rigid_weapon");
    BIND_METHOD(b, melee);
    BIND_METHOD(b, outline_show);
    BIND_METHOD(b, outline_hide);
    BIND_METHOD(b, do_task);
    BIND_METHOD(b, take);
    BIND_METHOD(b, _on_decay_timeout);
}

void RigidWeapon::_ready() {
    auto* sprite = dynamic_cast<engine::Sprite2D*>(get_node_or_null("sprite"));
    if (!sprite)
        return;
    // The absolute value makes the result negative whatever the sign was before: 2 and -2 both
    // become -2, so a sprite already mirrored is not turned back.
    if (!facingRight)
        sprite->scale.x = -std::abs(sprite->scale.x);
    load_outline();
    load_picture();
    if (decaying)
        start_decay();
}

// Each failure warns and leaves the body with the collision shape it has from its scene.
void RigidWeapon::load_outline() {
    if (type.empty()) {
        engine::console::warn(get_name() + ": 'type' is empty, skipping collision shape load");
        return;
    }
    const std::string path = OUTLINE_PREFIX + type;
    if (!engine::resources::exists(path)) {
        engine::console::warn(get_name() + ": missing collision shape at " + path);
        return;
    }
    auto* col = dynamic_cast<engine::CollisionShape2D*>(get_node_or_null("col"));
    if (!col) {
        engine::console::warn(get_name() + ": $col node not found");
        return;
    }
    engine::Node* made = instantiate_if_present(path);
    if (auto* outline = dynamic_cast<engine::CollisionShape2D*>(made))
        copy_shape(*outline, *col);
    // The instance never joins the tree, so nothing else would free it. It is deleted even when it
    // was no collision shape, and deleting null does nothing.
    delete made;
}

void RigidWeapon::load_picture() {
    if (weapon_name.empty()) {
        engine::console::warn(get_name() + ": 'weapon_name' is empty, skipping texture load");
        return;
    }
    const std::string path = PICTURE_PREFIX + weapon_name;
    // The name is checked before the picture is looked up; if either test fails, the sprite keeps
    // its present texture.
    if (!engine::resources::is_safe_name(path) || !engine::pictures::exists(path)) {
        engine::console::warn(get_name() + ": missing sprite at " + path);
        return;
    }
    if (auto* sprite = dynamic_cast<engine::Sprite2D*>(get_node_or_null("sprite")))
        sprite->texture = path;
}

void RigidWeapon::start_decay() {
    auto* decay = dynamic_cast<engine::Timer*>(get_node_or_null("decay"));
    if (!decay) {
        engine::console::warn(get_name() + ": decaying=true but $decay node not found");
        return;
    }
    decay->start(decay_time);
}

void RigidWeapon::melee() {
    // Negative y is up on screen. Only the picture moves; the body and its collision shape stay
    // where they are.
    if (auto* sprite = dynamic_cast<engine::Node2D*>(get_node_or_null("sprite")))
        sprite->position.y = -BLADE_RAISE;
}

void RigidWeapon::outline_show() { game::outline_show(this, OUTLINE_WIDTH); }

void RigidWeapon::outline_hide() { game::outline_hide(this); }

void RigidWeapon::do_task(engine::Node* doer) {
    if (!doer)
        return;
    // Tested before take, so a doer that cannot carry weapons does not make this one disappear.
    if (!doer->has_method("dynamic_add_weapon")) {
        engine::console::warn(get_name() + ": doer has no dynamic_add_weapon method");
        return;
    }
    // A weapon another taker got first this frame is gone for this one.
    if (!take())
        return;
    // The fields can still be read after take, since queue_free deletes the node later and not
    // during this call.
    doer->call("dynamic_add_weapon", weapon_name, magazine_content, chamber_content);
    // Deferred, so the doer decides its next step after its task has been cleared below.
    if (doer->has_method("change_state"))
        doer->call_deferred("change_state", "decide_context");
    if (doer->has_member("task"))
        doer->set("task", engine::Variant());
}

// The deletion mark doubles as the claim: the first call sets it and returns true, and later ones
// in the same frame find it and return false.
bool RigidWeapon::take() {
    if (is_queued_for_deletion())
        return false;
    queue_free();
    return true;
}

void RigidWeapon::_on_decay_timeout() { queue_free(); }

// Returns nullptr when there is no scene to drop into or the body cannot be made. The held weapon
// is only read; putting it away is left to the caller.
RigidWeapon* drop_hand_weapon(engine::Node* weapon, const engine::Node* dropper) {
    engine::SceneTree* tree = weapon ? weapon->get_tree() : nullptr;
    engine::Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene)
        return nullptr;
    engine::Node* made = instantiate_if_present(SCENE);
    auto* dropped = dynamic_cast<RigidWeapon*>(made);
    if (!dropped) {
        delete made;
        return nullptr;
    }
    // A weapon with a damage member is treated as a blade, and its picture is raised.
    if (weapon->has_member("damage"))
        dropped->melee();
    dropped->type = weapon->get("type").to_string();
    dropped->weapon_name = weapon->get("weapon_name").to_string();
    dropped->chamber_content = int(weapon->get("chamber_content").as_int());
    dropped->magazine_content = int(weapon->get("magazine_content").as_int());
    // Faces right unless the dropper has the member and it is false, so a missing dropper also
    // gives right.
    dropped->facingRight = !dropper || !dropper->has_member("facingRight") || dropper->get("facingRight").booleanize();
    // The body starts at the holder's position, not at the weapon's own offset within it.
    if (const auto* holder = dynamic_cast<const engine::Node2D*>(weapon->get_parent()))
        place_in(*dropped, *scene, holder->get_global_position());
    // Comes last because entering the tree runs _ready, which needs type, weapon_name and
    // facingRight already filled in.
    scene->add_child(dropped);
    return dropped;
}

}  // namespace game
