#pragma once

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/variant.h"
#include "engine/render/canvas.h"

namespace engine {

/// The shader look of a sprite, as its scene names it: `material` is "" (none), "outline" (held
/// items and weapons: parameters "enabled", "color", "width"), "hit_flash" ("flash" 0..1,
/// "flash_color") or "soft_disc" (muzzle smoke: "current_radius" as a fraction of the picture's
/// width, "alpha_mult"); `shader_parameters` holds the parameters. Mixed into sprite kinds.
struct SpriteMaterial {
    std::string material;
    Dictionary shader_parameters;

    void set_shader_parameter(const std::string& name, const Variant& value);
    Variant get_shader_parameter(const std::string& name) const;
    /// What the canvas draws for it; nullptr without a material.
    const CanvasMaterial* canvas_material(CanvasMaterial& storage) const;

    template <class T>
    static void bind_material(Binder<T>& b) {
        BIND_SETTING(b, material, "");
        BIND_SETTING(b, shader_parameters, Dictionary());
        BIND_METHOD(b, set_shader_parameter);
        BIND_METHOD(b, get_shader_parameter);
    }
};

}  // namespace engine
