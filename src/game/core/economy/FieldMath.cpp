/*
 * Prices one field by its number: a vegetable price and a seed count per level combine into the
 * coins of a cycle and the coins per second. The constructor settles the number first, since the
 * balance parameters, the price table and the save key all depend on it. Getters apply the crop
 * booster on each call, while the unboosted variants read the table directly. The static
 * BaseWorkSpeed reaches the same unboosted figure without an instance, so its formula has to stay
 * in step with the tables built here.
 */
#include "game/core/economy/FieldMath.h"

#include <algorithm>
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

// A negative number turns into a huge index in the cast, so it throws std::out_of_range just as a
// number past the end does.
const Configuration::FieldBalanceParameters& BalanceParams(int fieldNumber) {
    return Game::Economy().Fields().at(static_cast<std::size_t>(fieldNumber));
}

// Only the number is taken from the field, so the math does not depend on the field object
// afterwards. An empty field list and a dead first field both end in the exception.
int FieldNumberOf(const Engine::Ref<Gameplay::Farm::Field>& field) {
    if (const Gameplay::Farm::Field* given = field.Get()) {
        return given->number;
    }
    if (const Modules::ReferenceModule* references = Game::References()) {
        if (!references->fields.empty()) {
            if (const Gameplay::Farm::Field* first = references->fields.front().Get()) {
                return first->number;
            }
        }
    }
    throw std::logic_error("A field's math needs its field or the scene's first field");
}

// Keeps the order of the bracket table, which matters because GenericRewardsHandler drops the
// first level and reads the rest as ascending.
std::vector<int> BracketLevels(const Configuration::FieldBalanceParameters& params) {
    std::vector<int> levels;
    for (const auto& [level, bracket] : params.parameters) {
        levels.push_back(level);
    }
    return levels;
}

}  // namespace

// The rewards handler refers back to this object, which therefore has to stay in place while the
// handler is used.
FieldMath::FieldMath(Engine::Ref<Gameplay::Farm::Field> field)
    : UpgradableElementMath(false, SDK::RemoteConfig::MaxFieldLevel), _number(FieldNumberOf(field)) {
    const auto& params = BalanceParams(_number);
    CalculateUpgradesPrices(params.parameters, params.baseUpgradePrice);
    CalculateBaseValues();
    // Level 1 has 5 seeds if the set contains level 1, otherwise 4; each further listed level
    // reached adds one. BaseWorkSpeed repeats this 5, and the two must change together.
    _seeds = CoreMath::CalculateIncrementalRange(Game::Economy().SeedsLevels(), 5, MaxLevel());
    _rewardsHandler = std::make_unique<GenericRewardsHandler>(*this, BracketLevels(params));
}

// The number keeps the fields' levels apart in the save: field 2 uses "field_2_level". The upgrade
// method key, in contrast, is shared by the fields.
std::string FieldMath::LevelSaveKey() const {
    return "field_" + std::to_string(_number) + "_level";
}

float FieldMath::UpgradeDiscountMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::UpgradesDiscount);
}

int FieldMath::DefaultLevel() const {
    return SaveConverter::FieldLevel(_number);
}

SoftCurrency& FieldMath::Currency() const {
    if (SoftCurrency* coins = Game::Get<Modules::CurrencyModule>()->SoftCurrencies("coins")) {
        return *coins;
    }
    throw std::logic_error("The coins are read before the currency module is initialised");
}

std::string FieldMath::Name() const {
    return "field_" + std::to_string(_number);
}

// Prices by the field's own number again, which undoes an earlier RecalculateVegetablePrices call
// made for another number.
void FieldMath::CalculateBaseValues() {
    RecalculateVegetablePrices(_number, Game::Economy().CurrentPrestigeMultiplier());
}

float FieldMath::VegetablePriceMultiplier() const {
    return GetBoosterMultiplier(ManagerBoosterType::MoreCrops);
}

float FieldMath::CycleDuration() const {
    return SDK::RemoteConfig::FieldCycleDuration.Value();
}

// The outer index is the location and the inner one the field number; either being out of range
// throws std::out_of_range.
double FieldMath::CoinsPurchasePrice() const {
    return Game::Economy()
        .FieldsPurchasePrices()
        .at(static_cast<std::size_t>(Modules::SaveModule::CurrentLocationId()))
        .at(static_cast<std::size_t>(_number))
        .coins;
}

double FieldMath::DiamondsPurchasePrice() const {
    return Game::Economy()
        .FieldsPurchasePrices()
        .at(static_cast<std::size_t>(Modules::SaveModule::CurrentLocationId()))
        .at(static_cast<std::size_t>(_number))
        .diamonds;
}

double FieldMath::GetVegetablePrice(int level) const {
    return AtLevel(_vegetablePrices, level) * static_cast<double>(VegetablePriceMultiplier());
}

double FieldMath::CalculateCrops(int level) const {
    return GetVegetablePrice(level) * GetSeeds(level);
}

// A price of 3 with 6 seeds makes 18 coins a cycle; over a 4 second cycle that is 4.5 per second.
double FieldMath::CalculateWorkSpeed(int level) const {
    return CalculateCrops(level) / static_cast<double>(CycleDuration());
}

// Reads the table instead of calling CalculateCrops, whose price already contains the MoreCrops
// booster.
double FieldMath::UnboostedWorkSpeed(int level) const {
    return AtLevel(_vegetablePrices, level) * GetSeeds(level) / static_cast<double>(CycleDuration());
}

// Counts seeds, not coins, so the crop booster has no effect on it.
float FieldMath::GetVegetablesPerSecond(int level) const {
    return static_cast<float>(GetSeeds(level)) / CycleDuration();
}

// Only the price table is replaced. The field's number, seeds, upgrade prices and milestones stay
// its own even when fieldNumber is another field's.
void FieldMath::RecalculateVegetablePrices(int fieldNumber, float multiplier) {
    const auto& params = BalanceParams(fieldNumber);
    _vegetablePrices = CoreMath::CalculateValuesRange(
        params.parameters, params.baseVegetablePrice * static_cast<double>(multiplier), MaxLevel());
}

double FieldMath::BaseWorkSpeed(int fieldNumber, float prestigeMultiplier, int level) {
    const auto& params = BalanceParams(fieldNumber);
    // A field's tables stop at the cap they were built with, and its lookups clamp to them.
    const int at = std::clamp(level, 1, Game::Economy().FieldLevelCap());
    // The range is built only up to the wanted level, so its last entry is that level's price:
    // level 3 gives three entries, and back() reads the third.
    const double price =
        CoreMath::CalculateValuesRange(
            params.parameters, params.baseVegetablePrice * static_cast<double>(prestigeMultiplier), at)
            .back();
    const int seeds = CoreMath::CalculateIncrementalRange(Game::Economy().SeedsLevels(), 5, at).back();
    return price * seeds / static_cast<double>(SDK::RemoteConfig::FieldCycleDuration.Value());
}

float FieldMath::GetBoosterMultiplier(ManagerBoosterType type) const {
    return ManagerBoost::Multiplier(_managersCollection, type);
}

}  // namespace Core::Economy
