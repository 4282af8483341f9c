/*
 * Finds the material row for a struck node by its groups, and throws up dust in a colour the
 * caller passes. The two functions share no state: a caller takes the colour text from the row and
 * hands it on. Dust is checked against the settings at once but built later, from a queued call.
 */
#include "game/script/impact.h"

#include <algorithm>
#include <iterator>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/message_queue.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/g.h"

namespace game {

namespace {

constexpr const char* DUST_SCENE = "elements/dust";
constexpr double DUST_TURN = engine::PI * 1.5;  // dust leaves at right angles to the path

// In order of precedence: an object of several materials takes the first.
constexpr Material MATERIALS[] = {
    {"material_dirt", "#9e7255", "elements/sound_bullet_hit_dirt", ImpactEffect::STOP},
    {"material_wood", "#9e7255", "elements/sound_bullet_hit_wood", ImpactEffect::PENETRATE},
    {"material_metal", "#ffbf00dc", "elements/sound_bullet_hit_metal", ImpactEffect::STOP},
    {"material_water", "#00b7ffdc", "elements/sound_bullet_hit_water", ImpactEffect::PASS},
    {"material_rock", "#b1b1b1dc", "elements/sound_hit_rock", ImpactEffect::STOP},
};

}  // namespace

const Material* material_of(const engine::Node* struck) {
    // A node in both material_wood and material_metal gets the wood row, so its effect is
    // PENETRATE although metal alone would give STOP. The result points into the static table:
    // callers must not free it.
    const auto found = std::find_if(std::begin(MATERIALS), std::end(MATERIALS),
                                    [struck](const Material& m) { return struck->is_in_group(m.group); });
    return found == std::end(MATERIALS) ? nullptr : found;
}

void add_impact_dust(engine::Node* from, engine::Vector2 where, double heading, const std::string& colour,
                     bool skip_on_phones) {
    const G* g = G::of(from);
    if (!g || !g->particles || (skip_on_phones && g->is_mobile))
        return;
    // A heading of 0 gives 1.5 pi, which points straight up where y grows downwards.
    const double turn = heading + DUST_TURN;
    // The captures are copies because `colour` may refer to a string that is gone when the queue
    // runs. The current scene is looked up only then, so the dust joins whichever scene is current
    // at that moment.
    engine::MessageQueue::get().push(engine::Callable(from, [from, where, turn, colour](const engine::Array&) {
        engine::Node* current = from->get_tree() ? from->get_tree()->get_current_scene() : nullptr;
        engine::Node* dust = current ? instantiate_if_present(DUST_SCENE) : nullptr;
        if (!dust)
            return;
        if (dust->has_member("color"))
            dust->set("color", engine::Color::html(colour));
        // Global placement needs the parent's transform, so the dust enters the tree first;
        // emission is switched on last, once it is in place.
        current->add_child(dust);
        if (auto* placed = dynamic_cast<engine::Node2D*>(dust)) {
            placed->set_global_position(where);
            placed->set_global_rotation(turn);
        }
        if (dust->has_member("emitting"))
            dust->set("emitting", true);
    }));
}

}  // namespace game
