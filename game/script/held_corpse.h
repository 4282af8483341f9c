#pragma once

#include "engine/core/handle.h"
#include "engine/scene/node.h"

namespace game {

/// The corpse a living person holds until its death lays it into the level: one never laid
/// (the person left without dying, or its scene went first) goes with the holder.
class HeldCorpse {
public:
    HeldCorpse() = default;
    HeldCorpse(const HeldCorpse&) = delete;
    HeldCorpse& operator=(const HeldCorpse&) = delete;
    ~HeldCorpse() { release(); }

    engine::Node* get() const { return corpse.get(); }
    explicit operator bool() const { return corpse.is_valid(); }
    /// Holds `made` in place of the corpse held so far.
    void hold(engine::Node* made);
    /// Frees the corpse unless it lies in a scene, which owns it then.
    void release();

private:
    engine::Handle<engine::Node> corpse;
};

}  // namespace game
