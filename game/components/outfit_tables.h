#pragma once

#include <string>
#include <vector>

namespace game {

/// The random look of one side or unit: every list is drawn from with equal chance per entry,
/// so a value that stands twice is twice as likely.
struct AffiliationLook {
    std::string affiliation;
    std::vector<std::string> hair;  // empty: the common pool alone decides
    std::vector<std::string> hat;
    std::vector<std::string> webbing;
    std::vector<std::string> top;
    std::vector<std::string> bottom;
    std::vector<std::string> foot;
    double skin_min = 0.21, skin_max = 1.4;
    /// With chance one half the skin comes from [dark_min, dark_max] instead.
    bool split_skin = false;
    double dark_min = 0.0, dark_max = 0.0;
};

/// The hair every random figure draws first.
const std::vector<std::string>& common_hair_pool();
/// The look of `affiliation`, or nullptr when the game has no table for it.
const AffiliationLook* affiliation_look(const std::string& affiliation);
/// Every affiliation with a table, in the game's order.
const std::vector<AffiliationLook>& affiliation_looks();

}  // namespace game
