#include "game/script/corpse_handover.h"

namespace game {

void corpse_handover(engine::Node* corpse, const CorpseHandover& from) {
    if (!corpse)
        return;
    corpse->set("pose", from.pose);
    corpse->set("equipped_hair", from.equipped_hair);
    corpse->set("equipped_top", from.equipped_top);
    corpse->set("equipped_bottom", from.equipped_bottom);
    corpse->set("equipped_foot", from.equipped_foot);
    corpse->set("skin_shade", from.skin_shade);
    for (size_t i = 0; i < BODY_PARTS.size(); ++i)
        if (from.wounds[i])
            mark_corpse_wound(corpse, BODY_PARTS[i]);
    if (from.pulverized)
        corpse->set("pulverized", true);
}

void mark_corpse_wound(engine::Node* corpse, const std::string& part) {
    if (corpse)
        corpse->set("hit_" + part, true);
}

}  // namespace game
