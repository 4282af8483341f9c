#pragma once

// The training ground with the project's services, a fresh user data directory per test, and
// helpers to reach the player and step it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "game/elements/movement.h"
#include "game/elements/player.h"
#include "game/script/g.h"
#include "tests/game/user_dir_fixture.h"

namespace game::testing {

using engine::testing::SignalRecorder;

/// Stands in for the HUD and the speech bubble: records every call by name.
class CallLog : public engine::Node2D {
    GCLASS(CallLog, engine::Node2D)
public:
    engine::Array calls;
    void update_equipped(const std::string& type) { log("update_equipped", type); }
    void update_weapons(const std::string& slot, const std::string& id) { log("update_weapons", slot + ":" + id); }
    void reset_ammo_ui() { log("reset_ammo_ui", true); }
    void chamber_content(int n) { log("chamber_content", n); }
    void magazine_content(int n) { log("magazine_content", n); }
    void toggle_hud(bool on) { log("toggle_hud", on); }
    void show_commands() { log("show_commands", true); }
    void ui_visible(bool shown) { log("ui_visible", shown); }
    void toggle_wheel(bool on) { log("toggle_wheel", on); }
    void say(const std::string& text, double decay) { log("say", text + "/" + std::to_string(decay)); }
    static void bind(engine::Binder<CallLog>& b) {
        BIND_METHOD(b, update_equipped);
        BIND_METHOD(b, update_weapons);
        BIND_METHOD(b, reset_ammo_ui);
        BIND_METHOD(b, chamber_content);
        BIND_METHOD(b, magazine_content);
        BIND_METHOD(b, toggle_hud);
        BIND_METHOD(b, show_commands);
        BIND_METHOD(b, ui_visible);
        BIND_METHOD(b, toggle_wheel);
        BIND_METHOD(b, say);
    }
    bool has_call(const std::string& method, const engine::Variant& arg) const {
        return calls.has(engine::Array{method, arg});
    }
    /// The argument of the last call of `method`; nil when there was none.
    engine::Variant last(const std::string& method) const {
        for (size_t i = calls.size(); i-- > 0;)
            if (engine::Array call = calls[i]; call[0].to_string() == method)
                return call[1];
        return engine::Variant();
    }

private:
    void log(const std::string& method, const engine::Variant& arg) { calls.push_back(engine::Array{method, arg}); }
};

class PlayerTest : public UserDirTest {
protected:
    static constexpr const char* GROUND = "scenes/training_ground";

    Player* player = nullptr;
    std::unique_ptr<engine::AudioServer> audio_server;

    void SetUp() override {
        UserDirTest::SetUp();
        audio_server = std::make_unique<engine::AudioServer>(tree(), true);  // shots and impacts are heard
    }

    void TearDown() override {
        audio_server.reset();
        UserDirTest::TearDown();
    }

    /// Starts the services and the training ground; `before_start` may change the player before
    /// it enters the tree. Runs the first frame.
    template <class F>
    Player* start(F&& before_start) {
        EXPECT_TRUE(tree().load_project(engine::resources::path_of("project", ".json")));
        engine::Node* scene = engine::instantiate_scene(GROUND);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        player = dynamic_cast<Player*>(scene->get_node_or_null("player"));
        EXPECT_NE(player, nullptr);
        before_start(*player);
        root()->add_child(scene);
        tree().set_current_scene(scene);
        step();
        return player;
    }
    Player* start() {
        return start([](Player&) {});
    }

    CallLog* hud = nullptr;

    /// Starts with a recording HUD (with its `canvas`) under the player in place of its own.
    template <class F>
    void start_with_hud(F&& change) {
        start([&](Player& p) {
            if (engine::Node* own = p.get_node_or_null("ui")) {
                p.remove_child(own);
                delete own;
            }
            hud = new CallLog();
            hud->set_name("ui");
            auto* canvas = new engine::Node2D();
            canvas->set_name("canvas");
            hud->add_child(canvas);
            p.add_child(hud);
            change(p);
        });
    }

    /// The words of the toasts shown so far.
    std::vector<std::string> toasts() {
        std::vector<std::string> words;
        for (engine::Node* child : root()->get_children())
            if (child->is_class("ui/message"))
                if (engine::Node* text = child->get_node_or_null("text"))
                    words.push_back(text->get("text").to_string());
        return words;
    }

    G* g() { return G::of(root()); }
    Movement* movement() { return player->movement(); }
    std::string animation() { return player->anim()->get_assigned_animation(); }

    /// Lets the player settle on the ground after start.
    void land() {
        for (int i = 0; i < 60 && !player->is_on_floor(); ++i)
            step();
        ASSERT_TRUE(player->is_on_floor());
    }

    /// Places the player in the open air above the flat ground, at rest.
    void lift(double height) {
        player->set_global_position(engine::Vector2(0, -height));
        player->velocity = engine::Vector2();
        step();
    }

    void hold(const std::string& action) {
        press(action);
        step();
    }
    void let_go(const std::string& action) {
        release(action);
        step();
    }
    /// An input event that is no key: the movement node re-reads the held keys on it.
    void wiggle_mouse() {
        push(std::make_shared<engine::InputEventMouseMotion>(engine::Vector2(1, 1), engine::Vector2(1, 1)));
        step();
    }

    /// A file of the user data directory, empty when missing.
    static std::string read_user_file(const std::string& name) { return engine::files::read_file(name).value_or(""); }
    static void write_user_file(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::files::write_file_atomic(name, text));
    }
};

}  // namespace game::testing
