#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

#include "game/core/economy/configuration/BalanceTables.h"
#include "game/core/economy/configuration/CartonsBalanceParameters.h"
#include "game/core/economy/configuration/FarmBalanceParameters.h"
#include "game/core/economy/configuration/FieldBalanceParameters.h"
#include "game/core/economy/configuration/IBalanceTexts.h"
#include "game/core/economy/configuration/LevelSet.h"
#include "game/core/economy/configuration/ShopBalanceParameters.h"

namespace Core::Economy::Configuration {

// The balance tables of one run, parsed once from the remote values when the loading gate ends and
// read-only from then on.
//
// Beside the tables it keeps the passive income (what a managed location earns per second while the player
// is away) and the maxima it reached; those members hold nothing but their saved values, so the tables stay
// as they were parsed.
//
// Each table is checked when it is built: a current text that does not parse, or parses into a table
// shorter than what the game indexes (fewer locations, prestige steps, fields, shops, gates or list
// entries than the compiled default has, a named entry missing, an empty bracket table), is logged as a
// warning naming its key and replaced by that table's compiled default, so a bad fetch never ends the
// gate or a later lookup. A compiled default that fails the same check is a broken build and throws.
class GameEconomy {
public:
    static constexpr int MaxPrestige = 4;

    // The remote keys, in the order the tables are parsed.
    static constexpr std::array<std::string_view, 25> TableKeys{
        "fields_params",          "shops_params",       "farm_params",        "cartons_params",
        "fields_purchase_prices", "managers_prices",    "locations_params",   "managers_quality",
        "managers_boosters",      "seeds_levels",       "workers_levels_v2",  "shelves_levels",
        "global_boosters_colors", "global_boosters",    "base_gating_params", "prestige_gating_params",
        "fields_ad_counters",     "city_gating_params", "passive_offers",     "diamond_passive_offers",
        "rate_us_thresholds",     "bulldozer_prices",   "shops_build_prices", "coins_porters_prices",
        "notifications",
    };

    // The divider the passive income and the returning players' reward are priced with.
    static constexpr float DefaultPassiveIncomeDivider = 4.0f;

    explicit GameEconomy(const IBalanceTexts& texts);
    GameEconomy(const GameEconomy&) = delete;
    GameEconomy& operator=(const GameEconomy&) = delete;

    const std::vector<FieldBalanceParameters>& Fields() const { return _fields; }
    const std::vector<ShopBalanceParameters>& Shops() const { return _shops; }
    const FarmBalanceParameters& Farm() const { return _farm; }
    const CartonsBalanceParameters& Cartons() const { return _cartons; }
    const PerLocation<PriceParameters>& FieldsPurchasePrices() const { return _fieldsPurchasePrices; }
    const ManagersTable& Managers() const { return _managers; }
    const PerLocation<LocationParameters>& Locations() const { return _locations; }
    const ManagersQualityTable& ManagersQuality() const { return _managersQuality; }
    const ManagersBoostersTable& ManagersBoosters() const { return _managersBoosters; }
    const LevelSet& SeedsLevels() const { return _seedsLevels; }
    const LevelSet& WorkersLevels() const { return _workersLevels; }
    const LevelSet& ShelvesLevels() const { return _shelvesLevels; }
    const BoostersColorsTable& GlobalBoostersColors() const { return _globalBoostersColors; }
    const std::vector<Gameplay::Boosters::Booster>& GlobalBoosters() const { return _globalBoosters; }
    const PerLocation<CoinsProgressGateParameters>& BaseGatingParameters() const { return _baseGating; }
    const PerLocation<CoinsProgressGateParameters>& PrestigeGatingParameters() const {
        return _prestigeGating;
    }
    const PerLocation<FieldAdCounter>& FieldsAdCounters() const { return _fieldsAdCounters; }
    const std::vector<ProgressGateParameters>& CityGatingParameters() const { return _cityGating; }
    const PassiveOffersTable& PassiveOffers() const { return _passiveOffers; }
    const PassiveOffersTable& DiamondPassiveOffers() const { return _diamondPassiveOffers; }
    const std::vector<double>& RateUsThresholds() const { return _rateUsThresholds; }
    const std::vector<double>& BulldozerPrices() const { return _bulldozerPrices; }
    const std::vector<double>& ShopsBuildPrices() const { return _shopsBuildPrices; }
    const std::vector<double>& CoinsPortersPrices() const { return _coinsPortersPrices; }
    const NotificationsTable& Notifications() const { return _notifications; }

