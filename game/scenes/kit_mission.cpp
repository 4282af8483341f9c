/*
 * Finds the start kit by scene name in a fixed table and hands it to the mission frame after the
 * frame has been started.
 */
#include "game/scenes/kit_mission.h"

#include <map>

namespace game {

namespace {

using Gold = StartKit::Gold;

const std::map<std::string, StartKit>& start_kits() {
    // Keys are scene base names; a mission without an entry gets the empty kit.
    static const std::map<std::string, StartKit> kits = {
        {"el_deposito", {Gold::SET, 24, {{"ammo_light", 24}}, ""}},
        {"not_our_fight", {Gold::SET, 24, {{"ammo_light", 24}, {"ammo_heavy", 24}}, ""}},
        {"old_the_old_man", {Gold::KEEP, 0, {{"seed_rice", 80}}, ""}},
    };
    return kits;
}

}  // namespace

void KitMission::bind(engine::Binder<KitMission>& b) {
    BIND_METHOD(b, endgame);
    BIND_METHOD(b, _on_way_out_touchdown);
}

void KitMission::_ready() {
    frame.start();
    frame.give_start_kit(kit_of(frame.scene()));
}

void KitMission::endgame() { frame.endgame(); }

void KitMission::_on_way_out_touchdown() { endgame(); }

const StartKit& KitMission::kit_of(const std::string& scene) {
    // Static because the method returns a reference, which must outlive the call.
    static const StartKit empty;
    const auto kit = start_kits().find(scene);
    return kit == start_kits().end() ? empty : kit->second;
}

}  // namespace game
