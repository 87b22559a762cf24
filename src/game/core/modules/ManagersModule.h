#pragma once

#include <string>

#include "engine/json/OrderedMap.h"
#include "game/gameplay/managers/ManagerBoosterType.h"
#include "game/gameplay/managers/ManagerQuality.h"

namespace Core::Modules {

// The managers' art by quality and booster, and the booster type each managers collection carries.
class ManagersModule {
public:
    static constexpr const char* kModuleName = "ManagersModule";

    using QualitySprites = Engine::OrderedMap<Gameplay::Managers::ManagerQuality, std::string>;
    using BoosterSprites = Engine::OrderedMap<Gameplay::Managers::ManagerBoosterType, std::string>;

    QualitySprites managersBackgrounds;
    QualitySprites boostersButtons;
    QualitySprites boosterWindowButtons;
    // By collection key ("fields_managers", "tractor_managers", ...).
    Engine::OrderedMap<std::string, BoosterSprites> boostersIcons;
    Engine::OrderedMap<std::string, Gameplay::Managers::ManagerBoosterType> newSystemType;
    Engine::OrderedMap<std::string, Gameplay::Managers::ManagerBoosterType> tutorialTypes;
    std::string boosterButtonBackgroundLocked;
    std::string disabledBoosterButton;
    std::string disabledWindowBoosterButton;
};

}  // namespace Core::Modules
