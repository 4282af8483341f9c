#pragma once

// The training ground with its player and the player's HUD, on a desktop or a phone, and ways
// to reach the HUD's nodes and tap its controls.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/ui/control.h"
#include "game/ui/hud.h"
#include "tests/game/elements/test_player_fixture.h"

namespace game::testing {

/// Writes down every press and release event of the actions it listens to, as "<action> down"
/// or "<action> up".
class ActionProbe : public engine::Node {
    GCLASS(ActionProbe, engine::Node)
public:
    std::vector<std::string> actions, heard;
    void _input(const engine::InputEvent& event) override {
        for (const std::string& a : actions) {
            if (event.is_action_pressed(a))
                heard.push_back(a + " down");
            if (event.is_action_released(a))
                heard.push_back(a + " up");
        }
    }
    static void bind(engine::Binder<ActionProbe>&) {}
};

class HudTest : public PlayerTest {
protected:
    Hud* hud = nullptr;
    std::unique_ptr<engine::AudioServer> audio;  // the HUD's clicks play, silently

    void SetUp() override {
        PlayerTest::SetUp();
        audio = std::make_unique<engine::AudioServer>(tree(), true);
    }
    void TearDown() override {
        audio.reset();
        PlayerTest::TearDown();
    }

    /// Starts the training ground (on a phone with `phone`); `change` may change the player
    /// and the profile before they start. Runs the first frame.
    template <class F>
    Hud* start_hud(bool phone, F&& change) {
        engine::app_options().mobile = phone;
        start(change);
        hud = player ? dynamic_cast<Hud*>(player->get_node_or_null("ui")) : nullptr;
        EXPECT_NE(hud, nullptr);
        return hud;
    }
    Hud* start_hud(bool phone = false) {
        return start_hud(phone, [](Player&) {});
    }
    /// Runs past the HUD's late start-up steps.
    void settle() { step_seconds(Hud::LATE_START + 0.05); }

    engine::Node* node(const std::string& path) const { return hud->get_node_or_null(path); }
    bool shown(const std::string& path) const {
        engine::Node* n = node(path);
        return n && n->get("visible").booleanize();
    }
    engine::Vector2 centre_of(const std::string& path) const {
        auto* control = dynamic_cast<engine::Control*>(node(path));
        EXPECT_NE(control, nullptr) << path;
        return control ? control->get_global_rect().get_center() : engine::Vector2();
    }
    /// A click of the left button on a control, pressed and let go in two frames.
    void click(const std::string& path) {
        const engine::Vector2 at = centre_of(path);
        mouse_button(engine::MouseButton::LEFT, true, at);
        step();
        mouse_button(engine::MouseButton::LEFT, false, at);
        step();
    }
    void finger(int index, bool down, const std::string& path) {
        touch(index, down, centre_of(path));
        step();
    }

    /// A probe of `actions` in the scene, hearing events before the player.
    ActionProbe* listen(std::vector<std::string> actions) {
        auto* probe = new ActionProbe();
        probe->actions = std::move(actions);
        tree().get_current_scene()->add_child(probe);
        return probe;
    }
};

}  // namespace game::testing
