#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/node2d.h"
#include "game/script/census.h"
#include "game/script/lv.h"
#include "game/script/units.h"
#include "tests/harness/test_tree.h"

namespace game::testing {

/// A headless tree with the services `units`, `census` and `lv` under its root.
class ServicesTest : public engine::testing::TestTree {
protected:
    Units* units = nullptr;
    Census* census = nullptr;
    Lv* lv = nullptr;

    void SetUp() override {
        TestTree::SetUp();
        units = add_service<Units>("units");
        census = add_service<Census>("census");
        lv = add_service<Lv>("lv");
    }

    template <class T>
    T* add_service(const char* name) {
        auto* service = new T();
        service->set_name(name);
        root()->add_child(service);
        return service;
    }

    /// A new node in the test scene.
    template <class T, class... A>
    T* spawn(A&&... args) {
        return add(new T(std::forward<A>(args)...));
    }

    engine::Node2D* wall_at(double x) {
        auto* wall = spawn<engine::Node2D>();
        wall->position = engine::Vector2(x, 0);
        return wall;
    }
};

}  // namespace game::testing
