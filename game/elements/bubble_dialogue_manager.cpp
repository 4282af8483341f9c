/*
 * Settles who speaks and hands the line over: `say` takes a valid speaker as given, and otherwise
 * `pick` walks the group and counts its eligible members. When neither yields a unit, the line is
 * dropped without a message.
 */
#include "game/elements/bubble_dialogue_manager.h"

#include "engine/scene/scene_tree.h"
#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(BubbleDialogueManager, "elements/bubble_dialogue_manager")

void BubbleDialogueManager::bind(engine::Binder<BubbleDialogueManager>& b) {
    BIND_METHOD(b, say, 0.5, 0, "soldier", "ally");
}

void BubbleDialogueManager::say(const engine::Variant& speaker, const std::string& text, double decay, int order,
                                const std::string& group, const std::string& team) {
    // A given speaker speaks whatever its side.
    engine::Node* unit = engine::is_instance_valid(speaker) ? speaker.as<engine::Node>() : nullptr;
    if (!unit)
        unit = pick(order, group, team);
    if (unit)
        call_if_offered(unit, "say", {text, decay});
}

engine::Node* BubbleDialogueManager::pick(int order, const std::string& group, const std::string& team) const {
    if (order < 0 || !get_tree())
        return nullptr;
    int counted = 0;
    for (engine::Node* member : get_tree()->get_nodes_in_group(group)) {
        const bool eligible = member->has_member("team") && member->get("team").as_string() == team &&
                              !member->is_in_group("player") && member->has_member("bubble_countable") &&
                              member->get("bubble_countable").booleanize();
        // The count grows for eligible members alone, so `order` starts at 0 among them: with
        // order 1 and the members player, A, B, the player is passed over, A raises `counted` to 1
        // and B is returned.
        if (eligible && counted++ == order)
            return member;
    }
    return nullptr;
}

}  // namespace game
