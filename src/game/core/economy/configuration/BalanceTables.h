#pragma once

#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "game/core/economy/configuration/CoinsProgressGateParameters.h"
#include "game/core/economy/configuration/FieldAdCounter.h"
#include "game/core/economy/configuration/LocationParameters.h"
#include "game/core/economy/configuration/ManagerQualityParameters.h"
#include "game/core/economy/configuration/ManagersParameters.h"
#include "game/core/economy/configuration/PriceParameters.h"
#include "game/core/economy/configuration/ProgressGateParameters.h"
#include "game/gameplay/boosters/Booster.h"
#include "game/gameplay/managers/ManagerBoosterType.h"
#include "game/gameplay/managers/ManagerQuality.h"
#include "game/offers/ViewSettings.h"

namespace Core::Economy::Configuration {

// The nested table shapes of the balance, named once so that parser, economy and tests agree.
template <class T>
using PerLocation = std::vector<std::vector<T>>;

using ManagersTable = Engine::OrderedMap<std::string, ManagersParameters>;
using ManagersQualityTable = Engine::OrderedMap<Gameplay::Managers::ManagerQuality, ManagerQualityParameters>;
using ManagersBoostersTable =
    Engine::OrderedMap<std::string,
                       Engine::OrderedMap<Gameplay::Managers::ManagerBoosterType,
                                          Engine::OrderedMap<Gameplay::Managers::ManagerQuality, float>>>;
using BoostersColorsTable = Engine::OrderedMap<float, std::string>;
using PassiveOffersTable = Engine::OrderedMap<double, Interface::ConfigurableComponents::ViewSettings>;
using NotificationsTable = Engine::OrderedMap<int, Gameplay::Boosters::Booster>;

}  // namespace Core::Economy::Configuration