    // The fields' level cap as the remote value stood when these tables were built; the field tables of the
    // same gate were built up to it, so a later fetch cannot cut or stretch them.
    int FieldLevelCap() const { return _fieldLevelCap; }

    // The multiplier of the current location at its current prestige, both read from the save; a location
    // or prestige beyond the table throws std::out_of_range.
    float CurrentPrestigeMultiplier() const;

    // Passive income. The setters save, then raise their chain: a higher rate raises this location's
    // maximum, which checks the offer tables and raises the global maximum, whose new order of magnitude
    // goes to the analytics.
    Engine::Event<> OnPassiveIncomeChange;
    Engine::Event<bool> OnPassiveIncomeReward;
    Engine::Event<> OnMaxPassiveIncomeChange;

    double PassiveIncome() const;
    void SetPassiveIncome(double value);
    double MaxPassiveIncome() const;
    void SetMaxPassiveIncome(double value);
    double MaxGlobalPassiveIncome() const;
    void SetMaxGlobalPassiveIncome(double value);
    double MaxOrderOfMagnitude() const;
    void SetMaxOrderOfMagnitude(double value);
    double LastReward() const;
    void SetLastReward(double value);
    // The saved rate of any location.
    static double GetPassiveIncome(int locationIndex);

    // The rate of the current location from the scene's managed fields and farm, priced with every
    // manager booster at x1: a booster lasts minutes, the rate is paid for days.
    void CalculatePassiveIncome();
    // Raises OnPassiveIncomeReward when the last threshold below the maximum lies above LastReward.
    void CheckIncomeRewards(const PassiveOffersTable& rewards, bool isDiamond);
    // Recomputes the rate on every level and manager change of the fields and the farm and on every
    // location change, then once now. The game-ready handler calls it.
    void WatchPassiveIncome();

    // "passive_income_divider", or DefaultPassiveIncomeDivider with a warning when it is not a finite
    // number above 0 (an older save may still hold one): a rate of infinity or NaN would ruin the coins.
    static float PassiveIncomeDivider();

private:
    int _fieldLevelCap;
    std::vector<FieldBalanceParameters> _fields;
    std::vector<ShopBalanceParameters> _shops;
    FarmBalanceParameters _farm;
    CartonsBalanceParameters _cartons;
    PerLocation<PriceParameters> _fieldsPurchasePrices;
    ManagersTable _managers;
    PerLocation<LocationParameters> _locations;
    ManagersQualityTable _managersQuality;
    ManagersBoostersTable _managersBoosters;
    LevelSet _seedsLevels;
    LevelSet _workersLevels;
    LevelSet _shelvesLevels;
    BoostersColorsTable _globalBoostersColors;
    std::vector<Gameplay::Boosters::Booster> _globalBoosters;
    PerLocation<CoinsProgressGateParameters> _baseGating;
    PerLocation<CoinsProgressGateParameters> _prestigeGating;
    PerLocation<FieldAdCounter> _fieldsAdCounters;
    std::vector<ProgressGateParameters> _cityGating;
    PassiveOffersTable _passiveOffers;
    PassiveOffersTable _diamondPassiveOffers;
    std::vector<double> _rateUsThresholds;
    std::vector<double> _bulldozerPrices;
    std::vector<double> _shopsBuildPrices;
    std::vector<double> _coinsPortersPrices;
    NotificationsTable _notifications;
    Engine::Subscription _gameReady;
    std::vector<Engine::Subscription> _passiveIncomeWatch;
};

}  // namespace Core::Economy::Configuration
