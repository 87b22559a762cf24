#pragma once

namespace Enums {

// The player's actions that earn experience.
enum class ExperienceActivity {
    Upgrade = 0,
    FieldPurchase = 1,
    LocationPurchase = 2,
    CartonTap = 3,
    VegetableHarvest = 4
};

}  // namespace Enums
