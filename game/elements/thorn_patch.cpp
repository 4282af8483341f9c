/*
 * Rebuilds the table of waits on each physics step from the people now inside, and scratches those
 * whose wait has run out.
 */
#include "game/elements/thorn_patch.h"

#include <vector>

#include "engine/core/handle.h"
#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(ThornPatch, "elements/thorn_patch")

void ThornPatch::bind(engine::Binder<ThornPatch>& b) {
    BIND_SETTING(b, scratch_damage, 25.0);
    BIND_SETTING(b, scratch_interval, 0.5);
}

void ThornPatch::_physics_process(double delta) {
    std::unordered_map<uint64_t, double> waiting;
    std::vector<engine::Handle<engine::Node>> due;
    for (const engine::Variant& entry : get_overlapping_bodies()) {
        engine::Node* person = main_body_of(entry.as<engine::Node>());
        const uint64_t id = person ? person->get_instance_id().value : 0;
        // A person touching with several bodies counts once per step.
        if (!person || waiting.count(id))
            continue;
        const auto known = next_scratch.find(id);
        double wait = known == next_scratch.end() ? 0.0 : known->second - delta;
        if (wait <= 0.0) {
            due.emplace_back(person);
            // Adding to the remainder keeps the pace: a wait of -0.01 becomes 0.49, not 0.5.
            wait += scratch_interval;
        }
        waiting[id] = wait;
    }
    next_scratch = std::move(waiting);  // who has left starts afresh when it comes back
    // Damage comes after the loop because it may free people; handles keep a freed one from being
    // reached through a stale pointer.
    for (const engine::Handle<engine::Node>& person : due)
        call_if_offered(person.get(), "damage", {scratch_damage});
}

}  // namespace game
