#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/VegetableDetails.h"

namespace Core::Modules {

// The vegetable catalogue; every lookup takes the first entry of the given name.
class VegetableModule {
public:
    static constexpr const char* kModuleName = "VegetableModule";

    std::vector<VegetableDetails> vegetables;

    // The sprite names below are empty for a name the catalogue does not hold.
    std::string GetVegetableIcon(std::string_view name, bool warehouse) const;
    std::string GetUnlockIcon(std::string_view name) const;
    // Null for a name the catalogue does not hold.
    const VegetableDetails* GetVegetableSprites(std::string_view name) const;
    // The name must be in the catalogue.
    std::string GetVegetableLocalizeName(std::string_view name) const;
};

}  // namespace Core::Modules
