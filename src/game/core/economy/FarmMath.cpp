/*
 * Turns the farm's single level into tractor, carton and truck figures. The constructor builds
 * per-level tables from the economy and remote config; the getters look a level up in them and
 * apply the manager boosters at the moment of the call, so a booster that starts or ends needs no
 * rebuild. Rates are put together from smaller getters, as a capacity over a time that already
 * carries its booster. CalculateBaseValues can run again later to rebuild the two capacity tables
 * for a new prestige multiplier.
 */
#include "game/core/economy/FarmMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/CoreMath.h"
#include "game/core/economy/ManagerBoost.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"

namespace Core::Economy {
namespace {

using Gameplay::Managers::ManagerBoosterType;
using Modules::SaveModule;

// Counts 0 while the scene has no references; entries that test false are skipped before
// IsPurchased is called on them.
int PurchasedFields() {
    const Modules::ReferenceModule* references = Game::References();
    if (references == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(references->fields.begin(), references->fields.end(),
                                          [](const auto& field) { return field && field->IsPurchased(); }));
}

}  // namespace

// The call to CalculateBaseValues runs this class's version even when a derived class overrides
// it, because the derived part does not exist yet. The rewards handler keeps a reference to this
// object, so the object must stay at its address for as long as the handler is used.
FarmMath::FarmMath() : UpgradableElementMath(false, SDK::RemoteConfig::MaxTractorLevel) {
    const auto& economy = Game::Economy();
    // With a base of 1 the table holds just the number of listed levels reached: levels 1 and 10
    // give one worker from level 1 and two from level 10. A level below the first listed one has 0
    // workers, which the truck methods handle.
    _workersAmount = CoreMath::CalculateIncrementalRange(economy.WorkersLevels(), 1, MaxLevel());
    CalculateUpgradesPrices(economy.Farm().parameters, economy.Farm().baseUpgradePrice);
    CalculateBaseValues();
    CalculateSpeedRate();
    std::vector<int> levels;
    for (const auto& [level, bracket] : economy.Farm().parameters) {
        levels.push_back(level);
    }
    _rewardsHandler = std::make_unique<GenericRewardsHandler>(*this, levels);
}

float FarmMath::UpgradeDiscountMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::UpgradesDiscount);
}

// The entry is replaced when either the location or the prestige differs from the remembered one,
// so switching back and forth between locations repeats the calculation each time.
int FarmMath::DefaultLevel() const {
    const int location = SaveModule::CurrentLocationId();
    const int prestige = SaveModule::GetLocationPrestige(location);
    if (!_defaultLevel || _defaultLevel->location != location || _defaultLevel->prestige != prestige) {
        _defaultLevel = DefaultLevelEntry{location, prestige, CalculateDefaultLevel()};
    }
    return _defaultLevel->level;
}

// The stored key wins over everything else. Failing that, the level is searched for in _capacity,
// so the base values must be calculated before this is called.
int FarmMath::CalculateDefaultLevel() const {
    // An earlier version of this save kept the farm level under another key.
    if (SaveModule::LocalKeyExists("tractor_level")) {
        return SaveModule::LoadValue<int>("tractor_level", 1, false);
    }
    if (!SaveConverter::IsOldPlayer() || SaveModule::CurrentLocationPrestige() != 0 ||
        !SaveConverter::IsLocationPurchased(SaveModule::CurrentLocationId())) {
        return 1;
    }
    // The older farm loaded what its fields earned; a booster running at this moment must not lower the
    // level a returning player keeps, so the unboosted loading time prices it.
    return LevelForLoadingPerSecond(_capacity, SDK::RemoteConfig::TractorLoadingTime.Value(),
                                    SaveConverter::CalculateLoadingLevel());
}

// A missing currency becomes an exception because a reference cannot express "no coins".
SoftCurrency& FarmMath::Currency() const {
    if (SoftCurrency* coins = Game::Get<Modules::CurrencyModule>()->SoftCurrencies("coins")) {
        return *coins;
    }
    throw std::logic_error("The coins are read before the currency module is initialised");
}

