#pragma once

namespace Gameplay::Managers {

// How rare a manager is; it indexes the quality and booster tables.
enum class ManagerQuality { Common = 0, Rare = 1, Legendary = 2 };

}  // namespace Gameplay::Managers
