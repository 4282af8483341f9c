/*
 * Gives each fragment a random look, throw and spin when it becomes ready, and has it freed after
 * its lifetime. Spawners go through `add_spike_fragment`, which places the fragment before adding
 * it to the parent.
 */
#include "game/elements/spike_fragments.h"

#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "game/script/audio.h"
#include "game/script/spawning.h"

namespace game {

REGISTER_CLASS(SpikeFragment, "elements/spike_fragments")

void SpikeFragment::bind(engine::Binder<SpikeFragment>&) {}

void SpikeFragment::_ready() {
    // One frame of a sheet of 1, 2 or 3 rows: the whole spike, its upper half or upper third.
    if (auto* spike = get_node_as<engine::Sprite2D>("spike")) {
        spike->vframes = int(engine::rng().randi_range(1, 3));
        spike->frame = 0;
    }
    // Negative y points up, so a fragment always starts upward, at 300 to 500 units per second,
    // with up to 200 to either side.
    set_linear_velocity({double(engine::rng().randi_range(-200, 200)), double(engine::rng().randi_range(-500, -300))});
    set_angular_velocity(double(engine::rng().randi_range(0, 20)));
    free_after(this, LIFETIME);
}

SpikeFragment* add_spike_fragment(engine::Node* parent, engine::Vector2 at) {
    engine::Node* made = parent ? instantiate_if_present("elements/spike_fragments") : nullptr;
    auto* fragment = dynamic_cast<SpikeFragment*>(made);
    if (!fragment) {
        // An instance of another type has no parent to free it, so it is deleted here.
        delete made;
        return nullptr;
    }
    place_under(fragment, parent, at, 0.0);
    parent->add_child(fragment);
    return fragment;
}

}  // namespace game
