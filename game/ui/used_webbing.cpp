/*
 * Takes the first character of the webbing text from the player or from G, depending on the
 * selection type, and turns such a character into a number.
 */
#include "game/ui/used_webbing.h"

#include <cctype>

#include "game/script/g.h"

namespace game {

std::optional<std::string> used_webbing_of(const engine::Node* player) {
    if (!player || !player->has_member("selection_type"))
        return std::nullopt;
    const std::string type = player->get("selection_type").as_string();
    if ((type == "manual" || type == "random") && player->has_member("equipped_webbing"))
        return player->get("equipped_webbing").as_string().substr(0, 1);
    if (type == "global") {
        const G* g = G::of(player);
        return g ? g->player_webbing.substr(0, 1) : "";
    }
    return std::nullopt;
}

int webbing_count(const std::string& digit) {
    // The cast is needed because isdigit is undefined for negative values. "3" gives 3, "x" gives
    // 0.
    return !digit.empty() && std::isdigit(static_cast<unsigned char>(digit[0])) ? digit[0] - '0' : 0;
}

}  // namespace game
