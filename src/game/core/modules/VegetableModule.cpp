/*
 * Finds catalogue entries by name and hands out their icons and display name. The other getters
 * all go through the linear search in GetVegetableSprites and differ in how they treat an unknown
 * name: the icon getters return an empty string, while the display name throws.
 */
#include "game/core/modules/VegetableModule.h"

#include <stdexcept>

namespace Core::Modules {

const VegetableDetails* VegetableModule::GetVegetableSprites(std::string_view name) const {
    for (const VegetableDetails& vegetable : vegetables) {
        if (vegetable.name == name) {
            // This points into the vegetables vector, so adding or removing entries can leave it
            // dangling.
            return &vegetable;
        }
    }
    return nullptr;
}

std::string VegetableModule::GetVegetableIcon(std::string_view name, bool warehouse) const {
    const VegetableDetails* vegetable = GetVegetableSprites(name);
    if (vegetable == nullptr) {
        return {};
    }
    return warehouse ? vegetable->warehouseIcon : vegetable->icon;
}

std::string VegetableModule::GetUnlockIcon(std::string_view name) const {
    const VegetableDetails* vegetable = GetVegetableSprites(name);
    return vegetable != nullptr ? vegetable->unlockIcon : std::string();
}

std::string VegetableModule::GetVegetableLocalizeName(std::string_view name) const {
    const VegetableDetails* vegetable = GetVegetableSprites(name);
    if (vegetable == nullptr) {
        throw std::out_of_range("Vegetable " + std::string(name) + " is not in the catalogue");
    }
    return vegetable->GetLocalizeName();
}

}  // namespace Core::Modules
