/*
 * Turns the profile's rank and plate colour into two picture paths and shows them on the child
 * nodes `rank` and `bg`. `rank_update` looks each value up in a constant table and hands the path
 * to `put_picture`. The halves are independent: an unknown colour logs a message and keeps the old
 * plate, while the rank is still drawn.
 */
#include "game/ui/rank.h"

#include <algorithm>
#include <iterator>

#include "engine/render/sprite_2d.h"
#include "game/script/g.h"

namespace game {

namespace {

struct Insignia {
    int rank;
    const char* name;  // empty: no insignia
};

// From the private to the generalissimo; the picture is sprites/rank_<rank>_<name>.
constexpr Insignia INSIGNIA[] = {
    {15, ""},
    {14, "soldier"},
    {13, "corporal"},
    {12, "sergeant"},
    {11, "secondLieutenant"},
    {10, "firstLieutenant"},
    {9, "captain"},
    {8, "major"},
    {7, "lieutenantColonel"},
    {6, "colonel"},
    {5, "brigadierGeneral"},
    {4, "divisionGeneral"},
    {3, "lieutenantGeneral"},
    {2, "captainGeneral"},
    {1, "generalissimo"},
};

// The plates behind the insignia; the picture is sprites/rankBG_<colour>.
constexpr const char* BACKGROUNDS[] = {"blue", "red", "black", "gray"};

// A missing child arrives here as null, the cast keeps it null, and nothing is drawn; a node of
// another class is passed over likewise.
void put_picture(engine::Node* layer, const std::string& picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite2D*>(layer))
        sprite->texture = picture;
}

}  // namespace

REGISTER_CLASS(Rank, "ui/rank")

void Rank::bind(engine::Binder<Rank>& b) { BIND_METHOD(b, rank_update); }

std::optional<std::string> Rank::insignia_picture(int rank) {
    const auto row =
        std::find_if(std::begin(INSIGNIA), std::end(INSIGNIA), [&](const Insignia& i) { return i.rank == rank; });
    if (row == std::end(INSIGNIA))
        return std::nullopt;
    // Rank 15 yields an empty path, which clears the texture, while none leaves it untouched. Rank
    // 14 gives "sprites/rank_14_soldier".
    if (!*row->name)
        return std::string();
    return "sprites/rank_" + std::to_string(rank) + "_" + row->name;
}

std::optional<std::string> Rank::background_picture(const std::string& colour) {
    if (std::find(std::begin(BACKGROUNDS), std::end(BACKGROUNDS), colour) == std::end(BACKGROUNDS))
        return std::nullopt;
    return "sprites/rankBG_" + colour;
}

// The deferred call goes by name, so `rank_update` must stay registered in `bind`.
void Rank::_ready() { call_deferred("rank_update"); }

void Rank::rank_update() {
    G* g = G::of(this);
    if (!g)
        return;
    if (const auto plate = background_picture(g->player_rank_bg))
        put_picture(get_node_or_null("bg"), *plate);
    else
        g->message("No rank background found.");
    if (const auto insignia = insignia_picture(g->player_rank))
        put_picture(get_node_or_null("rank"), *insignia);
    else
        g->message("No rank found.");
}

}  // namespace game
