#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace game {

/// The speaker picker: makes a given unit speak in its bubble or, when none is given, the
/// `order`-th eligible unit of a group and team. Missions call it from their animation tracks.
class BubbleDialogueManager : public engine::Node {
    GCLASS(BubbleDialogueManager, engine::Node)

public:
    void say(const engine::Variant& speaker, const std::string& text, double decay, int order,
             const std::string& group, const std::string& team);
    /// The unit that speaks when no speaker is given: the `order`-th member of `group`, in group
    /// order, whose `team` is `team`, that is not the player and whose `bubble_countable` is set.
    engine::Node* pick(int order, const std::string& group, const std::string& team) const;

    static void bind(engine::Binder<BubbleDialogueManager>& b);
};

}  // namespace game
