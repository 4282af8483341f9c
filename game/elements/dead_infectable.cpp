/*
 * Dresses a ragdoll in a dead person's clothes and skin, lets it fall, and then answers calls made
 * by name. Two paths lead on from there: enough dead neighbours start the decay timer, whose
 * handler plays the decay, or an infected corpse goes through turn, which freezes the parts and
 * plays the rising animation, and replace, which swaps in the monster. The parts are looked up
 * afresh at each use, so one that is gone is simply skipped. The torso's angle picks both the
 * animation and the monster's first state.
 */
#include "game/elements/dead_infectable.h"

#include <array>
#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "game/script/audio.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/place_in_scene.h"
#include "game/script/service.h"
#include "game/script/teams.h"

namespace game {

using engine::Sprite2D;

namespace {

constexpr const char* SPRITES = "sprites/";
// Understood for the shoes and the hair only; for the top and the bottom it would be read as part
// of a picture name.
constexpr const char* NOTHING_WORN = "none";
constexpr const char* BLOOD_SCENE = "elements/blood";
constexpr const char* TRANSFORM_SOUND = "elements/sound_aswang_transform";
constexpr double FIRST_CHECK = 0.5;  // s after the start
constexpr int EARLY_DECAY_MIN = 5, EARLY_DECAY_MAX = 12;
constexpr int CROWDED_DECAY_MIN = 5, CROWDED_DECAY_MAX = 15;
constexpr int BLOOD_LOOKS = 5;

// The parts in the order of the rising animations' tracks (position, then rotation, of each).
constexpr std::array<const char*, 6> RISE_ORDER = {"head", "leg_left", "leg_right", "shin_left", "shin_right", "body"};

// Every picture tinted by the skin shade, and turned by the skin animations.
constexpr std::array<const char*, 9> SKIN = {
    "head/head",           "head/shot_head", "body/part_top", "leg_left/part_leg_left", "leg_right/part_leg_right",
    "shin_left/sprites/part_shin_left", "shin_right/sprites/part_shin_right", "shin_left/sprites/foot_left",
    "shin_right/sprites/foot_right"};

struct Bloody {
    const char* sprite;
    const char* picture;  // followed by the look's number
};
// Legs and shins share one set of pictures, so these six sprites draw on three sets.
constexpr std::array<Bloody, 6> BLOODY = {{{"head/bloody", "head_bloody_"},
                                           {"body/bloody", "body_bloody_"},
                                           {"shin_left/sprites/bloody", "leg_bloody_"},
                                           {"shin_right/sprites/bloody", "leg_bloody_"},
                                           {"leg_left/bloody", "leg_bloody_"},
                                           {"leg_right/bloody", "leg_bloody_"}}};

// Drawn facing the other way when the corpse faces left.
constexpr std::array<const char*, 4> MIRRORED = {"head/hair", "head/head", "body/body", "head/shot_head"};

constexpr double degrees(double radians) { return radians * 180.0 / M_PI; }

}  // namespace

REGISTER_CLASS(DeadInfectable, "elements/dead_infectable")

void DeadInfectable::bind(engine::Binder<DeadInfectable>& b) {
    // Each default here repeats the initial value in the class, so the two have to be changed
    // together.
    BIND_SETTING(b, pose, "stand");
    BIND_SETTING(b, equipped_hair, "flat");
    BIND_SETTING(b, equipped_top, "kestoval");
    BIND_SETTING(b, equipped_bottom, "kestoval");
    BIND_SETTING(b, equipped_foot, "boots");
    BIND_SETTING(b, skin_shade, 0.85);
    BIND_SETTING(b, hit_head, false);
    BIND_SETTING(b, hit_body, false);
    BIND_SETTING(b, hit_leg_left, false);
    BIND_SETTING(b, hit_leg_right, false);
    BIND_SETTING(b, hit_shin_left, false);
    BIND_SETTING(b, hit_shin_right, false);
    BIND_SETTING(b, pulverized, false);
    BIND_SETTING(b, infected, false);
    BIND_SETTING(b, infected_already, false);
    BIND_SETTING(b, canDecay, true);
    BIND_SETTING(b, anim_speed_min, 0.8);
    BIND_SETTING(b, anim_speed_max, 1.2);
    BIND_SETTING(b, infected_scene, "elements/aswang");
    BIND_SETTING(b, neighbors, 0);
    BIND_METHOD(b, isAlly);
    BIND_METHOD(b, isEnemy);
    BIND_METHOD(b, faceLeft);
    BIND_METHOD(b, shot_head);
    BIND_METHOD(b, shot_body);
    BIND_METHOD(b, shot_leg_left);
    BIND_METHOD(b, shot_leg_right);
    BIND_METHOD(b, shot_shin_left);
    BIND_METHOD(b, shot_shin_right);
    BIND_METHOD(b, pulverize);
    BIND_METHOD(b, add_blood);
    BIND_METHOD(b, turn);
    BIND_METHOD(b, replace);
    // These three are private but bound, because call_deferred finds them by name.
    BIND_METHOD(b, show_skin_and_wounds);
    BIND_METHOD(b, draw_blood);
    BIND_METHOD(b, make_monster);
    BIND_METHOD(b, _on_decay_timeout);
    BIND_METHOD(b, _on_nearby_dead_body_entered);
}

// ---- Start ----------------------------------------------------------------------------------

void DeadInfectable::_ready() {
    engine::AnimationPlayer* skin = player("skin");
    // Each corpse gets its own speed, so skins that start to change together drift apart instead
    // of changing in step.
    if (skin)
        skin->speed_scale = engine::rng().randf_range(anim_speed_min, anim_speed_max);
    if (!infected_already) {
        if (auto* cry = get_node_as<engine::AudioStreamPlayer2D>("audio_human"))
            cry->play(0.0);
    } else {
        if (skin)
            skin->play("turned");
        call_deferred("draw_blood");
    }
    // Comes after the branch above, so with both flags set "turn" takes over from "turned".
    if (infected && skin)
        skin->play("turn");
    call_deferred("show_skin_and_wounds");
    if (engine::AnimationPlayer* anim = player("anim")) {
        // The pose is taken at once and let go: the ragdoll falls from it from the first step on.
        anim->play(pose);
        anim->seek(0.0, true);
        anim->stop(true);
    }
    put_on_clothes();
    if (infected)
        add_to_group("infected");
    check_decay_later();
    // faceLeft does nothing until this is set.
    started = true;
}

// The part's name and the worn item together make the picture: on the left side, "kestoval" puts
// "sprites/part_leg_kestoval" on "leg_left/leg_left" and "sprites/part_shin_kestoval" on the left
// shin. Both sides wear the same pictures.
void DeadInfectable::put_on_clothes() {
    put_on("body/body", SPRITES + std::string("part_top_") + equipped_top);
    for (const char* side : {"left", "right"}) {
        const std::string s = side;
        put_on("leg_" + s + "/leg_" + s, SPRITES + std::string("part_leg_") + equipped_bottom);
        put_on("shin_" + s + "/sprites/shin_" + s, SPRITES + std::string("part_shin_") + equipped_bottom);
        put_on("shin_" + s + "/sprites/boot_" + s,
               equipped_foot == NOTHING_WORN ? "" : SPRITES + std::string("part_foot_") + equipped_foot);
    }
    put_on("head/hair", equipped_hair == NOTHING_WORN ? "" : SPRITES + std::string("part_hair_") + equipped_hair);
}

void DeadInfectable::put_on(const std::string& sprite, const std::string& picture) {
    auto* s = get_node_as<Sprite2D>(sprite);
    if (!s)
        return;
    // An empty name undresses the sprite without a warning. A name without a picture warns and
    // also clears the sprite, so the picture set in the scene does not show in its place.
    if (!picture.empty() && !engine::pictures::exists(picture)) {
        engine::console::warn("Missing resource: " + engine::resources::path_of(picture, ".png"));
        s->texture.clear();
        return;
    }
    s->texture = picture;
}

// The skin shade is the corpse's own tint; the skin animations turn it on top (self_modulate).
// A wound or a shell marks nothing more on a corpse than the person already showed.
void DeadInfectable::show_skin_and_wounds() {
    const engine::Color shade(skin_shade, skin_shade, skin_shade, 1.0);
    for (const char* path : SKIN)
        if (auto* s = get_node_as<Sprite2D>(path))
            s->modulate = shade;
}

void DeadInfectable::draw_blood() {
    auto& rng = engine::rng();
    for (const Bloody& b : BLOODY) {
        // A draw of 0 leaves the sprite as the scene has it; a draw of 3 gives the head
        // "sprites/head_bloody_3". Each sprite draws for itself, so the two legs can differ.
        const int64_t look = rng.randi_range(0, BLOOD_LOOKS);
        if (auto* s = get_node_as<Sprite2D>(b.sprite); s && look > 0)
            s->texture = SPRITES + std::string(b.picture) + std::to_string(look);
    }
}

// ---- What the dying person asks once the corpse lies in the level ----------------------------

void DeadInfectable::isAlly() {
    // Only this one layer is switched on; the layers a part already has stay as they are. The same
    // holds for isEnemy.
    for (const char* name : RISE_ORDER)
        if (engine::RigidBody2D* p = part(name))
            p->set_collision_layer_value(teams::LAYER_CORPSE_PARTS, true);
}

void DeadInfectable::isEnemy() {
    for (const char* name : RISE_ORDER)
        if (engine::RigidBody2D* p = part(name))
            p->set_collision_layer_value(teams::LAYER_SHOT_ONLY, true);
}

void DeadInfectable::faceLeft() {
    if (!started)
        return;
    // Call this once per corpse: the pictures toggle their flip, while the shin scale below is set
    // to -1 outright.
    for (const char* path : MIRRORED)
        if (auto* s = get_node_as<Sprite2D>(path))
            s->flip_h = !s->flip_h;
    for (const char* path : {"shin_left/sprites", "shin_right/sprites"})
        if (auto* shins = get_node_as<engine::Node2D>(path))
            shins->scale.x = -1.0;
}

void DeadInfectable::add_blood(engine::Vector2 position) {
    const G* g = G::of(this);
    if (!g || !g->gore)
        return;
    engine::Node* blood = instantiate_if_present(BLOOD_SCENE);
    // The blood starts only after it has its place in the scene, and `blood` is not touched when
    // placing it failed.
    if (place_in_current_scene(this, blood, position) && blood->has_member("emitting"))
        blood->set("emitting", true);
}

// ---- Decay ----------------------------------------------------------------------------------

// A corpse built from its scene always has its torso, so only the crowd of the dead starts its
// decay; one without a torso goes on its own.
engine::Task DeadInfectable::check_decay_later() {
    co_await engine::wait(this, FIRST_CHECK, false);
    if (!get_node_or_null("body"))
        start_decay(EARLY_DECAY_MIN, EARLY_DECAY_MAX);
}

void DeadInfectable::start_decay(int min_seconds, int max_seconds) {
    if (auto* timer = get_node_as<engine::Timer>("decay"))
        timer->start(double(engine::rng().randi_range(min_seconds, max_seconds)));
}

void DeadInfectable::_on_decay_timeout() {
    // Tested when the time is up, so clearing canDecay still stops a decay whose timer is already
    // running.
    if (!canDecay)
        return;
    if (engine::AnimationPlayer* anim = player("anim"))
        anim->play("decay");
}

void DeadInfectable::_on_nearby_dead_body_entered(engine::Node* body) {
    // The corpse's own parts can enter its area too; main_body_of leads them back to this corpse,
    // and they are not counted. An infected corpse counts nobody, so the crowd does not start its
    // decay.
    if (!body || !canDecay || infected || !body->is_in_group("dead") || main_body_of(body) == this)
        return;
    neighbors += 1;
    // Equality makes the timer start once, at the third entry; a fourth raises the count to 4 and
    // does not draw a new delay. Entries are counted, and nothing here takes one back when a body
    // leaves.
    if (neighbors == NEIGHBOURS_TO_DECAY)
        start_decay(CROWDED_DECAY_MIN, CROWDED_DECAY_MAX);
}

// ---- Turning and rising -----------------------------------------------------------------------

DeadInfectable::Rise DeadInfectable::rise_for(double deg) {
    // A tumbling torso can gather several full turns, so the angle is first brought into -180 to
    // 180. 270 becomes -90 and gives "turn_reverse" with "rise_upside"; -200 becomes 160 and gives
    // "turn" with "rise_downside". Exactly 0 counts as reverse.
    while (deg > 180.0)
        deg -= 360.0;
    while (deg < -180.0)
        deg += 360.0;
    if (deg <= 0.0)
        return {"turn_reverse", "rise_upside"};
    return {"turn", "rise_downside"};
}

void DeadInfectable::turn() {
    engine::RigidBody2D* torso = part("body");
    if (!torso)
        return;
    // The root goes above the torso; the parts stay where they lie.
    std::array<engine::Transform2D, RISE_ORDER.size()> lying;
    // Moving the root carries its children along, so their places in the world are noted before
    // the move and written back after it. With the torso at y 500 the root goes to y 420, as y
    // grows downwards. An entry for a missing part stays unused.
    for (size_t i = 0; i < RISE_ORDER.size(); ++i)
        if (engine::RigidBody2D* p = part(RISE_ORDER[i]))
            lying[i] = p->get_global_transform();
    set_global_position(torso->get_global_position() - engine::Vector2(0.0, RISE_HEIGHT));
    for (size_t i = 0; i < RISE_ORDER.size(); ++i)
        if (engine::RigidBody2D* p = part(RISE_ORDER[i]))
            p->set_global_transform(lying[i]);
    // From here on the animation moves the parts; left unfrozen, the physics would pull them out
    // of the pose.
    freeze_parts();
    start_rise_from_here(rise_for(degrees(torso->rotation)).animation);
}

void DeadInfectable::freeze_parts() {
    for (const char* name : RISE_ORDER)
        if (engine::RigidBody2D* p = part(name)) {
            // The velocities are cleared as well, so no motion from the fall is left over on a
            // frozen part.
            p->set_freeze(true);
            p->set_linear_velocity({});
            p->set_angular_velocity(0.0);
        }
}

// The first key of every track becomes where its part lies now. The player holds its own copy
// of the animation, so another corpse rising at the same time keeps its own start.
void DeadInfectable::start_rise_from_here(const std::string& name) {
    engine::AnimationPlayer* rise = player("zombie_animation");
    engine::Animation* animation = rise ? rise->get_animation(name) : nullptr;
    if (!animation)
        return;
    // Part i owns tracks 2i and 2i + 1: the right leg, at index 2, has its position in track 4 and
    // its rotation in track 5. The loop ends early when the animation has fewer tracks, and a
    // missing part or an empty track is passed over.
    for (size_t i = 0; i < RISE_ORDER.size() && 2 * i + 1 < animation->tracks.size(); ++i) {
        const engine::RigidBody2D* p = part(RISE_ORDER[i]);
        auto& position = animation->tracks[2 * i].keys;
        auto& rotation = animation->tracks[2 * i + 1].keys;
        if (!p || position.empty() || rotation.empty())
            continue;
        position.front().value = p->position;
        // Takes off whole turns, so the part does not unwind them on its way to the next key: 7.0
        // rad becomes about 0.72, the same direction within half a turn.
        rotation.front().value = std::remainder(p->rotation, 2.0 * M_PI);
    }
    rise->play(name);
}

void DeadInfectable::replace() {
    if (hit_head) {
        // It lies frozen for good and no longer counts among the monsters.
        remove_from_group("infected");
        return;
    }
    // Deferred, so the corpse is still in place for the sound below and is freed only after this
    // call has returned.
    call_deferred("make_monster");
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(TRANSFORM_SOUND, get_global_position());
}

void DeadInfectable::make_monster() {
    engine::Node* monster = instantiate_if_present(infected_scene);
    const engine::RigidBody2D* torso = part("body");
    // Only reported: the corpse still goes at the end of this method, with no monster in its
    // place.
    if (!monster)
        engine::console::error("infected_scene is not assigned.");
    if (monster && torso) {
        // The same choice as in turn, so the monster's first state fits the side the torso lies
        // on.
        const Rise rise = rise_for(degrees(torso->rotation));
        const std::pair<const char*, engine::Variant> handed[] = {
            {"skin_shade", skin_shade}, {"selection_type", "override"}, {"initial_state", rise.state}};
        // Handed over before the monster is placed, so the values are already there when it enters
        // the scene. A monster without one of these members just goes without it.
        for (const auto& [member, value] : handed)
            if (monster->has_member(member))
                monster->set(member, value);
        // Its own hat and webbing stay; the rest is what the dead person wore.
        engine::Node* outfit = monster->get_node_or_null("outfit");
        if (place_in_current_scene(this, monster, torso->get_global_position()) && outfit)
            outfit->call_deferred("override", "", equipped_hair, "", equipped_top, equipped_bottom, equipped_foot, "",
                                  "");
    } else {
        // Reached without a torso or without a monster. The monster has not entered the scene
        // here, so nothing else would free it; deleting null does nothing.
        delete monster;
    }
    queue_free();
}

// ---- Helpers --------------------------------------------------------------------------------

engine::AnimationPlayer* DeadInfectable::player(const char* name) const {
    return get_node_as<engine::AnimationPlayer>(name);
}

// May return null, as player may; the callers here test for it before use.
engine::RigidBody2D* DeadInfectable::part(const std::string& name) const {
    return get_node_as<engine::RigidBody2D>(name);
}

}  // namespace game
