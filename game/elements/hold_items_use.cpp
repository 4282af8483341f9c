/*
 * Carries out the use of a held item according to its item_name. A bandage acts on the player
 * found above the item in the tree; other kinds are looked up in PLACED, and the scene named there
 * is instantiated into the current scene at the hand. Names found in neither place do nothing
 * here.
 */
#include "game/elements/hold_items_use.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"

namespace game {

namespace {

/// What using a kind puts into the world: the scene, how far above the hand, and whether it is
/// an animal that joins the player's side.
struct Placed {
    const char* item_name;
    const char* scene;
    double rise = 0.0;  // px above the hand
    bool ally = false;
};

// item_name must match the first column exactly, case included. Rows that leave out the last two
// values get no rise and are not allies.
const Placed PLACED[] = {
    {"spikedBarrel", "elements/spikedBarrel"},
    {"wheel", "elements/rigid_wheel"},
    {"sandbag", "elements/sandbag"},
    {"torch", "elements/rigid_torch"},
    {"lamp", "elements/rigid_lamp"},
    {"fuel_coal", "elements/fuel_coal"},
    {"fuel_wood", "elements/fuel_wood"},
    {"aswang_head", "elements/aswang_head"},
    {"barricade_bamboo", "elements/barricade_bamboo"},
    {"cannonBall", "elements/rigid_cannonBall"},
    {"trap_spike", "elements/trap_spike"},
    {"rally_flag", "elements/rally_flag", 100.0},
    {"maya", "elements/maya", 0.0, true},
    {"frog", "elements/frog", 0.0, true},
};

// Walks up from the parent, so the item may hang several nodes below the player; null when no
// ancestor is in the group.
engine::Node* player_holding(engine::Node* item) {
    for (engine::Node* n = item->get_parent(); n; n = n->get_parent())
        if (n->is_in_group("player"))
            return n;
    return nullptr;
}

}  // namespace

REGISTER_CLASS(HoldItemsUse, "elements/hold_items_use")

void HoldItemsUse::bind(engine::Binder<HoldItemsUse>& b) {
    BIND_SETTING(b, item_name, "barricade_bamboo");
    BIND_METHOD(b, use);
}

void HoldItemsUse::use() {
    if (item_name == "bandage") {
        call_if_offered(player_holding(this), "effect_bandage");
        return;
    }
    const auto placed = std::find_if(std::begin(PLACED), std::end(PLACED),
                                     [&](const Placed& p) { return item_name == p.item_name; });
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    if (placed == std::end(PLACED) || !scene)
        return;  // nothing to place; the use still counts
    auto* thing = dynamic_cast<engine::Node2D*>(instantiate_if_present(placed->scene));
    if (!thing)
        return;
    // The team is set before add_child, so the animal is already an ally when it enters the scene.
    // Kinds without a team member are placed unchanged.
    if (placed->ally && thing->has_member("team"))
        thing->set("team", "ally");
    scene->add_child(thing);
    // y grows downward, so the rise is subtracted: a rally_flag used with the hand at y 300 stands
    // at y 200.
    thing->set_global_position(get_global_position() - engine::Vector2(0, placed->rise));
}

}  // namespace game
