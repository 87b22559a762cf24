#pragma once

#include <string>

namespace Core {

// One vegetable of the catalogue: its name (the identity), its localization key and its art.
struct VegetableDetails {
    std::string name;
    std::string i2Key = "i2_key";
    std::string icon;
    std::string warehouseIcon;
    std::string growingSprite;
    std::string grownSprite;
    std::string unlockIcon;

    std::string GetLocalizeName() const;
};

}  // namespace Core
