/*
 * Answers a soldier's fall with damage, blood on random spikes and a sound, in that order. It
 * keeps no record of who fell in, so each entry counts anew, and a spike once bloodied keeps that
 * picture.
 */
#include "game/elements/spikes.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"

namespace game {

REGISTER_CLASS(Spikes, "elements/spikes")

void Spikes::bind(engine::Binder<Spikes>& b) { BIND_METHOD(b, _on_hurtbox_body_entered); }

void Spikes::_on_hurtbox_body_entered(engine::Node* body) {
    if (!body || !body->is_in_group("soldier") || !body->has_method("damage_by_artillery"))
        return;
    body->call("damage_by_artillery", DAMAGE);
    bloody_spikes();
    play_sound(this, "elements/sound_bladeOnFlesh", get_global_position());
}

// Six spikes drawn at random; some may have been bloodied already.
void Spikes::bloody_spikes() {
    std::array<int, SPIKES> order;
    std::iota(order.begin(), order.end(), 1);
    // Shuffles the numbers 1 to 14 by swapping each place, from the last down, with a random one
    // at or before it. The first six are then distinct, so one fall never draws the same spike
    // twice.
    for (int i = SPIKES - 1; i > 0; --i)
        std::swap(order[size_t(i)], order[size_t(engine::rng().randi_range(0, i))]);
    for (int i = 0; i < BLOODIED; ++i)
        if (auto* spike = get_node_as<engine::Sprite2D>("clip/spike" + std::to_string(order[size_t(i)])))
            spike->texture = BLOODY_PICTURE;
}

}  // namespace game
