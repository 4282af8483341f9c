#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/node.h"

namespace game {

/// The outfit component `outfit` of a rigged figure: settles once at start what the figure wears
/// and how dark its skin is (by the figure's `selection_type`), puts the pictures
/// `sprites/part_<slot>_<value>` on the rig and tells the figure whether it is barefoot. The
/// settled values stay readable here for the portrait, the corpse and the knocked-off hat.
class Outfit : public engine::Node {
    GCLASS(Outfit, engine::Node)

public:
    engine::Handle<engine::Node> person;
    engine::Handle<engine::Sprite2D> head, facial, hat, hair, webbing, top;
    engine::Handle<engine::Sprite2D> leg_left, leg_right, shin_left, shin_right;
    engine::Handle<engine::Sprite2D> foot_left, foot_right;
    engine::Array skin_parts;  // 2D nodes (or paths to them from this node) tinted by the skin shade
    std::string selection_type = "random";
    std::string equipped_head, equipped_facial, equipped_hat, equipped_hair, equipped_webbing, equipped_top,
        equipped_bottom, equipped_foot;
    double skin_shade = 0.0;
    std::string affiliation = "regular";
    double min_outfit_shade = 0.8;
    double max_outfit_shade = 1.0;

    void _ready() override;

    void inherit_from_person();
    void transform();
    void override(const std::string& hat_value, const std::string& hair_value, const std::string& webbing_value,
                  const std::string& top_value, const std::string& bottom_value, const std::string& foot_value,
                  const std::string& head_value, const std::string& facial_value);
    void shade_skins(double shade);
    void shade_outfits();
    void update_barefoot();

    void head_change_texture(const std::string& value);
    void facial_change_texture(const std::string& value);
    void hat_change_texture(const std::string& value);
    void hair_change_texture(const std::string& value);
    void webbing_change_texture(const std::string& value);
    void top_change_texture(const std::string& value);
    void bottom_change_texture(const std::string& value);
    void foot_change_texture(const std::string& value);

    static void bind(engine::Binder<Outfit>& b);

private:
    void copy_manual_look(engine::Node* from);
    void copy_global_look();
    void draw_random_look();
};

/// The look settings every dressed person offers its outfit component, with the person's defaults.
template <class Person>
void bind_person_look(engine::Binder<Person>& b) {
    BIND_SETTING(b, selection_type, "random");
    BIND_SETTING(b, affiliation, "regular");
    BIND_SETTING(b, equipped_head, "");
    BIND_SETTING(b, equipped_facial, "");
    BIND_SETTING(b, equipped_hat, "");
    BIND_SETTING(b, equipped_hair, "");
    BIND_SETTING(b, equipped_webbing, "");
    BIND_SETTING(b, equipped_top, "");
    BIND_SETTING(b, equipped_bottom, "");
    BIND_SETTING(b, equipped_foot, "");
    BIND_SETTING(b, skin_shade, 0.7);
}

}  // namespace game
