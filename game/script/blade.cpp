/*
 * Runs a blade from swing to strike. On entering the tree it finds its wielder, starts tracking
 * what stands in hurt_sector and takes on the wielder's team. use() only starts the animation, the
 * slash and the sound; the strike is a separate call to hurt(), which reads the tracked overlaps
 * at that moment. The child nodes are looked up by name on each use, and a missing one just drops
 * its part of the swing.
 */
#include "game/script/blade.h"

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/rng.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/animation_player.h"
#include "game/script/damageable.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr std::string_view AREA_PREFIX = "area_";
constexpr int FIXED_COUNT = 1;  // a blade's chamber and magazine, as wielders and droppers read them

}  // namespace

REGISTER_CLASS(Blade, "script/weapon_melee")

void Blade::bind(engine::Binder<Blade>& b) {
    BIND_SETTING(b, attack_rate, 0.1);
    BIND_SETTING(b, category, "melee");
    BIND_SETTING(b, fire_mode, "semi");
    BIND_SETTING(b, type, "");
    BIND_SETTING(b, weapon_name, "");
    BIND_SETTING(b, damage, 1.0);
    BIND_SETTING(b, random_pitch, true);
    BIND_SETTING(b, min_pitch, 0.7);
    BIND_SETTING(b, max_pitch, 1.3);
    BIND_SETTING(b, input, true);
    BIND_SETTING(b, equippedByPlayer, true);
    BIND_SETTING(b, wielder, engine::Variant());
    // Wielders write the counts of whatever they pick up; a blade's stay as they are.
    const auto fixed = [](const Blade*) { return FIXED_COUNT; };
    const auto ignored = [](Blade*, int) {};
    b.property("chamber_content", fixed, ignored, FIXED_COUNT);
    b.property("magazine_content", fixed, ignored, FIXED_COUNT);
    BIND_METHOD(b, use);
    BIND_METHOD(b, hurt);
    BIND_METHOD(b, update_team);
    BIND_METHOD(b, update_ammo_ui);
    BIND_METHOD(b, input_true);
    BIND_METHOD(b, input_false);
}

void Blade::_ready() {
    // The nearest ancestor in the group wins. With none, wielder keeps whatever it held before.
    for (engine::Node* n = get_parent(); n; n = n->get_parent())
        if (n->is_in_group("soldier")) {
            wielder = n;
            break;
        }
    in_reach.follow(dynamic_cast<engine::Area2D*>(get_node_or_null("hurt_sector")), this, true);
    // Must follow the search above, since the team is read from the wielder.
    update_team();
}

void Blade::use() {
    // A swing under way is never restarted. The animation is the only brake: without an anim node,
    // swinging() is always false and every call passes while input is on.
    if (!input || swinging())
        return;
    if (auto* anim = dynamic_cast<engine::AnimationPlayer*>(get_node_or_null("anim")))
        anim->play("use");
    if (engine::Node* slash = get_node_or_null("sprite/slash"); slash && slash->has_method("play"))
        slash->call("play", "slash");
    play_swing_sound();
}

void Blade::hurt() {
    const std::vector<engine::Node*> reached = in_reach.current();
    if (reached.empty())
        return;
    engine::Node* area = reached.front();
    std::string part = area->get_name();
    // The area's name picks the method called: "area_head" becomes "head" and ends as hit_head. A
    // name without the prefix is used whole.
    if (part.starts_with(AREA_PREFIX))
        part.erase(0, AREA_PREFIX.size());
    // A draw of 0.6 is below 0.75 and turns the head into the body; 0.8 leaves it a head strike.
    if (part == "head" && engine::rng().randf() < HEAD_TO_BODY_CHANCE)
        part = "body";
    call_if_offered(main_body_of(area->get_parent()), "hit_" + part);
}

void Blade::update_team() {
    engine::Node* w = wielder.get();
    auto* sector = dynamic_cast<engine::CollisionObject2D*>(get_node_or_null("hurt_sector"));
    // Without a wielder, a sector or a team member on the wielder, the sector's layers stay as
    // they are.
    if (w && sector && w->has_member("team"))
        teams::apply_team(*sector, teams::Role::MELEE, w->get("team").to_string());
}

bool Blade::swinging() const {
    const auto* anim = dynamic_cast<const engine::AnimationPlayer*>(get_node_or_null("anim"));
    return anim && anim->get_current_animation() == "use";
}

void Blade::play_swing_sound() {
    auto* sound = dynamic_cast<engine::AudioStreamPlayer2D*>(get_node_or_null("sound"));
    if (!sound)
        return;
    // Rounded to thousandths, so a draw of 0.98765 plays at 0.988. With random_pitch off, the
    // node's own pitch stays.
    if (random_pitch)
        sound->pitch_scale = std::round(engine::rng().randf_range(min_pitch, max_pitch) * 1000.0) / 1000.0;
    sound->play(0.0);
}

}  // namespace game
