/*
 * Keeps a sprite's shader parameters by name and turns them into the CanvasMaterial handed to the
 * canvas.
 */
#include "engine/render/sprite_material.h"

#include "engine/core/console.h"

namespace engine {

void SpriteMaterial::set_shader_parameter(const std::string& name, const Variant& value) {
    shader_parameters.set(name, value);
}

Variant SpriteMaterial::get_shader_parameter(const std::string& name) const { return shader_parameters.get(name); }

const CanvasMaterial* SpriteMaterial::canvas_material(CanvasMaterial& m) const {
    if (material.empty()) return nullptr;
    const Dictionary& p = shader_parameters;
    // Starts from the defaults, so nothing left in the caller's storage carries over from another
    // look.
    m = CanvasMaterial();
    if (material == "outline") {
        m.outline = p.get("enabled", true);
        m.outline_color = p.get("color", Color(1, 1, 1, 1));
        m.outline_width = p.get("width", 1.0);
    } else if (material == "hit_flash") {
        m.flash = p.get("flash", 0.0);
        m.flash_color = p.get("flash_color", Color(1, 1, 1, 1));
    } else if (material == "soft_disc") {
        m.soft_disc = true;
        m.disc_radius = p.get("current_radius", 0.116);
        m.disc_alpha = p.get("alpha_mult", 1.0);
    } else {
        // An unknown name gives the same result as an empty one: no material, and no message.
        return nullptr;
    }
    return &m;
}

}  // namespace engine