// The prestige multiplier scales the level 1 value that each table starts from. Workers, speed and
// upgrade prices are not rebuilt here.
void FarmMath::CalculateBaseValues() {
    const auto& economy = Game::Economy();
    const double multiplier = static_cast<double>(economy.CurrentPrestigeMultiplier());
    _capacity = CoreMath::CalculateValuesRange(economy.Farm().parameters,
                                               economy.Farm().baseTractorCapacity * multiplier, MaxLevel());
    _cartonCapacity = CoreMath::CalculateValuesRange(
        economy.Cartons().parameters, economy.Cartons().baseCartonCapacity * multiplier, MaxLevel());
    // The default level may have been searched for in the old _capacity, and its location and
    // prestige alone would not reveal that the table has changed.
    _defaultLevel.reset();
}

void FarmMath::CalculateSpeedRate() {
    const float step = SDK::RemoteConfig::TractorDrivingSpeedStep.Value();
    const int frequency = SDK::RemoteConfig::FrequencyOfTractorParamsChange.Value();
    _speedRate.assign(static_cast<std::size_t>(MaxLevel()), 0.0f);
    // Starts one step low because the loop adds a step at i = 0. With base 2, step 0.5 and
    // frequency 3, levels 1 to 3 get 2, levels 4 to 6 get 2.5 and level 7 gets 3.
    float running = SDK::RemoteConfig::TractorBaseSpeed.Value() - step;
    for (int i = 0; i < MaxLevel(); ++i) {
        // Without a positive frequency the speed never changes: the base speed at every level.
        if (frequency > 0 ? i % frequency == 0 : i == 0) {
            running += step;
        }
        _speedRate[static_cast<std::size_t>(i)] = running;
    }
}

float FarmMath::LoadingMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::FasterLoading);
}

// Reads the same booster as the tractor's LoadingMultiplier, so one FasterLoading booster speeds
// up both.
float FarmMath::CartonLoadingMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::FasterLoading);
}

float FarmMath::FakeSpeedMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::IncreaseDrivingSpeed);
}

// Scales cartons only; the tractor's GetCapacity reads its table without it.
float FarmMath::CapacityMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::IncreaseCartonCapacity);
}

// The multiplier divides the time: 4 seconds under a booster of 2 become 2.
float FarmMath::LoadingTime() const {
    return SDK::RemoteConfig::TractorLoadingTime.Value() / LoadingMultiplier();
}

double FarmMath::GetLoadingPerSecond(int level) const {
    return RoundToCents(GetCapacity(level) / static_cast<double>(LoadingTime()));
}

// Divides and rounds exactly as LevelForLoadingPerSecond does, so a rate read here for a level of
// the table leads that search back to the same level, or to a lower one that already reaches the
// rate.
double FarmMath::UnboostedLoadingPerSecond(int level) const {
    return RoundToCents(GetCapacity(level) /
                        static_cast<double>(SDK::RemoteConfig::TractorLoadingTime.Value()));
}

// Only the gain over the base speed is converted. With a base speed of 2, a rate of 2.5,
// TractorSpeedRate 0.4 and a base of 1 per unit, the result is 1 + 0.5 * 0.4 = 1.2. The driving
// booster is not part of it, and so not part of GetTransportPerSecond either.
float FarmMath::GetSpeedPerUnit(int level) const {
    return SDK::RemoteConfig::TractorBaseSpeedPerUnit.Value() +
           (GetSpeedRate(level) - SDK::RemoteConfig::TractorBaseSpeed.Value()) *
               SDK::RemoteConfig::TractorSpeedRate.Value();
}

// A booster of 2 with a TractorSpeedBoosterMultiplier of 0.75 gives 1.5; with 0.4 the product is
// 0.8 and the result is held at 1.
float FarmMath::RealSpeedMultiplier() const {
    const float fake = FakeSpeedMultiplier();
    if (fake > 1.0f) {
        return std::max(1.0f, fake * SDK::RemoteConfig::TractorSpeedBoosterMultiplier.Value());
    }
    return 1.0f;
}

