/*
 * Paints a portrait by giving its layer sprites picture names built from the outfit. draw_portrait
 * works on a node with the fitting children and keeps nothing itself, so Pfp stores the look and
 * passes it on. Children that are not there are passed over.
 */
#include "game/ui/pfp.h"

#include "engine/render/pictures.h"
#include "engine/render/sprite_2d.h"

namespace game {

namespace {

constexpr const char* NO_HAT = "none";

void put_picture(engine::Node& portrait, const char* layer, const std::string& picture) {
    // An unknown picture clears the layer rather than leaving the earlier outfit's in place.
    if (auto* sprite = dynamic_cast<engine::Sprite2D*>(portrait.get_node_or_null(layer)))
        sprite->texture = !picture.empty() && engine::pictures::exists(picture) ? picture : std::string();
}

}  // namespace

void draw_portrait(engine::Node& portrait, const std::string& hat, const std::string& hair, const std::string& top,
                   double skin_shade) {
    // The shade scales red, green and blue alike: 0.7 shows the head at 70% of its own colour.
    if (auto* head = dynamic_cast<engine::CanvasItem*>(portrait.get_node_or_null("head")))
        head->modulate = engine::Color(skin_shade, skin_shade, skin_shade, 1.0);
    // "none" becomes an empty name, which put_picture turns into an empty layer.
    put_picture(portrait, "hat", hat == NO_HAT ? std::string() : "sprites/part_hat_" + hat);
    put_picture(portrait, "hair", "sprites/part_hair_" + hair);  // "none" names a picture of its own
    put_picture(portrait, "mask/body", "sprites/part_top_" + top);
}

REGISTER_CLASS(Pfp, "ui/pfp")

void Pfp::bind(engine::Binder<Pfp>& b) {
    BIND_SETTING(b, equipped_hat, "none");
    BIND_SETTING(b, equipped_hair, "flat");
    BIND_SETTING(b, equipped_top, "kestoval");
    BIND_SETTING(b, skin_shade, 0.7);
    BIND_METHOD(b, update_pfp);
}

// The deferred call is given the look the fields hold now.
void Pfp::_ready() { call_deferred("update_pfp", equipped_hat, equipped_hair, equipped_top, skin_shade); }

void Pfp::update_pfp(const std::string& hat, const std::string& hair, const std::string& top, double shade) {
    equipped_hat = hat;
    equipped_hair = hair;
    equipped_top = top;
    skin_shade = shade;
    draw_portrait(*this, equipped_hat, equipped_hair, equipped_top, skin_shade);
}

}  // namespace game
