/*
 * Builds a shop's per-level shelves, upgrade prices and product income from the balance entry at
 * its index. Dollars are its currency, and raw materials are computed on demand from remote config
 * instead of a table.
 */
#include "game/core/economy/ShopMath.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/CoreMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"

namespace Core::Economy {
namespace {

const Configuration::ShopBalanceParameters& BalanceParams(int shopIndex) {
    return Game::Economy().Shops().at(static_cast<std::size_t>(shopIndex));
}

}  // namespace

ShopMath::ShopMath(int shopIndex, std::string i2Key)
    : UpgradableElementMath(true, SDK::RemoteConfig::MaxShopLevel),
      _shopIndex(shopIndex),
      _i2Key(std::move(i2Key)) {
    const auto& params = BalanceParams(_shopIndex);
    _shelves = CoreMath::CalculateIncrementalRange(Game::Economy().ShelvesLevels(), 1, MaxLevel());
    CalculateUpgradesPrices(params.parameters, params.baseUpgradePrice);
    CalculateBaseValues();
    // The levels that add shelves also serve as the reward milestones, so changing that set moves
    // both.
    _rewardsHandler = std::make_unique<GenericRewardsHandler>(*this, Game::Economy().ShelvesLevels());
}

SoftCurrency& ShopMath::Currency() const {
    if (SoftCurrency* dollars = Game::Get<Modules::CurrencyModule>()->SoftCurrencies("dollars")) {
        return *dollars;
    }
    throw std::logic_error("The dollars are read before the currency module is initialised");
}

// Unlike the farm and field tables, the income starts from its base value without a prestige
// multiplier.
void ShopMath::CalculateBaseValues() {
    const auto& params = BalanceParams(_shopIndex);
    _income = CoreMath::CalculateValuesRange(params.parameters, params.baseProductIncome, MaxLevel());
}

float ShopMath::CalculateRawMaterials(int level) {
    const float base = SDK::RemoteConfig::RawMaterialsBaseValue.Value();
    const int frequency = SDK::RemoteConfig::FrequencyOfRawMaterialsChange.Value();
    // Dividing by no frequency would give an infinite number of steps.
    if (frequency <= 0) {
        return base;
    }
    // Only completed steps count: with base 10, frequency 5 and change 2, level 4 gives 10, level
    // 5 gives 12 and level 12 gives 14.
    const float steps = std::floor(static_cast<float>(level) / static_cast<float>(frequency));
    return base + steps * SDK::RemoteConfig::RawMaterialsChangeValue.Value();
}

}  // namespace Core::Economy
