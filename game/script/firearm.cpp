/*
 * Runs a firearm's cycle: cartridges go from the wielder's inventory to the magazine, then to the
 * chamber, and leave as bullets. use() spends the chambered round and starts chambering, or a
 * reload once the magazine is empty; done_chambering and done_reloading end a cycle and move the
 * cartridges. The flags is_chambering and is_reloading keep the two cycles apart, and both are
 * dropped while `input` is false. The wielder is looked up among the ancestors and supplies
 * ammunition and team. Bullets, smoke and flash are deferred, and child nodes such as animations
 * are optional.
 */
#include "game/script/firearm.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/console.h"
#include "engine/core/math.h"
#include "engine/core/rng.h"
#include "engine/physics/area_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/elements/muzzle_smoke.h"
#include "game/script/audio.h"
#include "game/script/bullet.h"
#include "game/script/damageable.h"
#include "game/script/g.h"
#include "game/script/service.h"
#include "game/script/spawning.h"
#include "game/script/teams.h"

namespace game {

namespace {

constexpr double RELOAD_DELAY = 0.1;  // s between the last shot of a magazine and the reload

struct AmmoScenes {
    const char* bullet;
    const char* casing;
};

// The key does double duty: `ammo_type` selects the row here and is also the entry read from the
// wielder's inventory, so the two spellings must match.
const std::map<std::string, AmmoScenes>& ammo_table() {
    static const std::map<std::string, AmmoScenes> table = {
        {"ammo_light", {"elements/bullet_light", "elements/casing_light"}},
        {"ammo_heavy", {"elements/bullet_heavy", "elements/casing_heavy"}},
        {"ammo_shell", {"elements/bullet_shell", "elements/casing_shell"}},
    };
    return table;
}

// Black-powder guns leave thick, lasting clouds; smokeless rifles a thin wisp; "manna" none.
const std::map<std::string, SmokeLook>& smoke_whitelist() {
    // Keyed by `weapon_name`; a weapon without a row makes no smoke.
    static const std::map<std::string, SmokeLook> table = {
        {"krag", {0.2, 200.0, 1.0, 500.0}},       {"enslaver", {0.2, 200.0, 1.0, 500.0}},
        {"levy", {1.0, 300.0, 8.0, 1000.0}},      {"trapdoor", {1.0, 300.0, 8.0, 1000.0}},
        {"rollingBlock", {1.0, 300.0, 8.0, 1000.0}}, {"trenchie", {0.35, 300.0, 8.0, 1000.0}},
        {"boxG", {0.1, 150.0, 5.0, 600.0}},       {"zz", {0.2, 150.0, 5.0, 600.0}},
        {"revolver", {0.3, 150.0, 5.0, 600.0}},
    };
    return table;
}

}  // namespace

// On false `look` is left untouched, so the caller must not use it.
bool smoke_look_of(const std::string& weapon_name, SmokeLook& look) {
    auto row = smoke_whitelist().find(weapon_name);
    if (row == smoke_whitelist().end())
        return false;
    look = row->second;
    return true;
}

// Returns a random angle in radians to either side of the aim. The spread is a percentage of 90
// degrees: 10 gives up to 9 degrees each way, 0 gives none, and values above 100 count as 100. NaN
// and infinity are caught before the clamp and count as 0.
double spread_angle(double spread) {
    const double s = std::isfinite(spread) ? std::clamp(spread / 100.0, 0.0, 1.0) : 0.0;
    const double reach = engine::deg_to_rad(90.0 * s);
    return engine::rng().randf_range(-reach, reach);
}

REGISTER_CLASS(Firearm, "script/weapon_firearm")

void Firearm::bind(engine::Binder<Firearm>& b) {
    BIND_SETTING(b, category, "ranged");
    BIND_SETTING(b, type, "");
    BIND_SETTING(b, weapon_name, "");
    BIND_SETTING(b, fire_mode, "semi");
    BIND_SETTING(b, attack_rate, DEFAULT_ATTACK_RATE);
    BIND_SETTING(b, spread, 0.0);
    BIND_SETTING(b, penetrating_power, 1);
    BIND_SETTING(b, melee_damage, 15.0);
    BIND_SETTING(b, chamber_content, 0);
    BIND_SETTING(b, magazine_content, 0);
    BIND_SETTING(b, magazine_max_size, 0);
    BIND_SETTING(b, ammo_type, "");
    BIND_SETTING(b, fire_sound_path, "elements/sound_old_rifle_fire");
    BIND_SETTING(b, input, false);
    BIND_SETTING(b, equippedByPlayer, false);
    BIND_SETTING(b, facing, "right");
    BIND_SETTING(b, wielder, engine::Variant());
    BIND_SETTING(b, sound_chamberingID, 0);
    BIND_SETTING(b, sound_reloadingID, 0);
    BIND_SETTING(b, sound_chambering, "");
    BIND_SETTING(b, sound_reloading, "");
    BIND_SETTING(b, is_chambering, false);
    BIND_SETTING(b, is_reloading, false);
    BIND_SETTING(b, wielder_ammo, 0);
    BIND_METHOD(b, use);
    BIND_METHOD(b, melee_attack);
    BIND_METHOD(b, update_ammo_ui);
    BIND_METHOD(b, update_team);
    BIND_METHOD(b, input_true);
    BIND_METHOD(b, input_false);
    BIND_METHOD(b, done_chambering);
    BIND_METHOD(b, done_reloading);
    BIND_METHOD(b, add_casing);
    BIND_METHOD(b, add_casing_group);
    BIND_METHOD(b, enable_hurtbox);
    BIND_METHOD(b, melee_sound);
    BIND_METHOD(b, play_flash);
    BIND_METHOD(b, add_sound_chambering);
    BIND_METHOD(b, add_sound_reloading);
    // add_bullet, add_smoke, play_flash and look_for_wielder are also run through call_deferred by
    // these names, so a rename has to change both places.
    BIND_METHOD(b, add_bullet);
    BIND_METHOD(b, add_smoke);
    BIND_METHOD(b, look_for_wielder);
    BIND_METHOD(b, _on_alert_body_entered);
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void Firearm::_ready() {
    check_settings();
    // A larger attack_rate makes a slower gun: 2.0 plays the chamber animation at half speed, 0.5
    // at double speed. The reload animation keeps its own speed.
    if (engine::Node* anim = get_node_or_null("chamber_anim"))
        anim->set("speed_scale", 1.0 / effective_attack_rate());
    choose_ammo_scenes();
    tint();
    G* g = G::of(this);
    if (g && g->is_mobile)
        if (engine::Node* light = get_node_or_null("flash/light"))
            light->queue_free();
    hud = find_hud();
    // If no wielder is found by then, _process tries again every frame until there is one.
    call_deferred("look_for_wielder");
}

void Firearm::_process(double) {
    if (!wielder)
        look_for_wielder();
    abandon_cycle_when_hidden();
}

// Animations advance before the frame's handlers: a weapon hidden by its wielder's input or
// physics step stops its cycle here, before the frame in which the cycle could end.
void Firearm::_physics_process(double) { abandon_cycle_when_hidden(); }

void Firearm::abandon_cycle_when_hidden() {
    if (input)
        return;
    // A hidden weapon abandons its cycle; no cartridge moves until it is used again.
    stop_cycle_animation("chamber_anim", "chamber");
    stop_cycle_animation("reload_anim", "reload");
    // A stopped animation does not finish its cycle, so the flags are cleared by hand; left set,
    // they would keep use() from starting another one.
    is_chambering = false;
    is_reloading = false;
}

void Firearm::check_settings() {
    // Written as a negation so that NaN, which fails every comparison, is reported too.
    if (!(attack_rate > 0.0) || !std::isfinite(attack_rate))
        engine::console::warn(get_name() + ": attack_rate must be above 0, using " +
                              std::to_string(DEFAULT_ATTACK_RATE));
    // An id of 0 means no sound: the path is emptied, and add_sound_scene returns at once on an
    // empty path.
    if (sound_chamberingID == 0)
        sound_chambering.clear();
    if (sound_reloadingID == 0)
        sound_reloading.clear();
}

double Firearm::effective_attack_rate() const {
    // The setting itself is not corrected, so code that needs the rate has to ask here rather than
    // read `attack_rate`, which may be zero and end up as a divisor.
    return attack_rate > 0.0 && std::isfinite(attack_rate) ? attack_rate : DEFAULT_ATTACK_RATE;
}

void Firearm::choose_ammo_scenes() {
    auto kind = ammo_table().find(ammo_type);
    if (kind == ammo_table().end()) {
        // The weapon still cycles, it only fires nothing and throws no case.
        engine::console::warn(get_name() + ": unknown ammo_type \"" + ammo_type + "\", it fires no bullet");
        return;
    }
    bullet_scene = kind->second.bullet;
    casing_scene = kind->second.casing;
}

void Firearm::tint() {
    // One value for all three channels varies the brightness of the gun without changing its hue.
    const double grey = engine::rng().randf_range(0.7, 1.0);
    modulate = engine::Color(grey, grey, grey, 1.0);
}

void Firearm::look_for_wielder() {
    if (wielder)
        return;
    for (engine::Node* n = get_parent(); n; n = n->get_parent()) {
        // The nearest ancestor in the group wins.
        if (n->is_in_group("soldier")) {
            wielder = n;
            // Both calls below read `wielder`, so it has to be set first.
            wielder_ammo = read_wielder_ammo();
            update_team();
            return;
        }
    }
}

// Gives 0 without a wielder, without an inventory, or when the inventory has no entry for this
// ammunition.
int Firearm::read_wielder_ammo() const {
    engine::Node* w = wielder.get();
    if (!w || !w->has_member("inventory"))
        return 0;
    engine::Dictionary inventory = w->get("inventory");
    return int(inventory.get(ammo_type, engine::Variant(0)).as_int());
}

// ---- Use, chamber and reload ---------------------------------------------------------------------

void Firearm::use() {
    // Refreshed even when the weapon then does nothing, so `wielder_ammo` follows the inventory.
    wielder_ammo = read_wielder_ammo();
    if (is_reloading || !input)
        return;
    if (chamber_content > 0) {
        // Spent before fire(), which already shows the new count on the HUD. With 1 chambered and
        // 4 in the magazine, this shot leaves 0 and 4, and the chambering that follows makes it 1
        // and 3. With 1 and 0, the shot is followed by the delayed reload.
        --chamber_content;
        fire();
        if (magazine_content > 0 && !is_chambering)
            start_chambering();
        else if (magazine_content <= 0 && !is_reloading)
            reload_after_wait();
        return;
    }
    if (magazine_content > 0) {
        if (!is_chambering)
            start_chambering();
    } else if (!is_chambering) {
        // With chamber and magazine both empty the reload starts at once, without the delay that
        // follows a last shot.
        start_reloading();
    }
}

engine::Task Firearm::reload_after_wait() {
    // Never resumed once the weapon is gone.
    co_await engine::wait(this, RELOAD_DELAY);
    // Conditions may have changed during the wait; start_reloading checks the flags and the
    // ammunition afresh.
    start_reloading();
}

void Firearm::start_chambering() {
    if (is_chambering || is_reloading)
        return;
    // Set before playing: without an animation done_chambering runs inside this call and clears
    // the flag, and setting it afterwards would leave it stuck.
    is_chambering = true;
    // A scene without its chamber animation chambers at once instead of sticking.
    if (!play_on("chamber_anim", "chamber"))
        done_chambering();
}

void Firearm::done_chambering() {
    // Cleared before chamber(), which may go on to start_reloading, and that refuses while the
    // flag is set.
    is_chambering = false;
    chamber();
    if (equippedByPlayer)
        update_ammo_ui();
}

void Firearm::chamber() {
    // Moves one cartridge only into an empty chamber. An empty magazine asks for a reload instead,
    // and a full chamber over a filled magazine changes nothing.
    if (chamber_content <= 0 && magazine_content > 0) {
        --magazine_content;
        chamber_content = 1;
    } else if (magazine_content <= 0) {
        start_reloading();
    }
}

void Firearm::start_reloading() {
    wielder_ammo = read_wielder_ammo();
    // Never while chambering: the two cycles must not overlap.
    if (is_reloading || is_chambering || wielder_ammo <= 0)
        return;
    // Set before playing for the same reason as in start_chambering: the fallback finishes the
    // reload within this call.
    is_reloading = true;
    if (!play_on("reload_anim", "reload"))
        done_reloading();
}

void Firearm::done_reloading() {
    is_reloading = false;
    // Cartridges move only here, at the end of the cycle, so an abandoned reload costs the wielder
    // nothing.
    reload();
    if (equippedByPlayer)
        update_ammo_ui();
}

void Firearm::reload() {
    engine::Node* w = wielder.get();
    if (!w || !w->has_member("inventory"))
        return;
    engine::Dictionary inventory = w->get("inventory");
    // Read again rather than taken from `wielder_ammo`, since the inventory may have changed while
    // the animation ran.
    const int count = int(inventory.get(ammo_type, engine::Variant(0)).as_int());
    if (count <= 0)
        return;
    // A magazine a wielder overfilled has no room, never a negative one.
    const int room = std::max(0, magazine_max_size - magazine_content);
    // Takes what fits and no more than there is. With 8 carried, a magazine size of 5 and an empty
    // gun, 5 move and 3 stay; one of the 5 then goes into the chamber, leaving 4 in the magazine.
    const int moved = std::min(count, room);
    if (moved > 0) {
        inventory.set(ammo_type, count - moved);
        // The changed inventory is written back through the property, as the wielder is known only
        // by its member names.
        w->set("inventory", inventory);
        magazine_content += moved;
    }
    wielder_ammo = count - moved;
    // Fills an empty chamber as part of the reload, so the next use() can fire without a
    // chambering cycle.
    if (chamber_content <= 0 && magazine_content > 0) {
        --magazine_content;
        chamber_content = 1;
    }
    tell_wielder_inventory();
}

void Firearm::tell_wielder_inventory() {
    engine::Node* w = wielder.get();
    if (w && w->has_method("update_inventory"))
        w->call("update_inventory", ammo_type);
}

// ---- Firing --------------------------------------------------------------------------------------

void Firearm::fire() {
    // One shell costs one cartridge but launches SHELL_PELLETS bullets, each through its own
    // add_bullet call.
    const int bullets = ammo_type == "ammo_shell" ? SHELL_PELLETS : 1;
    for (int i = 0; i < bullets; ++i)
        call_deferred("add_bullet");
    G* g = G::of(this);
    if (g && g->particles)
        call_deferred("add_smoke");
    call_deferred("play_flash");
    tell_wielder_inventory();
    // The result is ignored: a scene without a recoil animation still fires.
    play_on("anim", "recoil");
    if (equippedByPlayer)
        update_ammo_ui();
}

void Firearm::add_bullet() {
    // Empty when choose_ammo_scenes did not know the ammunition.
    if (bullet_scene.empty())
        return;
    engine::Node2D* muzzle = node2d("muzzle");
    // Without a muzzle node the bullet starts at the weapon's own position and rotation.
    if (!muzzle)
        muzzle = this;
    engine::Node* w = wielder.get();
    // Without a wielder the bullet has no team, so it takes no team layers.
    const std::string team = w && w->has_member("team") ? w->get("team").to_string() : "";
    // The spread is drawn anew for each bullet, so the pellets of one shell fan out instead of
    // flying as one.
    const BulletLaunch launch{team, penetrating_power, muzzle->get_global_position(),
                              muzzle->get_global_rotation() + spread_angle(spread)};
    // The fire sound comes after a successful launch only, so a shot that produces no bullet stays
    // silent.
    if (!launch_bullet(this, bullet_scene, launch))
        return;
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound(fire_sound_path, get_global_position());
}

void Firearm::add_smoke() {
    engine::SceneTree* tree = get_tree();
    engine::Node2D* muzzle = node2d("muzzle");
    SmokeLook look;
    // Checked before anything is instantiated, so an early return leaves no orphaned node. The
    // last test also fills `look` for the lines below.
    if (!muzzle || !tree || !tree->get_current_scene() || !smoke_look_of(weapon_name, look))
        return;
    // Limits the number of clouds; beyond it the shot simply has no smoke.
    if (!MuzzleSmoke::can_spawn_in(tree, MAX_HAND_SMOKE))
        return;
    engine::Node* smoke = instantiate_if_present("elements/muzzle_smoke");
    if (!smoke)
        return;
    place_under(smoke, tree->get_current_scene(), muzzle->get_global_position(), muzzle->get_global_rotation());
    // The look is written before add_child, so the values are in place when the smoke enters the
    // tree.
    set_if_member(smoke, "initial_alpha", look.initial_alpha);
    set_if_member(smoke, "end_radius", look.end_radius);
    set_if_member(smoke, "fade_lifetime", look.fade_lifetime);
    set_if_member(smoke, "fade_radius", look.fade_radius);
    tree->get_current_scene()->add_child(smoke);
}

void Firearm::play_flash() { play_on("muz_flash", "flash"); }

void Firearm::add_casing() {
    engine::SceneTree* tree = get_tree();
    if (casing_scene.empty() || !tree || !tree->get_current_scene())
        return;
    engine::Node* casing = instantiate_if_present(casing_scene);
    if (!casing)
        return;
    // Has to precede add_child, because the case expects the weapon's facing before it enters the
    // tree.
    set_if_member(casing, "facing", facing);
    engine::Node2D* at = node2d("chamber");
    // Thrown from the chamber node, or from the weapon's origin if the scene has none, with no
    // rotation of its own.
    place_under(casing, tree->get_current_scene(), (at ? at : this)->get_global_position(), 0.0);
    tree->get_current_scene()->add_child(casing);
}

void Firearm::add_casing_group() {
    if (!is_in_group("revolver"))
        return;
    // Integer division: a magazine size of 6 throws 3 cases, and 7 throws 3 as well.
    for (int i = 0; i < magazine_max_size / 2; ++i)
        add_casing();
}

// ---- Buttstock, teams, noise ---------------------------------------------------------------------

void Firearm::melee_attack() {
    // Picks one of melee_1, melee_2 and melee_3; if the scene lacks the chosen one, nothing plays.
    play_on("melee", "melee_" + std::to_string(engine::rng().randi_range(1, 3)));
}

void Firearm::enable_hurtbox() {
    // The wielder's team may have changed since the last update, so the layers are set again
    // before the blow.
    update_team();
    auto* hurtbox = dynamic_cast<engine::Area2D*>(get_node_or_null("sprite/melee_hurtbox"));
    if (!hurtbox)
        return;
    for (engine::Node* area : hurtbox->overlapping_nodes(true)) {
        // An overlapping area may be just one body part, so the damage goes to the person it
        // belongs to.
        engine::Node* struck = main_body_of(area);
        if (!struck)
            continue;
        if (struck->has_method("damage"))
            struck->call("damage", melee_damage);
        // One blow lands on one person: the search ends at the first area that has a main body,
        // even if that body offers no `damage`. Without this, someone with several overlapping
        // areas would be hit once for each.
        return;
    }
}

void Firearm::melee_sound() {
    if (auto* audio = find_service<Audio>(this, "audio"))
        audio->sound("elements/sound_buttstock", get_global_position());
}

void Firearm::update_team() {
    engine::Node* w = wielder.get();
    if (!w) {
        if (G* g = G::of(this))
            g->message("update_team: no wielder");
        return;
    }
    // A wielder without a `team` member counts as having an empty team, and the layers are still
    // applied.
    const std::string team = w->has_member("team") ? w->get("team").to_string() : "";
    if (auto* hurtbox = dynamic_cast<engine::CollisionObject2D*>(get_node_or_null("sprite/melee_hurtbox")))
        teams::apply_team(*hurtbox, teams::Role::MELEE, team);
    // Hurtbox and noise area are handled separately, so a weapon may have either, both or neither.
    if (auto* alert = dynamic_cast<engine::CollisionObject2D*>(get_node_or_null("alert")))
        teams::apply_team(*alert, teams::Role::NOISE, team);
}

void Firearm::_on_alert_body_entered(engine::Node* body) {
    engine::Node* w = wielder.get();
    if (!w || !body)
        return;
    if (body->is_in_group("infected")) {
        // Only the aswang hunts by ear; the infected have no `enemy` and are passed by.
        if (!body->has_member("enemy"))
            return;
        // The target is set before the context and state change, so that a pursuit starts with
        // someone to pursue.
        body->set("enemy", w);
        if (body->has_method("change_context"))
            body->call("change_context", "alert");
        if (body->has_method("change_state"))
            body->call("change_state", "pursue");
        return;
    }
    if (!body->is_in_group("soldier") || !body->has_method("beAlerted"))
        return;
    // An `enemy` that has since been freed counts as none.
    const bool has_enemy = body->has_member("enemy") && engine::is_instance_valid(body->get("enemy"));
    // A soldier already fighting is alerted but gets no new target; one without an enemy is given
    // this weapon's wielder.
    if (has_enemy)
        body->call("beAlerted");
    else
        body->call("beAlerted", "set", w);
}

// ---- HUD and sounds ------------------------------------------------------------------------------

void Firearm::update_ammo_ui() {
    // Looked up on each update, so the counters still work when the HUD appears after the weapon
    // or is replaced.
    engine::Node* counters = find_hud();
    if (!counters)
        return;
    if (counters->has_method("chamber_content"))
        counters->call("chamber_content", chamber_content);
    if (counters->has_method("magazine_content"))
        counters->call("magazine_content", magazine_content);
}

engine::Node* Firearm::find_hud() {
    // The stored reference is reused while it holds, and the group is searched only when it is
    // empty.
    if (!hud && get_tree())
        hud = get_tree()->get_first_node_in_group("ui_hud_main");
    return hud.get();
}

void Firearm::add_sound_chambering() { add_sound_scene(sound_chambering); }
void Firearm::add_sound_reloading() { add_sound_scene(sound_reloading); }

// The sound is added to the current scene, not to the weapon, so it plays on if the weapon is
// removed.
void Firearm::add_sound_scene(const std::string& path) {
    engine::SceneTree* tree = get_tree();
    if (path.empty() || !tree || !tree->get_current_scene())
        return;
    engine::Node* sound = instantiate_if_present(path);
    if (!sound)
        return;
    place_under(sound, tree->get_current_scene(), get_global_position(), 0.0);
    tree->get_current_scene()->add_child(sound);
}

// ---- Helpers -------------------------------------------------------------------------------------

bool Firearm::play_on(const char* player, const std::string& animation) {
    engine::Node* node = get_node_or_null(player);
    if (!node || !node->has_method("play"))
        return false;
    // A player that can list its animations is asked first. False therefore means that nothing was
    // started, which the chamber and reload cycles use to finish at once instead of waiting for an
    // end that would not come.
    if (node->has_method("has_animation") && !node->call("has_animation", animation).booleanize())
        return false;
    node->call("play", animation);
    return true;
}

void Firearm::stop_cycle_animation(const char* player, const char* animation) {
    engine::Node* node = get_node_or_null(player);
    // Stops the player only while the named animation is the current one, so any other animation
    // on the same player runs on.
    if (node && node->has_method("get_current_animation") &&
        node->call("get_current_animation").to_string() == animation)
        node->call("stop");
}

// Null both for a missing node and for one that has no 2D position, so callers need just one check
// before their fallback.
engine::Node2D* Firearm::node2d(const char* path) const {
    return dynamic_cast<engine::Node2D*>(get_node_or_null(path));
}

}  // namespace game
