/*
 * Chooses the hut's picture and fills it with loot, once. `_ready` settles the picture number and
 * defers both the drawing and the placing; `_place_loot` then rolls the number of pieces, shuffles
 * the markers and puts one box or crate at each of the first few.
 */
#include "game/elements/loot_hut.h"

#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"

namespace game {

namespace {

constexpr const char* BOX_SCENE = "elements/item_box";
constexpr const char* CRATE_SCENE = "elements/weapon_crate";
constexpr const char* PICTURE_PREFIX = "sprites/grounded_hut_";

/// The markers under `possible_loot`, in random order.
std::vector<engine::Node2D*> shuffled_markers(const engine::Node& hut) {
    std::vector<engine::Node2D*> markers;
    if (engine::Node* holder = hut.get_node_or_null("possible_loot"))
        for (engine::Node* child : holder->get_children())
            if (auto* marker = dynamic_cast<engine::Node2D*>(child))
                markers.push_back(marker);
    // A Fisher-Yates shuffle: each pass swaps the last open slot with a random one at or below it.
    // With three markers, slot 2 swaps with one of 0 to 2, then slot 1 with 0 or 1.
    for (size_t i = markers.size(); i > 1; --i)
        std::swap(markers[i - 1], markers[size_t(engine::rng().randi_range(0, int64_t(i) - 1))]);
    return markers;
}

}  // namespace

REGISTER_CLASS(LootHut, "elements/loot_hut")

void LootHut::bind(engine::Binder<LootHut>& b) {
    BIND_SETTING(b, possible_sprites, 5);
    BIND_SETTING(b, selection_type, "random");
    BIND_SETTING(b, selected_sprite, 1);
    BIND_METHOD(b, _show_picture);
    BIND_METHOD(b, _place_loot);
}

int LootHut::pieces_for(int roll) {
    // Rolls of 1 to 35 give nothing, 36 to 98 one piece, and 99 or 100 two: chances of 35, 63 and
    // 2 percent.
    if (roll <= NO_LOOT_UP_TO)
        return 0;
    return roll <= ONE_PIECE_UP_TO ? 1 : 2;
}

void LootHut::_ready() {
    if (selection_type == "random")
        selected_sprite = int(engine::rng().randi_range(1, possible_sprites));
    // "manual" shows the `selected_sprite` set in the scene; a type other than these two leaves
    // the sprite's own texture alone.
    if (selection_type == "random" || selection_type == "manual")
        call_deferred("_show_picture");
    call_deferred("_place_loot");
}

void LootHut::_show_picture() {
    if (auto* sprite = get_node_as<engine::Sprite2D>("sprite"))
        sprite->set_texture(PICTURE_PREFIX + std::to_string(selected_sprite));
}

void LootHut::_place_loot() {
    int pieces = pieces_for(int(engine::rng().randi_range(1, 100)));
    if (pieces == 0)
        return;
    const std::vector<engine::Node2D*> markers = shuffled_markers(*this);
    if (int(markers.size()) < pieces) {
        engine::console::warn(get_name() + ": more loot than markers (" + std::to_string(pieces) + " pieces, " +
                              std::to_string(markers.size()) + " marker); one piece at each marker");
        // The cap keeps the marker index below in range; with no markers it becomes 0 and the loop
        // does not run.
        pieces = int(markers.size());
    }
    for (int i = 0; i < pieces; ++i) {
        const char* scene = engine::rng().randi_range(1, 10) <= BOX_UP_TO ? BOX_SCENE : CRATE_SCENE;
        engine::Node* made = instantiate_if_present(scene);
        auto* piece = dynamic_cast<engine::Node2D*>(made);
        // The cast gives null both when nothing was made and when the root is not a `Node2D`. Such
        // a node has no parent yet to free it, so it is deleted here; its marker stays empty.
        if (!piece) {
            delete made;
            continue;
        }
        // The place is set before `add_child`, so the piece enters the tree already standing at
        // its marker.
        place_in(*piece, *this, markers[size_t(i)]->get_global_position());
        add_child(piece);
    }
}

}  // namespace game
