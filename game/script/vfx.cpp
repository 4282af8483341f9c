/*
 * Spawns an effect scene under the current scene, so the effect does not hang on the node that
 * asked for it. Missing settings, tree, scene or effect each end the call quietly.
 */
#include "game/script/vfx.h"

#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/script/audio.h"
#include "game/script/g.h"
#include "game/script/service.h"

namespace game {

REGISTER_CLASS(Vfx, "script/vfx")

void Vfx::bind(engine::Binder<Vfx>& b) { BIND_METHOD(b, particle); }

void Vfx::particle(const std::string& path, engine::Vector2 where) {
    G* g = G::of(this);
    engine::SceneTree* tree = get_tree();
    if (!g || !g->particles || !tree || !tree->get_current_scene())
        return;
    engine::Node* instance = instantiate_if_present(path);
    if (!instance)
        return;
    // The instance joins the tree before it is placed, since a global position depends on the
    // parent, and emission starts only once it stands at `where`.
    tree->get_current_scene()->add_child(instance);
    if (auto* placed = dynamic_cast<engine::Node2D*>(instance))
        placed->set_global_position(where);
    if (instance->has_member("emitting"))
        instance->set("emitting", true);
}

void spawn_particle(const engine::Node* from, const std::string& path, engine::Vector2 where) {
    if (auto* vfx = find_service<Vfx>(from, "vfx"))
        vfx->particle(path, where);
}

}  // namespace game
