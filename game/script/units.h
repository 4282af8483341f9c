#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace game {

/// The live registries `units`: the infected, soldiers, built walls, watch towers and posts that
/// exist now. Entries are weak: an object freed with its scene stays listed and every reader skips
/// it.
class Units : public engine::Node {
    GCLASS(Units, engine::Node)
public:
    using List = std::vector<engine::Handle<engine::Node>>;

    List infecteds;
    List soldiers;
    List walls;
    List towers;
    List posts;

    static void bind(engine::Binder<Units>& b);
    /// The service under the root of the tree `from` lives in (or of the running tree).
    static Units* of(const engine::Node* from = nullptr);

    void add_infected(engine::Node* node);
    void add_soldier(engine::Node* node);
    void add_wall(engine::Node* node);
    void add_tower(engine::Node* node);
    void add_post(engine::Node* node);
    void remove_infected(engine::Node* node);
    void remove_soldier(engine::Node* node);
    void remove_wall(engine::Node* node);
    void remove_tower(engine::Node* node);
    void remove_post(engine::Node* node);
    /// Empties every list but `posts`.
    void reset();
    /// Soldiers that still exist and whose `team` is `team_name`.
    int count_soldiers_by_team(const std::string& team_name) const;

    /// The entries of `list` whose objects still exist, in order of joining.
    static std::vector<engine::Node*> existing(const List& list);

private:
    void walls_changed();
};

}  // namespace game
