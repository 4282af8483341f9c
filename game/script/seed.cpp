/*
 * Carries a seed from the hand to the ground, where it becomes either a crop or a world item
 * again. Being held makes it valid, and use lets it drop and starts the decay timer. If a valid
 * seed meets soil first, it plants; if the timer ends first, the item comes back with a message.
 * Both ways end by freeing the seed.
 */
#include "game/script/seed.h"

#include "engine/render/sprite_2d.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/script/audio.h"
#include "game/script/g.h"

namespace game {

namespace {
constexpr const char* SEED_PREFIX = "seed_";
constexpr const char* WORLD_ITEM = "elements/item";
}  // namespace

REGISTER_CLASS(Seed, "script/seed")

void Seed::bind(engine::Binder<Seed>& b) {
    BIND_SETTING(b, valid, false);
    BIND_METHOD(b, use);
    BIND_METHOD(b, _on_area_body_entered);
    BIND_METHOD(b, _on_decay_timeout);
    BIND_METHOD(b, _plant);
}

void Seed::_ready() {
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->set_texture("sprites/item_art_" + item_name);
}

void Seed::_process(double) {
    // Validity outlasts the hold: use clears `held` but leaves `valid` set, so the dropped seed
    // can still plant.
    if (held && !valid)
        valid = true;
}

void Seed::use() {
    if (auto* decay = get_node_as<engine::Timer>("decay"))
        decay->start();
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    // The seed leaves its holder for the scene, so that it no longer moves with the holder or gets
    // freed along with it.
    if (scene && get_parent() != scene)
        reparent(scene, true);
    held = false;
    set_freeze(false);
    // A sleeping body is not simulated, so sleep is ruled out and ended before the drop speed is
    // set.
    can_sleep = false;
    set_sleeping(false);
    set_linear_velocity(engine::Vector2(0, DROP_SPEED));
}

void Seed::_on_area_body_entered(engine::Node* body) {
    // A kind without a crop never plants: its decay turns it back into a seed item.
    if (!valid || !body || !body->is_in_group("soil") || !engine::resources::exists(crop_scene()))
        return;
    // Cleared before the deferred call, so a second soil body reported in the meantime does not
    // plant another crop.
    valid = false;
    // Deferred because this runs inside a physics signal, where adding and freeing bodies is best
    // put off.
    call_deferred("_plant");
}

void Seed::_plant() {
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    auto* crop = dynamic_cast<engine::Node2D*>(instantiate_if_present(crop_scene()));
    if (scene && crop) {
        crop->set("crop_name", item_name.substr(std::string(SEED_PREFIX).size()));
        // The position is set before add_child, so the crop is in place when its _ready runs.
        crop->position = get_global_position() + engine::Vector2(0, CROP_DEPTH);
        scene->add_child(crop);
    } else {
        // Reached with a crop but no scene to own it, or with no crop at all, where deleting null
        // does nothing.
        delete crop;
    }
    queue_free();
}

void Seed::_on_decay_timeout() {
    if (is_queued_for_deletion())
        return;  // it has planted
    if (G* g = G::of(this))
        g->message("Plant on fertile soil only.");
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    if (auto* item = dynamic_cast<engine::Node2D*>(instantiate_if_present(WORLD_ITEM)); item && scene) {
        item->set("item_name", item_name);
        item->set("quantity", 1);
        item->position = get_global_position();
        scene->add_child(item);
    }
    queue_free();
}

std::string Seed::crop_scene() const {
    // "seed_corn" becomes "elements/crop_corn"; a name without the prefix is used whole, so "corn"
    // leads to the same scene.
    const size_t prefix = std::string(SEED_PREFIX).size();
    return "elements/crop_" + (item_name.rfind(SEED_PREFIX, 0) == 0 ? item_name.substr(prefix) : item_name);
}

}  // namespace game
