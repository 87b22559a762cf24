#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/economy/GenericRewardsHandler.h"
#include "game/core/economy/IHasRewardsForUpgrades.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/gameplay/managers/ManagerBoosterType.h"

namespace Gameplay::Managers {
class ManagersCollection;
}

namespace Core::Economy {

// The level math of the current location's farm: one level drives the tractor (capacity, loading, driving
// speed) and the cartons (capacity, loading time, truck timing); the farm managers' boosters scale them live.
class FarmMath : public UpgradableElementMath, public IHasRewardsForUpgrades {
public:
    static constexpr float DistanceBetweenFields = 9.0f;
    static constexpr float DistanceToFirstField = 5.85f;
    static constexpr float WorkerDelta = 0.5f;
    static constexpr int TruckCapacity = 6;

    // Needs the economy.
    FarmMath();

    std::string LevelSaveKey() const override { return "farm_level"; }
    std::string UpgradeMethodSaveKey() const override { return "farm_upgrade_method"; }
    float UpgradeDiscountMultiplier() const override;
    // Worked out once per location and prestige (a returning player's needs a scan of every level), then
    // remembered until the next economy refresh.
    int DefaultLevel() const override;
    SoftCurrency& Currency() const override;
    std::string Name() const override { return "farm"; }
    void CalculateBaseValues() override;

    // The farm's managers collection; without one every booster reads 1.
    void SetManagersCollection(const Gameplay::Managers::ManagersCollection* collection) {
        _managersCollection = collection;
    }

    float LoadingMultiplier() const;
    float CartonLoadingMultiplier() const;
    float FakeSpeedMultiplier() const;
    float CapacityMultiplier() const;

    double Capacity() const { return GetCapacity(Level()); }
    double GetCapacity(int level) const { return AtLevel(_capacity, level); }
    float LoadingTime() const;
    bool IsLoadingBoosterActive() const { return LoadingMultiplier() > 1.0f; }
    // Rounded to cents, halves to even.
    double LoadingPerSecond() const { return GetLoadingPerSecond(Level()); }
    double GetLoadingPerSecond(int level) const;
    // The same without the farm managers' FasterLoading booster.
    double UnboostedLoadingPerSecond(int level) const;
    float SpeedRate() const { return GetSpeedRate(Level()); }
    float GetSpeedRate(int level) const { return AtLevel(_speedRate, level); }
    float SpeedPerUnit() const { return GetSpeedPerUnit(Level()); }
    float GetSpeedPerUnit(int level) const;
    // Never below 1: a weak driving booster must not slow the tractor down.
    float RealSpeedMultiplier() const;
    bool IsSpeedBoosterActive() const { return RealSpeedMultiplier() > 1.0f; }
    // Coins per second the tractor carries from the bought fields of the scene.
    double TransportPerSecond() const { return GetTransportPerSecond(Level()); }
    double GetTransportPerSecond(int level) const;

    float CartonLoadingTime() const;
    bool IsCartonLoadingBoosterActive() const { return CartonLoadingMultiplier() > 1.0f; }
    bool IsCapacityBoosterActive() const { return CapacityMultiplier() > 1.0f; }
    float TruckArrivalTime() const;
    double CartonCapacity() const { return GetCartonCapacity(Level()); }
    double GetCartonCapacity(int level) const;
    double CartonLoadingPerSecond() const { return GetCartonLoadingPerSecond(Level()); }
    double GetCartonLoadingPerSecond(int level) const;
    int AmountOfWorkers() const { return GetAmountOfWorkers(Level()); }
    int GetAmountOfWorkers(int level) const { return AtLevel(_workersAmount, level); }
    // 0 at a level without workers.
    double TotalLoadingPerSecond() const { return GetTotalLoadingPerSecond(Level()); }
    double GetTotalLoadingPerSecond(int level) const;
    // Infinite at a level without workers.
    double GetTruckLoadingTime(int level) const;

    const IRewardsHandler& RewardsHandler() const override { return *_rewardsHandler; }

    // value rounded to two decimals, halves to even; values too large to carry cents are returned as they
    // are.
    static double RoundToCents(double value);
    // The smallest level whose rounded capacity / loadingTime reaches target, the last level of the table
    // when none does.
    static int LevelForLoadingPerSecond(const std::vector<double>& capacity, float loadingTime,
                                        double target);

protected:
    // Every manager booster the farm reads passes through here.
    virtual float GetBoosterMultiplier(Gameplay::Managers::ManagerBoosterType type) const;

private:
    struct DefaultLevelEntry {
        int location;
        int prestige;
        int level;
    };

    void CalculateSpeedRate();
    int CalculateDefaultLevel() const;

    const Gameplay::Managers::ManagersCollection* _managersCollection = nullptr;
    std::vector<double> _capacity;
    std::vector<float> _speedRate;
    std::vector<double> _cartonCapacity;
    std::vector<int> _workersAmount;
    std::unique_ptr<GenericRewardsHandler> _rewardsHandler;
    mutable std::optional<DefaultLevelEntry> _defaultLevel;
};

}  // namespace Core::Economy