double FarmMath::GetTransportPerSecond(int level) const {
    const int fields = PurchasedFields();
    // A trip is two loading times plus the way to the farthest bought field and back. Three fields
    // are 2 * 9 + 5.85 = 23.85 away, 47.7 both ways; at speed 10 with a loading time of 2 the trip
    // takes 4 + 4.77 = 8.77 seconds.
    const float trip = 2.0f * LoadingTime() +
                       (static_cast<float>(fields - 1) * DistanceBetweenFields + DistanceToFirstField) *
                           2.0f / GetSpeedPerUnit(level);
    return GetCapacity(level) / static_cast<double>(trip);
}

float FarmMath::CartonLoadingTime() const {
    return SDK::RemoteConfig::CartonLoadingTime.Value() / CartonLoadingMultiplier();
}

// Shares the carton multiplier, so FasterLoading also shortens the wait for the truck.
float FarmMath::TruckArrivalTime() const {
    return SDK::RemoteConfig::StandardTruckArrivalTime.Value() / CartonLoadingMultiplier();
}

double FarmMath::GetCartonCapacity(int level) const {
    return AtLevel(_cartonCapacity, level) * static_cast<double>(CapacityMultiplier());
}

// The rate of one carton at a time; the number of workers only enters through GetTruckLoadingTime.
double FarmMath::GetCartonLoadingPerSecond(int level) const {
    return GetCartonCapacity(level) / static_cast<double>(CartonLoadingTime());
}

double FarmMath::GetTotalLoadingPerSecond(int level) const {
    if (GetAmountOfWorkers(level) <= 0) {
        return 0.0;
    }
    // One full truck over its whole cycle. Cartons of 100, an arrival time of 3 and a loading time
    // of 5 give 600 / 8 = 75 per second.
    return GetCartonCapacity(level) * TruckCapacity /
           (static_cast<double>(TruckArrivalTime()) + GetTruckLoadingTime(level));
}

double FarmMath::GetTruckLoadingTime(int level) const {
    const int workers = GetAmountOfWorkers(level);
    if (workers <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    // The division is done in floats, so workers that do not divide the truck evenly still count
    // in part: 4 workers need 6 / 4 - 0.5 = 1 carton time. Two workers at 2 seconds a carton need
    // 2 * (3 - 0.5) = 5 seconds.
    return static_cast<double>(
        CartonLoadingTime() *
        (static_cast<float>(TruckCapacity) / static_cast<float>(workers) - WorkerDelta));
}

double FarmMath::RoundToCents(double value) {
    // Beyond this every double is a whole number, and scaling it could only add error.
    constexpr double kLimit = 1e16;
    // Written as a negated comparison so that NaN also takes this branch and comes back unchanged,
    // as infinities do.
    if (!(std::fabs(value) < kLimit)) {
        return value;
    }
    // nearbyint follows the current rounding mode, which by default sends halves to even: 0.125
    // becomes 12.5, then 12, then 0.12.
    return std::nearbyint(value * 100.0) / 100.0;
}

int FarmMath::LevelForLoadingPerSecond(const std::vector<double>& capacity, float loadingTime,
                                       double target) {
    for (std::size_t i = 0; i < capacity.size(); ++i) {
        // Rounding comes before the comparison so that a target already rounded to cents can be
        // met: 20 / 3 counts as 6.67, while the raw quotient would fall just short of it.
        if (RoundToCents(capacity[i] / static_cast<double>(loadingTime)) >= target) {
            return static_cast<int>(i) + 1;
        }
    }
    // An empty table has size 0, and the max turns that into level 1.
    return std::max(1, static_cast<int>(capacity.size()));
}

// Without a collection this is 1, which leaves the times divided by it unchanged.
float FarmMath::GetBoosterMultiplier(ManagerBoosterType type) const {
    return ManagerBoost::Multiplier(_managersCollection, type);
}

}  // namespace Core::Economy
