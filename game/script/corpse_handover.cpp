/*
 * Copies a dying figure's looks, wounds and state onto its corpse by property name, then lays that
 * corpse in the current scene. CorpseHandover carries the values, corpse_handover writes them, and
 * add_corpse comes last, because it refuses a corpse that already has a parent.
 */
#include "game/script/corpse_handover.h"

#include "game/components/outfit.h"

#include "game/script/place_in_scene.h"

namespace game {

void CorpseHandover::dress_as(const Outfit* outfit) {
    if (!outfit)
        return;
    equipped_hair = outfit->equipped_hair;
    equipped_top = outfit->equipped_top;
    equipped_bottom = outfit->equipped_bottom;
    equipped_foot = outfit->equipped_foot;
    skin_shade = outfit->skin_shade;
}

void corpse_handover(engine::Node* corpse, const CorpseHandover& from) {
    if (!corpse)
        return;
    corpse->set("pose", from.pose);
    corpse->set("equipped_hair", from.equipped_hair);
    corpse->set("equipped_top", from.equipped_top);
    corpse->set("equipped_bottom", from.equipped_bottom);
    corpse->set("equipped_foot", from.equipped_foot);
    corpse->set("skin_shade", from.skin_shade);
    // Index i means the same part in both arrays: wounds[2] stands for "leg_left" and sets
    // `hit_leg_left`.
    for (size_t i = 0; i < BODY_PARTS.size(); ++i)
        if (from.wounds[i])
            mark_corpse_wound(corpse, BODY_PARTS[i]);
    if (from.pulverized)
        corpse->set("pulverized", true);
    if (from.infected_already)
        corpse->set("infected_already", true);
    if (from.canDecay)
        corpse->set("canDecay", *from.canDecay);
}

void mark_corpse_wound(engine::Node* corpse, const std::string& part) {
    if (corpse)
        corpse->set("hit_" + part, true);
}

bool add_corpse(const engine::Node* dying, engine::Node* corpse, engine::Vector2 at, bool facing_left,
                std::optional<bool> bite) {
    // A parent means the corpse was placed before, so a repeated call changes nothing.
    if (!corpse || corpse->get_parent())
        return false;
    // Asked now, these run after the corpse is in: it only mirrors itself once it has started.
    corpse->call_deferred("isAlly");
    if (facing_left)
        corpse->call_deferred("faceLeft");
    // A `bite` of false is written as well; only an unset one leaves the corpse's own flag.
    if (bite)
        corpse->set("infected", *bite);
    return place_in_current_scene(dying, corpse, at);
}

}  // namespace game
