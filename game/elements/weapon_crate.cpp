/*
 * Opening runs in two stages: interacted() closes the crate to further use and queues one deferred
 * throw_weapon() per weapon, and each of those calls builds, places and launches a single
 * RigidWeapon in the current scene. The throws share weapon_name, which _ready() settles
 * beforehand, so one crate yields copies of the same weapon and not a mix.
 */
#include "game/elements/weapon_crate.h"

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/rigid_weapon.h"
#include "game/script/audio.h"
#include "game/script/service.h"
#include "game/ui/interact.h"

namespace game {

namespace {

constexpr const char* OPEN_SOUND = "elements/sound_weaponCrateOpen";
constexpr const char* THROWN_TYPE = "long";

}  // namespace

REGISTER_CLASS(WeaponCrate, "elements/weapon_crate")

engine::Array WeaponCrate::default_weapons() {
    engine::Array list;
    // The counts add up to 22 entries, so "boxG" comes up 3 times in 22 and "trenchie" once;
    // changing one count shifts the odds of every weapon.
    const std::pair<const char*, int> weights[] = {{"zz", 4},      {"boxG", 3},     {"rollingBlock", 4},
                                                   {"levy", 3},    {"trapdoor", 3}, {"revolver", 2},
                                                   {"enslaver", 2}, {"trenchie", 1}};
    for (const auto& [id, times] : weights)
        for (int i = 0; i < times; ++i)
            list.push_back(id);
    return list;
}

void WeaponCrate::bind(engine::Binder<WeaponCrate>& b) {
    BIND_SETTING(b, weapon_name, "");
    BIND_SETTING(b, quantity, 1);
    BIND_SETTING(b, possible_weapons, default_weapons());
    BIND_SIGNAL(b, opened);
    BIND_METHOD(b, show_interact_ui);
    BIND_METHOD(b, hide_interact_ui);
    BIND_METHOD(b, interacted);
    BIND_METHOD(b, throw_weapon);
}

void WeaponCrate::_ready() {
    // A name given by the scene wins over the draw; with an empty draw list the name stays empty.
    if (weapon_name.empty() && !possible_weapons.empty())
        weapon_name = engine::rng().pick(possible_weapons).to_string();
}

void WeaponCrate::show_interact_ui() { show_interact_prompt(this, true); }
void WeaponCrate::hide_interact_ui() { show_interact_prompt(this, false); }

void WeaponCrate::interacted() {
    if (!is_in_group("interactable"))
        return;  // used up
    emit_signal("opened");
    // Leaving the group is what makes the crate single-use, since the guard above turns later
    // calls away.
    remove_from_group("interactable");
    for (int i = 0; i < quantity; ++i)
        call_deferred("throw_weapon");
    hide_interact_ui();
}

void WeaponCrate::throw_weapon() {
    engine::Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    engine::Node* made = scene ? instantiate_if_present("elements/rigid_weapon") : nullptr;
    auto* thrown = dynamic_cast<RigidWeapon*>(made);
    if (!thrown) {
        // Covers a null, where delete does nothing, and a node of another kind, which has no
        // parent yet to free it.
        delete made;
        return;
    }
    // Everything is set before add_child(), so the weapon enters the tree complete.
    thrown->type = THROWN_TYPE;
    thrown->weapon_name = weapon_name;
    const engine::Vector2 at = get_global_position() - engine::Vector2(0, THROW_RISE);
    place_in(*thrown, *scene, at);
    thrown->set_linear_velocity(engine::Vector2(0, -THROW_SPEED));
    scene->add_child(thrown);
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(OPEN_SOUND, get_global_position());
}

}  // namespace game
