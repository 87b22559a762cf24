#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/economy/GenericRewardsHandler.h"
#include "game/core/economy/IHasRewardsForUpgrades.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/gameplay/managers/ManagerBoosterType.h"

namespace Gameplay::Farm {
class Field;
}
namespace Gameplay::Managers {
class ManagersCollection;
}

namespace Core::Economy {

// The level math of one field of the current location: its vegetable's price, the seeds of a cycle, the
// coins per second, and what buying the field costs.
class FieldMath : public UpgradableElementMath, public IHasRewardsForUpgrades {
public:
    // A field that does not exist (null or destroyed) stands for the scene's first field. Needs the economy;
    // a field number beyond the balance tables throws std::out_of_range.
    explicit FieldMath(Engine::Ref<Gameplay::Farm::Field> field);

    std::string LevelSaveKey() const override;
    std::string UpgradeMethodSaveKey() const override { return "fields_upgrade_method"; }
    float UpgradeDiscountMultiplier() const override;
    // A returning player's converted field level, else 1.
    int DefaultLevel() const override;
    SoftCurrency& Currency() const override;
    std::string Name() const override;
    void CalculateBaseValues() override;

    int Number() const { return _number; }
    // The collection of the field's managers; without one every booster reads 1.
    void SetManagersCollection(const Gameplay::Managers::ManagersCollection* collection) {
        _managersCollection = collection;
    }

    float VegetablePriceMultiplier() const;
    bool IsVegetablePriceMultiplierActive() const { return VegetablePriceMultiplier() > 1.0f; }
    float CycleDuration() const;
    // Of this field at the current location.
    double CoinsPurchasePrice() const;
    double DiamondsPurchasePrice() const;

    int Seeds() const { return GetSeeds(Level()); }
    int GetSeeds(int level) const { return AtLevel(_seeds, level); }
    double VegetablePrice() const { return GetVegetablePrice(Level()); }
    double GetVegetablePrice(int level) const;
    // The coins of one full cycle.
    double Crops() const { return CalculateCrops(Level()); }
    double CalculateCrops(int level) const;
    // Coins per second.
    double WorkSpeed() const { return CalculateWorkSpeed(Level()); }
    double CalculateWorkSpeed(int level) const;
    // Coins per second with no manager booster running, as BaseWorkSpeed prices them.
    double UnboostedWorkSpeed(int level) const;
    float GetVegetablesPerSecond(int level) const;

    // Prices the vegetable as field fieldNumber's at that prestige multiplier, until the next refresh.
    void RecalculateVegetablePrices(int fieldNumber, float multiplier);

    const IRewardsHandler& RewardsHandler() const override { return *_rewardsHandler; }

    // What a field number earns per second at a level and prestige multiplier with no booster running: the
    // income of an older save's field, priced without building a field's math.
    static double BaseWorkSpeed(int fieldNumber, float prestigeMultiplier, int level);

protected:
    // Every manager booster the field reads passes through here.
    virtual float GetBoosterMultiplier(Gameplay::Managers::ManagerBoosterType type) const;

private:
    int _number = 0;
    const Gameplay::Managers::ManagersCollection* _managersCollection = nullptr;
    std::vector<double> _vegetablePrices;
    std::vector<int> _seeds;
    std::unique_ptr<GenericRewardsHandler> _rewardsHandler;
};

}  // namespace Core::Economy
