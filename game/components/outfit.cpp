/*
 * Dresses a figure by giving its sprites pictures named after the equipped values, then tints them
 * grey. The work runs in deferred steps: inherit_from_person() fills the equipped fields from the
 * person, the global profile or a random draw, transform() puts them on the sprites, and
 * update_barefoot() reports the feet back to the person. Later changes come through override(),
 * which sets fields and sprites together. Sprites the rig lacks are skipped, so one component
 * serves different rigs.
 */
#include "game/components/outfit.h"

#include "engine/core/console.h"
#include "engine/core/rng.h"
#include "engine/render/pictures.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/resources.h"
#include "game/components/outfit_tables.h"
#include "game/script/g.h"

namespace game {

using engine::Sprite2D;

REGISTER_CLASS(Outfit, "components/outfit")

namespace {

const std::string SPRITES = "sprites/";
const std::string NOTHING_WORN = "none";

/// The live sprite behind a handle, or nullptr: a rig without that sprite skips the slot.
Sprite2D* live(const engine::Handle<Sprite2D>& sprite) { return sprite.get(); }

void show(const engine::Handle<Sprite2D>& sprite, const std::string& picture) {
    if (Sprite2D* s = live(sprite)) s->texture = picture;
}

void tint(engine::Object* node, double grey) {
    // A null node fails the cast and is skipped. The tint replaces the whole modulate, alpha
    // included.
    if (auto* item = dynamic_cast<engine::CanvasItem*>(node)) item->modulate = engine::Color(grey, grey, grey, 1.0);
}

/// Copies the person's member into `out` where the person declares it.
void copy_member(engine::Node* from, const char* member, std::string& out) {
    // A member the person lacks leaves `out` as it was, so this component's own setting acts as
    // the default.
    if (from->has_member(member)) out = from->get(member).as_string();
}

void copy_member(engine::Node* from, const char* member, double& out) {
    if (from->has_member(member)) out = from->get(member).as_float();
}

const std::string& draw(const std::vector<std::string>& list) {
    // The list must not be empty, as there would be no valid index. A list of three draws from 0
    // to 2.
    return list[size_t(engine::rng().randi_range(0, int64_t(list.size()) - 1))];
}

}  // namespace

void Outfit::bind(engine::Binder<Outfit>& b) {
    BIND_SETTING(b, person, engine::Variant());
    BIND_SETTING(b, head, engine::Variant());
    BIND_SETTING(b, facial, engine::Variant());
    BIND_SETTING(b, hat, engine::Variant());
    BIND_SETTING(b, hair, engine::Variant());
    BIND_SETTING(b, webbing, engine::Variant());
    BIND_SETTING(b, top, engine::Variant());
    BIND_SETTING(b, leg_left, engine::Variant());
    BIND_SETTING(b, leg_right, engine::Variant());
    BIND_SETTING(b, shin_left, engine::Variant());
    BIND_SETTING(b, shin_right, engine::Variant());
    BIND_SETTING(b, foot_left, engine::Variant());
    BIND_SETTING(b, foot_right, engine::Variant());
    BIND_SETTING(b, skin_parts, engine::Array());
    BIND_SETTING(b, selection_type, "random");
    BIND_SETTING(b, equipped_head, "");
    BIND_SETTING(b, equipped_facial, "");
    BIND_SETTING(b, equipped_hat, "");
    BIND_SETTING(b, equipped_hair, "");
    BIND_SETTING(b, equipped_webbing, "");
    BIND_SETTING(b, equipped_top, "");
    BIND_SETTING(b, equipped_bottom, "");
    BIND_SETTING(b, equipped_foot, "");
    BIND_SETTING(b, skin_shade, 0.0);
    BIND_SETTING(b, affiliation, "regular");
    BIND_SETTING(b, min_outfit_shade, 0.8);
    BIND_SETTING(b, max_outfit_shade, 1.0);
    BIND_METHOD(b, inherit_from_person);
    BIND_METHOD(b, transform);
    BIND_METHOD(b, override, std::string(), std::string());
    BIND_METHOD(b, shade_skins);
    BIND_METHOD(b, shade_outfits);
    BIND_METHOD(b, update_barefoot);
    BIND_METHOD(b, head_change_texture);
    BIND_METHOD(b, facial_change_texture);
    BIND_METHOD(b, hat_change_texture);
    BIND_METHOD(b, hair_change_texture);
    BIND_METHOD(b, webbing_change_texture);
    BIND_METHOD(b, top_change_texture);
    BIND_METHOD(b, bottom_change_texture);
    BIND_METHOD(b, foot_change_texture);
}

// Deferred, so that what a spawner sets on the person in the frame it enters still counts.
void Outfit::_ready() { call_deferred("inherit_from_person"); }

void Outfit::inherit_from_person() {
    engine::Node* who = person.get();
    // Without a person nothing is queued, so the sprites keep the pictures they have.
    if (!who) return;
    // Read first, because the person's choice decides which source is used below.
    copy_member(who, "selection_type", selection_type);
    if (selection_type == "manual")
        copy_manual_look(who);
    else if (selection_type == "global")
        copy_global_look();
    else if (selection_type == "random") {
        // The affiliation has to be known before the draw, since it selects the lists to draw
        // from.
        copy_member(who, "affiliation", affiliation);
        draw_random_look();
    }
    // In "override" mode the sprites wait for a call to override(). Any other value, even one not
    // handled above, dresses the figure from the fields as they stand.
    if (selection_type != "override") call_deferred("transform");
}

void Outfit::transform() {
    head_change_texture(equipped_head);
    facial_change_texture(equipped_facial);  // after the head: a facial puts the light-shaded head on
    hat_change_texture(equipped_hat);
    hair_change_texture(equipped_hair);
    webbing_change_texture(equipped_webbing);
    top_change_texture(equipped_top);
    bottom_change_texture(equipped_bottom);
    foot_change_texture(equipped_foot);
    shade_skins(skin_shade);
    // Only random figures get varied clothing greys; chosen looks keep the tint their sprites
    // have.
    if (selection_type == "random") shade_outfits();
    call_deferred("update_barefoot");
}

void Outfit::override(const std::string& hat_value, const std::string& hair_value, const std::string& webbing_value,
                      const std::string& top_value, const std::string& bottom_value, const std::string& foot_value,
                      const std::string& head_value, const std::string& facial_value) {
    // Ties an argument to the field that stores it and the method that shows it. It holds
    // references, so it is valid only during this call.
    struct Slot {
        const std::string& value;
        std::string& field;
        void (Outfit::*dress)(const std::string&);
    };
    // The head comes before the facial here too, because a facial replaces the head picture.
    const Slot slots[] = {
        {hat_value, equipped_hat, &Outfit::hat_change_texture},
        {hair_value, equipped_hair, &Outfit::hair_change_texture},
        {webbing_value, equipped_webbing, &Outfit::webbing_change_texture},
        {top_value, equipped_top, &Outfit::top_change_texture},
        {bottom_value, equipped_bottom, &Outfit::bottom_change_texture},
        {foot_value, equipped_foot, &Outfit::foot_change_texture},
        {head_value, equipped_head, &Outfit::head_change_texture},
        {facial_value, equipped_facial, &Outfit::facial_change_texture},
    };
    // An empty argument leaves its slot alone, which lets a caller change just one piece. The
    // webbing slot is recognised by the address of its field.
    for (const Slot& slot : slots) {
        // An override of "0" keeps the webbing shown: the rising dead keep their straps.
        if (slot.value.empty() || (&slot.field == &equipped_webbing && slot.value == "0")) continue;
        // The field must follow the sprite: update_barefoot() reads equipped_foot later, so an
        // override of the feet to "none" makes the person barefoot.
        slot.field = slot.value;
        (this->*slot.dress)(slot.value);
    }
    call_deferred("update_barefoot");
}

void Outfit::shade_skins(double shade) {
    for (const engine::Variant& part : skin_parts) {
        engine::Object* node = part.as_object();
        // A part may be a node or a path from this component; a path that leads nowhere gives
        // null, which tint() ignores.
        if (!node && part.get_if<engine::NodePath>()) node = get_node_or_null(part.as_node_path());
        tint(node, shade);
    }
}

void Outfit::shade_outfits() {
    auto grey = [this] { return engine::rng().randf_range(min_outfit_shade, max_outfit_shade); };
    // All five greys are drawn up front, in separate statements of a fixed order, so a rig with
    // missing sprites uses up as many random numbers as a full one.
    const double hat_grey = grey(), webbing_grey = grey(), top_grey = grey(), bottom_grey = grey(), foot_grey = grey();
    tint(hat.get(), hat_grey);
    tint(webbing.get(), webbing_grey);
    tint(top.get(), top_grey);
    // Legs and shins share one grey so that the trousers look like a single piece; the feet do the
    // same below.
    for (const auto* part : {&leg_left, &leg_right, &shin_left, &shin_right}) tint(part->get(), bottom_grey);
    for (const auto* part : {&foot_left, &foot_right}) tint(part->get(), foot_grey);
}

void Outfit::update_barefoot() {
    engine::Node* who = person.get();
    if (!who || !who->has_member("barefoot")) return;
    // Nothing set and "none" both count as bare feet.
    who->set("barefoot", equipped_foot.empty() || equipped_foot == NOTHING_WORN);
}

void Outfit::head_change_texture(const std::string& value) {
    // Unlike most slots, an empty value has a picture of its own: it shows the plain head, as
    // "normal" does, while any other value is added to the name after "part_head_".
    show(head, value.empty() || value == "normal" ? SPRITES + "part_head" : SPRITES + "part_head_" + value);
}

void Outfit::facial_change_texture(const std::string& value) {
    // Without a facial sprite the head is left alone too, so it isn't swapped for a facial that
    // can't be seen.
    if (value.empty() || !live(facial)) return;
    // "none" takes the facial off but doesn't touch the head; to get another head back,
    // head_change_texture() has to run.
    if (value == NOTHING_WORN) {
        show(facial, "");
        return;
    }
    show(facial, SPRITES + "facial_" + value);
    show(head, SPRITES + "part_head_lightShade");
}

void Outfit::hat_change_texture(const std::string& value) {
    // An empty value keeps the current hat instead of removing it; hair and top work the same way.
    if (!value.empty()) show(hat, SPRITES + "part_hat_" + value);
}

void Outfit::hair_change_texture(const std::string& value) {
    if (!value.empty()) show(hair, SPRITES + "part_hair_" + value);
}

void Outfit::webbing_change_texture(const std::string& value) {
    if (!live(webbing)) return;
    // Here an empty value does clear the slot, unlike for hat, hair and top.
    if (value.empty() || value == "0") {
        show(webbing, "");
        return;
    }
    const std::string picture = SPRITES + "part_webbing_" + value;
    // The picture is looked up before use, so an unknown name leaves a warning and bare
    // straps-free clothing instead of a missing picture.
    if (!engine::pictures::exists(picture)) {
        engine::console::warn("webbing texture not found: " + engine::resources::path_of(picture, ".png"));
        show(webbing, "");
        return;
    }
    show(webbing, picture);
}

void Outfit::top_change_texture(const std::string& value) {
    if (!value.empty()) show(top, SPRITES + "part_top_" + value);
}

void Outfit::bottom_change_texture(const std::string& value) {
    // All four sprites or none: a rig that lacks one keeps its old trousers whole instead of
    // mixing two pairs.
    if (value.empty() || !live(leg_left) || !live(leg_right) || !live(shin_left) || !live(shin_right)) return;
    for (const auto* leg : {&leg_left, &leg_right}) show(*leg, SPRITES + "part_leg_" + value);
    for (const auto* shin : {&shin_left, &shin_right}) show(*shin, SPRITES + "part_shin_" + value);
}

void Outfit::foot_change_texture(const std::string& value) {
    // Both feet are needed, so that the figure never gets one new shoe beside an old one.
    if (value.empty() || !live(foot_left) || !live(foot_right)) return;
    for (const auto* foot : {&foot_left, &foot_right}) show(*foot, SPRITES + "part_foot_" + value);
}

void Outfit::copy_manual_look(engine::Node* from) {
    // Each field is copied on its own, so a person may declare just some of them and leave the
    // rest to this component.
    copy_member(from, "equipped_head", equipped_head);
    copy_member(from, "equipped_facial", equipped_facial);
    copy_member(from, "equipped_hat", equipped_hat);
    copy_member(from, "equipped_hair", equipped_hair);
    copy_member(from, "equipped_webbing", equipped_webbing);
    copy_member(from, "equipped_top", equipped_top);
    copy_member(from, "equipped_bottom", equipped_bottom);
    copy_member(from, "equipped_foot", equipped_foot);
    copy_member(from, "skin_shade", skin_shade);
}

void Outfit::copy_global_look() {
    const G* profile = G::of(this);
    // With no profile the fields stay as set on this component, and the caller still queues
    // transform() with them.
    if (!profile) return;
    equipped_head = profile->player_head;
    equipped_facial = profile->player_facial;
    equipped_hat = profile->player_hat;
    equipped_hair = profile->player_hair;
    equipped_webbing = profile->player_webbing;
    equipped_top = profile->player_top;
    equipped_bottom = profile->player_bottom;
    equipped_foot = profile->player_foot;
    skin_shade = profile->player_skinShade;
}

// Draws from the one game generator, never re-seeded here: figures spawned in one frame differ,
// and a run started with the same seed dresses everyone the same way again.
void Outfit::draw_random_look() {
    // Drawn even when the affiliation's own hair list replaces it below, so changing that choice
    // means changing the sequence of random numbers for everything drawn after it.
    equipped_hair = draw(common_hair_pool());
    equipped_head = "normal";
    equipped_facial = NOTHING_WORN;
    const AffiliationLook* look = affiliation_look(affiliation);
    // An unknown affiliation still gets hair, a normal head and no facial; the other fields and
    // the skin shade stay as they were.
    if (!look) return;
    if (!look->hair.empty()) equipped_hair = draw(look->hair);
    equipped_hat = draw(look->hat);
    equipped_webbing = draw(look->webbing);
    equipped_top = draw(look->top);
    equipped_bottom = draw(look->bottom);
    equipped_foot = draw(look->foot);
    engine::Rng& random = engine::rng();
    // The coin is tossed only for looks with split skin, as && skips randf() otherwise. Half of
    // those figures then take their shade from the dark range, the rest from the ordinary one.
    const bool dark = look->split_skin && random.randf() < 0.5;
    skin_shade = dark ? random.randf_range(look->dark_min, look->dark_max)
                      : random.randf_range(look->skin_min, look->skin_max);
}

}  // namespace game
