#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/economy/GenericRewardsHandler.h"
#include "game/core/economy/IHasRewardsForUpgrades.h"
#include "game/core/economy/UpgradableElementMath.h"

namespace Core::Economy {

// The level math of one city shop: its income per product, its shelves and the raw materials a product
// needs, paid in dollars and shared by every location.
class ShopMath : public UpgradableElementMath, public IHasRewardsForUpgrades {
public:
    // shopIndex selects the balance entry (beyond the tables it throws std::out_of_range); i2Key names the
    // shop in its save keys. Needs the economy.
    ShopMath(int shopIndex, std::string i2Key);

    std::string LevelSaveKey() const override { return _i2Key + "_level"; }
    std::string UpgradeMethodSaveKey() const override { return "shops_upgrade_method"; }
    float UpgradeDiscountMultiplier() const override { return 1.0f; }
    int DefaultLevel() const override { return 1; }
    SoftCurrency& Currency() const override;
    std::string Name() const override { return "shop_" + _i2Key; }
    void CalculateBaseValues() override;

    int Index() const { return _shopIndex; }

    // Dollars per product; no prestige factor.
    double Income() const { return GetIncome(Level()); }
    double GetIncome(int level) const { return AtLevel(_income, level); }
    int Shelves() const { return GetShelves(Level()); }
    int GetShelves(int level) const { return AtLevel(_shelves, level); }
    float RawMaterials() const { return CalculateRawMaterials(Level()); }
    // A change frequency of 0 or less keeps the base value at every level.
    static float CalculateRawMaterials(int level);

    // The milestones are the levels that open a shelf.
    const IRewardsHandler& RewardsHandler() const override { return *_rewardsHandler; }

private:
    int _shopIndex;
    std::string _i2Key;
    std::vector<double> _income;
    std::vector<int> _shelves;
    std::unique_ptr<GenericRewardsHandler> _rewardsHandler;
};

}  // namespace Core::Economy
