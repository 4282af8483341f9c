/*
 * Keeps lists of weak handles to the nodes that join and leave them. The add and remove methods go
 * through two helpers that ignore null and keep each list free of duplicates, while readers go
 * through `existing` to get plain pointers. Changes to the wall list through `add_wall` and
 * `remove_wall` are also passed on to `Lv`.
 */
#include "game/script/units.h"

#include <algorithm>

#include "game/script/lv.h"
#include "game/script/service.h"

namespace game {

using engine::Node;

REGISTER_CLASS(Units, "script/units")

namespace {

// Joining twice has no effect, so a node is counted once and a single removal is enough. New
// entries go to the end, which keeps the order of joining.
void add_once(Units::List& list, Node* node) {
    if (node && std::find(list.begin(), list.end(), engine::Handle<Node>(node)) == list.end())
        list.emplace_back(node);
}

// Removing a node that is not listed does nothing; the others keep their order.
void remove_from(Units::List& list, Node* node) {
    if (!node) return;
    const auto it = std::find(list.begin(), list.end(), engine::Handle<Node>(node));
    if (it != list.end()) list.erase(it);
}

}  // namespace

void Units::bind(engine::Binder<Units>& b) {
    BIND_SETTING(b, infecteds, engine::Array());
    BIND_SETTING(b, soldiers, engine::Array());
    BIND_SETTING(b, walls, engine::Array());
    BIND_SETTING(b, towers, engine::Array());
    BIND_SETTING(b, posts, engine::Array());
    BIND_METHOD(b, add_infected);
    BIND_METHOD(b, add_soldier);
    BIND_METHOD(b, add_wall);
    BIND_METHOD(b, add_tower);
    BIND_METHOD(b, add_post);
    BIND_METHOD(b, remove_infected);
    BIND_METHOD(b, remove_soldier);
    BIND_METHOD(b, remove_wall);
    BIND_METHOD(b, remove_tower);
    BIND_METHOD(b, remove_post);
    BIND_METHOD(b, reset);
    BIND_METHOD(b, count_soldiers_by_team);
}

Units* Units::of(const Node* from) { return find_service<Units>(from, "units"); }

void Units::add_infected(Node* node) { add_once(infecteds, node); }
void Units::add_soldier(Node* node) { add_once(soldiers, node); }
void Units::add_tower(Node* node) { add_once(towers, node); }
void Units::add_post(Node* node) { add_once(posts, node); }
void Units::remove_infected(Node* node) { remove_from(infecteds, node); }
void Units::remove_soldier(Node* node) { remove_from(soldiers, node); }
void Units::remove_tower(Node* node) { remove_from(towers, node); }
void Units::remove_post(Node* node) { remove_from(posts, node); }

// The list is changed first, so that `update_walls` runs with the new wall already in it. The call
// is made even when the node was null or already listed.
void Units::add_wall(Node* node) {
    add_once(walls, node);
    walls_changed();
}

void Units::remove_wall(Node* node) {
    remove_from(walls, node);
    walls_changed();
}

void Units::reset() {
    infecteds.clear();
    soldiers.clear();
    walls.clear();
    towers.clear();
}

int Units::count_soldiers_by_team(const std::string& team_name) const {
    int count = 0;
    // Nodes without a `team` member are passed over before `get` is tried on them.
    for (Node* soldier : existing(soldiers))
        if (soldier->has_member("team") && soldier->get("team") == team_name) ++count;
    return count;
}

// Freed entries are left out of the result but not erased from `list`, so the list's size can
// exceed the number returned.
std::vector<Node*> Units::existing(const List& list) {
    std::vector<Node*> alive;
    for (const auto& entry : list)
        if (Node* node = entry.get()) alive.push_back(node);
    return alive;
}

void Units::walls_changed() {
    // Without an `Lv` to be found, the wall list still changes and nothing is told.
    if (Lv* lv = Lv::of(this)) lv->update_walls();
}

}  // namespace game
