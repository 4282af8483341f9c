#pragma once

// A headless field for firearms: the profile, hub and sound services, a HUD that records its
// counters, and wielders, listeners and victims that offer only what a firearm calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/class_db.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/core/app_options.h"
#include "engine/scene/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resources.h"
#include "game/script/firearm.h"
#include "game/script/g.h"
#include "tests/harness/test_tree.h"

namespace game::testing {

/// A person that carries weapons: a team, an inventory of cartridges and, like the player, an
/// `update_inventory` that drops a kind whose count reached 0.
class WielderDouble : public engine::Node2D {
    GCLASS(WielderDouble, engine::Node2D)
public:
    std::string team = "ally";
    engine::Dictionary inventory;
    std::vector<std::string> inventory_updates;

    void update_inventory(const std::string& kind) {
        inventory_updates.push_back(kind);
        if (inventory.has(kind) && inventory.get(kind, engine::Variant(0)).as_int() <= 0)
            inventory.erase(kind);
    }
    static void bind(engine::Binder<WielderDouble>& b) {
        BIND_SETTING(b, team, "ally");
        BIND_SETTING(b, inventory, engine::Dictionary());
        BIND_METHOD(b, update_inventory);
    }
};

/// The HUD's two ammunition counters.
class HudDouble : public engine::Node {
    GCLASS(HudDouble, engine::Node)
public:
    std::vector<std::pair<std::string, int>> shown;
    void chamber_content(int n) { shown.emplace_back("chamber", n); }
    void magazine_content(int n) { shown.emplace_back("magazine", n); }
    static void bind(engine::Binder<HudDouble>& b) {
        BIND_METHOD(b, chamber_content);
        BIND_METHOD(b, magazine_content);
    }
};

/// A body that hears shots: a soldier (`beAlerted`) or, in group `infected`, an aswang.
class ListenerDouble : public engine::CharacterBody2D {
    GCLASS(ListenerDouble, engine::CharacterBody2D)
public:
    engine::Variant enemy;
    std::vector<engine::Array> alerts;
    std::vector<std::string> requests;  // change_context / change_state calls

    void beAlerted(const std::string& mode, const engine::Variant& subject) {
        alerts.push_back(mode.empty() && subject.is_nil() ? engine::Array() : engine::Array{mode, subject});
    }
    void change_context(const std::string& c) { requests.push_back("context " + c); }
    void change_state(const std::string& s) { requests.push_back("state " + s); }
    static void bind(engine::Binder<ListenerDouble>& b) {
        BIND_SETTING(b, enemy, engine::Variant());
        BIND_METHOD(b, beAlerted, std::string(), engine::Variant());
        BIND_METHOD(b, change_context);
        BIND_METHOD(b, change_state);
    }
};

/// The root of a person that takes `damage`.
class VictimDouble : public engine::Node2D {
    GCLASS(VictimDouble, engine::Node2D)
public:
    std::vector<double> damages;
    void damage(double amount) { damages.push_back(amount); }
    static void bind(engine::Binder<VictimDouble>& b) { BIND_METHOD(b, damage); }
};

class FirearmTest : public engine::testing::TestTree {
protected:
    std::string dir;
    std::unique_ptr<engine::AudioServer> audio_server;
    G* g = nullptr;
    HudDouble* hud = nullptr;

    void SetUp() override {
        TestTree::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "insurrecto-firearm-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::app_options() = engine::AppOptions{};
        engine::app_options().user_dir = dir;
        engine::app_options().headless = true;
        engine::resources::set_root(INSURRECTO_RES_DIR);
        audio_server = std::make_unique<engine::AudioServer>(tree(), true);
        add_service("s", "script/s");
        g = dynamic_cast<G*>(add_service("g", "script/g"));
        add_service("audio", "script/audio");
        hud = add(new HudDouble());
        hud->add_to_group("ui_hud_main");
        step();
        clear_lines();
    }

    void TearDown() override {
        audio_server.reset();
        TestTree::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::app_options() = engine::AppOptions{};
    }

    engine::Node* add_service(const char* name, const char* cls) {
        auto* node = dynamic_cast<engine::Node*>(engine::ClassDB::create(cls));
        node->set_name(name);
        root()->add_child(node);
        return node;
    }

    WielderDouble* wielder(const std::string& team = "ally", engine::Vector2 at = {}) {
        auto* w = add(new WielderDouble());
        w->team = team;
        w->position = at;
        w->add_to_group("soldier");
        return w;
    }

    /// The weapon scene `elements/weapon_<id>` in `holder`'s hand (or on its own), shown, with
    /// the given counts; its wielder is known after one frame.
    Firearm* gun(const std::string& id, engine::Node* holder, int chamber, int magazine) {
        auto* weapon = dynamic_cast<Firearm*>(engine::instantiate_scene("elements/weapon_" + id));
        EXPECT_TRUE(weapon) << id;
        if (!weapon)
            return nullptr;
        weapon->chamber_content = chamber;
        weapon->magazine_content = magazine;
        add(weapon, holder);
        weapon->input = true;
        step();
        return weapon;
    }

    /// Every node under the root in group `group`.
    int count_in_group(const std::string& group) { return int(tree().get_nodes_in_group(group).size()); }

};

}  // namespace game::testing
