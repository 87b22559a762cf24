/*
 * Returns the star art for a prestige number, throwing std::out_of_range when the number is
 * negative or not below the list's size.
 */
#include "game/core/modules/ConfigModule.h"

#include <stdexcept>

namespace Core::Modules {

const std::string& ConfigModule::GetStarForPrestige(int prestigeNumber) const {
    if (prestigeNumber < 0 || prestigeNumber >= static_cast<int>(prestigeStars.size())) {
        throw std::out_of_range("No prestige star for prestige " + std::to_string(prestigeNumber));
    }
    return prestigeStars[static_cast<std::size_t>(prestigeNumber)];
}

}  // namespace Core::Modules
