#pragma once

// A headless tree with the profile services and a current scene, where dressed figures
// (sprites/mannequin on the jointed rig) are spawned and settle.

#include <string>

#include "engine/core/rng.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/packed_scene.h"
#include "game/components/outfit.h"
#include "game/sprites/mannequin.h"
#include "tests/game/script/test_g_fixture.h"

namespace game::testing {

class FigureTest : public ProfileTest {
protected:
    static constexpr uint64_t SEED = 4242;
    G* g = nullptr;

    void SetUp() override {
        ProfileTest::SetUp();
        engine::rng().seed(SEED);
        g = start_services();
        enter_scene();
        console.clear();
    }

    /// A figure with `settings` set on the person before it enters the current scene.
    Mannequin* spawn(const engine::Dictionary& settings = {}) {
        auto* figure = dynamic_cast<Mannequin*>(engine::instantiate_scene("sprites/mannequin"));
        EXPECT_NE(figure, nullptr);
        if (!figure) return nullptr;
        for (const auto& [key, value] : settings)
            figure->set(key.to_string(), value);
        tree.get_current_scene()->add_child(figure);
        return figure;
    }

    /// Spawns and lets the deferred dressing steps run.
    Mannequin* dressed(const engine::Dictionary& settings = {}) {
        Mannequin* figure = spawn(settings);
        settle();
        return figure;
    }

    void settle() { step_frames(2); }

    static Outfit* outfit_of(engine::Node* figure) { return figure->get_node_as<Outfit>(engine::NodePath("outfit")); }

    /// A rig sprite by its path below the figure's `sprite`.
    static engine::Sprite2D* part(engine::Node* figure, const std::string& path) {
        return figure->get_node_as<engine::Sprite2D>(engine::NodePath("sprite/hip/" + path));
    }
    static std::string picture(engine::Node* figure, const std::string& path) {
        engine::Sprite2D* sprite = part(figure, path);
        return sprite ? sprite->texture : "<no sprite " + path + ">";
    }
};

// Rig paths of the dressed sprites.
inline const char* HEAD = "body/head/head";
inline const char* FACIAL = "body/head/facial";
inline const char* HAT = "body/head/hat";
inline const char* HAIR = "body/head/hair";
inline const char* TOP = "body/body";
inline const char* WEBBING = "body/body/webbing";
inline const char* LEG_LEFT = "leg_left/leg_left";
inline const char* LEG_RIGHT = "leg_right/leg_right";
inline const char* SHIN_LEFT = "leg_left/shin_left/shin_left";
inline const char* SHIN_RIGHT = "leg_right/shin_right/shin_right";
inline const char* BOOT_LEFT = "leg_left/shin_left/foot_left/boot_left";
inline const char* BOOT_RIGHT = "leg_right/shin_right/foot_right/boot_right";
inline const char* BARE_FOOT_LEFT = "leg_left/shin_left/foot_left/foot_left";

}  // namespace game::testing
