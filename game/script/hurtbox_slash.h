#pragma once

#include <string>

#include "engine/core/variant.h"
#include "engine/scene/node2d.h"
#include "engine/scene/task.h"

namespace game {

/// A sweeping cut (`script/hurtbox_slash`): three sectors `sector1` to `sector3`, each dealing a
/// fixed 50 to the first shootable body that enters it; the slash ends at its first contact, and
/// after 0.15 s in any case. Scenes that want a cut place or instance it.
class HurtboxSlash : public engine::Node2D {
    GCLASS(HurtboxSlash, engine::Node2D)

public:
    static constexpr double DAMAGE = 50.0;
    static constexpr double LIFETIME = 0.15;  // s

    /// Sector name to whether it still hurts.
    engine::Dictionary sector_hurting;  // all true at start

    void _ready() override;

    /// Hurts the bodies already inside `sector`, in turn: only the first can be struck.
    void check_overlap(const std::string& sector);
    void _on_sector1_body_entered(engine::Node* body) { hurt_by("sector1", body); }
    void _on_sector2_body_entered(engine::Node* body) { hurt_by("sector2", body); }
    void _on_sector3_body_entered(engine::Node* body) { hurt_by("sector3", body); }

    static void bind(engine::Binder<HurtboxSlash>& b);

private:
    void hurt_by(const std::string& sector, engine::Node* body);
    engine::Task expire();
    void remove();
};

}  // namespace game
