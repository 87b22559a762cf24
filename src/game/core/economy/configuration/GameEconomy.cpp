/*
 * Builds every balance table from a text source at construction, then keeps the passive income and
 * its maxima current while the game runs. Each table goes through Load, which parses the compiled
 * default first, then the current text, and uses Covers to reject a table that is too short or
 * lacks a named entry. Once the game is ready, level, manager and location changes recompute the
 * passive rate. A new rate runs down a chain of setters: location maximum, global maximum, order
 * of magnitude. Each step goes on only when its value beats the saved one, and the offer checks
 * hang off one of the two maxima.
 */
#include "game/core/economy/configuration/GameEconomy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/configuration/BalanceJson.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/services/analytics/EventsManager.h"

namespace Core::Economy::Configuration {
namespace {

// Why a table was turned down. The innermost failing Covers call sets the problem, and each caller
// adds its own step to the front of the path on the way out, so the path reads from the outermost
// table inwards.
struct ShapeProblem {
    std::string path;
    std::string problem;
};

// Marks the value types whose maps are level curves. Covers asks such a map only for one entry or
// more, not for the same keys as the default.
template <class T>
constexpr bool kIsBracket =
    std::is_same_v<T, MultiplicableBalanceParameters> || std::is_same_v<T, CartonsParam>;

// Matches any record with a parameters member. The overload of Covers constrained by it is
// preferred to the plain one, so the brackets inside a record get checked rather than passed over.
template <class T>
concept HasBrackets = requires(const T& record) {
    record.parameters;
};

// One overload for each key type of the named tables, so that Covers can print any of them in a
// path. A new table keyed by another enum needs its own overload here.
std::string KeyText(const std::string& key) {
    return key;
}
std::string KeyText(Gameplay::Managers::ManagerQuality key) {
    return std::string(BalanceJson::NameOf(key));
}
std::string KeyText(Gameplay::Managers::ManagerBoosterType key) {
    return std::string(BalanceJson::NameOf(key));
}

// Whether a table reaches at least as far as its compiled default wherever the game indexes it. Declared
// together first: the unnamed namespace is not searched by argument-dependent lookup.
template <class T>
bool Covers(const T& table, const T& compiled, ShapeProblem& shape);
template <HasBrackets T>
bool Covers(const T& table, const T& compiled, ShapeProblem& shape);
template <class T>
bool Covers(const std::vector<T>& table, const std::vector<T>& compiled, ShapeProblem& shape);
template <class K, class V>
bool Covers(const Engine::OrderedMap<K, V>& table, const Engine::OrderedMap<K, V>& compiled,
            ShapeProblem& shape);

// Made only on failure, by appending (GCC 12 misreports "literal" + string at -O3 as a restrict fault).
std::string IndexStep(std::size_t index) {
    std::string step = "[";
    step += std::to_string(index);
    step += ']';
    return step;
}

std::string KeyStep(const std::string& key) {
    std::string step = "[\"";
    step += key;
    step += "\"]";
    return step;
}

// The end of the recursion: numbers, strings and records without brackets have no length to
// compare, so their values pass unchecked.
template <class T>
bool Covers(const T&, const T&, ShapeProblem&) {
    return true;
}

template <HasBrackets T>
bool Covers(const T& table, const T& compiled, ShapeProblem& shape) {
    // For the third entry of a list with no brackets, the map overload reports "no brackets", this
    // one adds ".parameters" and the list adds "[2]", which Describe turns into "[2].parameters:
    // no brackets".
    if (!Covers(table.parameters, compiled.parameters, shape)) {
        shape.path.insert(0, ".parameters");
        return false;
    }
    return true;
}

template <class T>
bool Covers(const std::vector<T>& table, const std::vector<T>& compiled, ShapeProblem& shape) {
    // Only a shorter list fails; a longer one may add entries. In nested lists each row is
    // measured against its own row of the default, so rows may differ in length.
    if (table.size() < compiled.size()) {
        shape.problem = std::to_string(table.size());
        shape.problem += table.size() == 1 ? " entry where " : " entries where ";
        shape.problem += std::to_string(compiled.size());
        shape.problem += " are needed";
        return false;
    }
    // The test for an empty default keeps compiled.size() - 1 from wrapping round to a huge index.
    // With 3 default entries and 5 in the table, entries 3 and 4 are both compared with default
    // entry 2.
    for (std::size_t i = 0; i < table.size() && !compiled.empty(); ++i) {
        // Entries past the default's length are held to its last entry.
        if (!Covers(table[i], compiled[std::min(i, compiled.size() - 1)], shape)) {
            shape.path.insert(0, IndexStep(i));
            return false;
        }
    }
    return true;
}

template <class K, class V>
bool Covers(const Engine::OrderedMap<K, V>& table, const Engine::OrderedMap<K, V>& compiled,
            ShapeProblem& shape) {
    // This branch must come before the one for arithmetic keys: bracket tables are keyed by int
    // and would otherwise pass even when empty, leaving a curve without its starting rates.
    if constexpr (kIsBracket<V>) {
        if (table.empty()) {
            shape.problem = "no brackets";
            return false;
        }
        return true;
    } else if constexpr (std::is_arithmetic_v<K>) {
        // Thresholds, multipliers and days are data, not indexes: any set of them serves.
        return true;
    } else {
        // Named entries are looked up by name, so every name the default has must be there.
        for (const auto& [key, value] : compiled) {
            const V* found = Engine::Find(table, key);
            if (found == nullptr) {
                shape.path = KeyStep(KeyText(key));
                shape.problem = "missing";
                return false;
            }
            if (!Covers(*found, value, shape)) {
                shape.path.insert(0, KeyStep(KeyText(key)));
                return false;
            }
        }
        return true;
    }
}

std::string Describe(const ShapeProblem& shape) {
    // A record at the root of a table leaves a path such as ".parameters"; the leading dot is
    // dropped. A list that is too short at the root has no path at all, so the problem is then
    // printed alone.
    const std::string_view path = std::string_view(shape.path).substr(shape.path.starts_with('.') ? 1 : 0);
    return path.empty() ? shape.problem : std::string(path) + ": " + shape.problem;
}

// Tables whose length the game does not index (any non-empty list of thresholds or levels serves).
enum class Shape { Checked, Free };

// Returns the current table if it is usable and the compiled one otherwise. The default is parsed
// even when the current text is good, because it is both the yardstick for Covers and the
// fallback.
template <class T, class Parse>
T Load(const IBalanceTexts& texts, std::string_view key, Parse parse, Shape check) {
    const std::string compiledText = texts.Default(key);
    std::string error;
    std::optional<T> compiled = parse(compiledText, &error);
    ShapeProblem shape;
    // Held against itself, a default matches in length and names, so what this can catch is an
    // empty bracket table. It applies to Free tables too.
    if (compiled && !Covers(*compiled, *compiled, shape)) {
        error = Describe(shape);
        compiled.reset();
    }
    if (!compiled) {
        // Leaves the constructor as an exception, so no economy exists with a table that has
        // nothing to fall back on.
        throw std::logic_error("The compiled default of the balance table \"" + std::string(key) +
                               "\" is broken: " + error);
    }
    const std::string currentText = texts.Current(key);
    // Equal texts would parse to the same table, so the second parse and check are skipped.
    if (currentText == compiledText) {
        return std::move(*compiled);
    }
    std::optional<T> current = parse(currentText, &error);
    // A Free table only has to parse. The shape is still blank here, since a default that had
    // written to it would already have thrown.
    if (current && check == Shape::Checked && !Covers(*current, *compiled, shape)) {
        error = Describe(shape);
        current.reset();
    }
    if (!current) {
        Engine::Log::Warning("[Economy] The remote table \"" + std::string(key) + "\" cannot be used (" +
                             error + "); its compiled default stands in");
        return std::move(*compiled);
    }
    return std::move(*current);
}

template <class T>
T LoadJson(const IBalanceTexts& texts, std::string_view key, Shape check = Shape::Checked) {
    return Load<T>(
        texts, key,
        [](std::string_view text, std::string* error) { return BalanceJson::Parse<T>(text, error); }, check);
}

// Level sets are comma lists rather than JSON, and may be shorter than their default without being
// replaced.
LevelSet LoadLevels(const IBalanceTexts& texts, std::string_view key) {
    return Load<LevelSet>(texts, key, &BalanceJson::ParseLevelSet, Shape::Free);
}

std::vector<double> LoadDoubles(const IBalanceTexts& texts, std::string_view key) {
    return Load<std::vector<double>>(texts, key, &BalanceJson::ParseDoubleList, Shape::Checked);
}

// The getter, the setter and the lookup by location index must all use this one key to reach the
// same saved rate.
constexpr const char* kPassiveIncomeKey = "passive_income";

}  // namespace

// Members are initialised in the order the header declares them, which is also the order of
// TableKeys. The level cap is read first and held at 1 or more, so a remote value of 0 or below
// still leaves one level.
GameEconomy::GameEconomy(const IBalanceTexts& texts)
    : _fieldLevelCap(std::max(1, SDK::RemoteConfig::MaxFieldLevel.Value())),
      _fields(LoadJson<std::vector<FieldBalanceParameters>>(texts, "fields_params")),
      _shops(LoadJson<std::vector<ShopBalanceParameters>>(texts, "shops_params")),
      _farm(LoadJson<FarmBalanceParameters>(texts, "farm_params")),
      _cartons(LoadJson<CartonsBalanceParameters>(texts, "cartons_params")),
      _fieldsPurchasePrices(LoadJson<PerLocation<PriceParameters>>(texts, "fields_purchase_prices")),
      _managers(LoadJson<ManagersTable>(texts, "managers_prices")),
      _locations(LoadJson<PerLocation<LocationParameters>>(texts, "locations_params")),
      _managersQuality(LoadJson<ManagersQualityTable>(texts, "managers_quality")),
      _managersBoosters(LoadJson<ManagersBoostersTable>(texts, "managers_boosters")),
      _seedsLevels(LoadLevels(texts, "seeds_levels")),
      _workersLevels(LoadLevels(texts, "workers_levels_v2")),
      _shelvesLevels(LoadLevels(texts, "shelves_levels")),
      _globalBoostersColors(LoadJson<BoostersColorsTable>(texts, "global_boosters_colors")),
      _globalBoosters(
          LoadJson<std::vector<Gameplay::Boosters::Booster>>(texts, "global_boosters", Shape::Free)),
      _baseGating(LoadJson<PerLocation<CoinsProgressGateParameters>>(texts, "base_gating_params")),
      _prestigeGating(LoadJson<PerLocation<CoinsProgressGateParameters>>(texts, "prestige_gating_params")),
      _fieldsAdCounters(LoadJson<PerLocation<FieldAdCounter>>(texts, "fields_ad_counters")),
      _cityGating(LoadJson<std::vector<ProgressGateParameters>>(texts, "city_gating_params")),
      _passiveOffers(LoadJson<PassiveOffersTable>(texts, "passive_offers")),
      _diamondPassiveOffers(LoadJson<PassiveOffersTable>(texts, "diamond_passive_offers")),
      _rateUsThresholds(LoadJson<std::vector<double>>(texts, "rate_us_thresholds", Shape::Free)),
      _bulldozerPrices(LoadDoubles(texts, "bulldozer_prices")),
      _shopsBuildPrices(LoadDoubles(texts, "shops_build_prices")),
      _coinsPortersPrices(LoadDoubles(texts, "coins_porters_prices")),
      _notifications(LoadJson<NotificationsTable>(texts, "notifications")) {
    for (const auto& [day, booster] : _notifications) {
        Engine::Log::Info(Engine::InvariantNumber::ToString(day) + " -> " +
                          Engine::InvariantNumber::ToString(booster.duration) + " - " +
                          Engine::InvariantNumber::ToString(booster.multiplier));
    }
    // The handler captures this, so its subscription is kept as a member of the same object. The
    // scene is not touched before that event.
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { WatchPassiveIncome(); });
}

// Clamps both saved indices into the table: with 3 locations, a saved location of 5 reads row 2.
// Negative values are raised to 0 before the cast, which would otherwise make them huge. An empty
// table or row gives the neutral multiplier 1.
float GameEconomy::CurrentPrestigeMultiplier() const {
    const int location = Modules::SaveModule::CurrentLocationId();
    const int prestige = Modules::SaveModule::GetLocationPrestige(location);
    // The saved indices are already read within their ranges; the table may still be shorter than them.
    if (_locations.empty()) {
        return 1.0f;
    }
    const auto& row =
        _locations[std::min(static_cast<std::size_t>(std::max(location, 0)), _locations.size() - 1)];
    if (row.empty()) {
        return 1.0f;
    }
    return row[std::min(static_cast<std::size_t>(std::max(prestige, 0)), row.size() - 1)].prestigeMultiplier;
}

double GameEconomy::PassiveIncome() const {
    return Modules::SaveModule::LoadValue<double>(kPassiveIncomeKey, 0.0, false);
}

// Listeners run after the save but before the maximum is updated, so they read the new rate beside
// the old maximum. A rate equal to the maximum does not continue the chain.
void GameEconomy::SetPassiveIncome(double value) {
    Modules::SaveModule::SaveValue<double>(kPassiveIncomeKey, value, false);
    OnPassiveIncomeChange.Raise();
    if (value > MaxPassiveIncome()) {
        SetMaxPassiveIncome(value);
    }
}

// Starts at 1 when nothing is saved, so a rate of 1 or less sets no first maximum.
double GameEconomy::MaxPassiveIncome() const {
    return Modules::SaveModule::LoadValue<double>("max_passive_income", 1.0, false);
}

// Stores the value without comparing it; SetPassiveIncome makes sure it is higher.
void GameEconomy::SetMaxPassiveIncome(double value) {
    Modules::SaveModule::SaveValue<double>("max_passive_income", value, false);
    // Offers follow either the location maximum or the global one. The flag decides whether they
    // are checked here or in SetMaxGlobalPassiveIncome, and in both places the save comes first
    // because CheckIncomeRewards reads the maximum back.
    if (!SDK::RemoteConfig::GlobalPassiveOffers.Value()) {
        CheckIncomeRewards(_passiveOffers, false);
        CheckIncomeRewards(_diamondPassiveOffers, true);
    }
    if (value > MaxGlobalPassiveIncome()) {
        SetMaxGlobalPassiveIncome(value);
    }
}

double GameEconomy::MaxGlobalPassiveIncome() const {
    return Modules::SaveModule::LoadGlobalValue<double>("max_global_passive_income", 1.0);
}

void GameEconomy::SetMaxGlobalPassiveIncome(double value) {
    Modules::SaveModule::SaveGlobalValue<double>("max_global_passive_income", value);
    OnMaxPassiveIncomeChange.Raise();
    if (SDK::RemoteConfig::GlobalPassiveOffers.Value()) {
        CheckIncomeRewards(_passiveOffers, false);
        CheckIncomeRewards(_diamondPassiveOffers, true);
    }
    // log10 of 0 or less has no order of magnitude to report.
    if (value > 0.0 && std::isfinite(value)) {
        const double magnitude = std::floor(std::log10(value));
        if (magnitude > MaxOrderOfMagnitude()) {
            SetMaxOrderOfMagnitude(magnitude);
        }
    }
}

double GameEconomy::MaxOrderOfMagnitude() const {
    return Modules::SaveModule::LoadGlobalValue<double>("ips_max_order_of_magnitude", 0.0);
}

void GameEconomy::SetMaxOrderOfMagnitude(double value) {
    Modules::SaveModule::SaveGlobalValue<double>("ips_max_order_of_magnitude", value);
    SDK::EventsManager::IpsHeartbeat(value, false);
}

double GameEconomy::LastReward() const {
    return Modules::SaveModule::LoadGlobalValue<double>("last_passive_income_reward", 0.0);
}

void GameEconomy::SetLastReward(double value) {
    Modules::SaveModule::SaveGlobalValue<double>("last_passive_income_reward", value);
}

double GameEconomy::GetPassiveIncome(int locationIndex) {
    return Modules::SaveModule::LoadNLocationValue<double>(locationIndex, kPassiveIncomeKey, 0.0);
}

// Picks the last entry in table order whose threshold is strictly below the maximum, which is the
// highest one only if the table ascends. With thresholds 100, 500 and 1000 and a maximum of 600 it
// picks 500; at exactly 500 it picks 100. A jump past several thresholds raises one event.
void GameEconomy::CheckIncomeRewards(const PassiveOffersTable& rewards, bool isDiamond) {
    const double max =
        SDK::RemoteConfig::GlobalPassiveOffers.Value() ? MaxGlobalPassiveIncome() : MaxPassiveIncome();
    double last = 0.0;
    for (const auto& [threshold, settings] : rewards) {
        if (threshold < max) {
            last = threshold;
        }
    }
    // When no threshold is passed, last stays 0 and the method ends here, as the saved reward
    // starts at 0.
    if (last <= LastReward()) {
        return;
    }
    // Saved before the event, so listeners already read the new threshold from LastReward.
    SetLastReward(last);
    OnPassiveIncomeReward.Raise(isDiamond);
}

// The rate is the lesser of what the managed fields produce and what the managed farm loads,
// divided and rounded down. Fields of 120 and 80 with a farm of 150 and a divider of 4 give 150 /
// 4 = 37.5, so 37 is saved.
void GameEconomy::CalculatePassiveIncome() {
    const Modules::ReferenceModule* references = Game::References();
    auto* farm = Modules::ReferenceModule::ComponentOn<Gameplay::Farm::Farm>(&Modules::ReferenceModule::farm);
    // Without a farm scene there is nothing to price, and the saved rate stays as it is.
    if (references == nullptr || (references->fields.empty() && farm == nullptr)) {
        return;
    }
    double fieldsIncome = 0.0;
    for (const auto& ref : references->fields) {
        Gameplay::Farm::Field* field = ref.Get();
        if (field == nullptr || field->MathParams() == nullptr || !field->HasManagersCollection() ||
            !field->ManagersCollection().HasAssignedManager()) {
            continue;
        }
        const FieldMath& math = *field->MathParams();
        fieldsIncome += math.UnboostedWorkSpeed(math.Level());
    }
    // Stays 0 without a farm or its manager, which brings the whole rate to 0 however much the
    // fields produce.
    double farmIncome = 0.0;
    if (farm != nullptr && farm->MathParams() != nullptr && farm->HasManagersCollection() &&
        farm->ManagersCollection().HasAssignedManager()) {
        const FarmMath& math = *farm->MathParams();
        farmIncome = math.UnboostedLoadingPerSecond(math.Level());
    }
    SetPassiveIncome(
        std::floor(std::min(fieldsIncome, farmIncome) / static_cast<double>(PassiveIncomeDivider())));
}

void GameEconomy::WatchPassiveIncome() {
    // Dropping the earlier subscriptions first keeps a second call from recomputing several times
    // per change.
    _passiveIncomeWatch.clear();
    const auto recompute = [this] { CalculatePassiveIncome(); };
    if (const Modules::ReferenceModule* references = Game::References()) {
        for (const auto& ref : references->fields) {
            Gameplay::Farm::Field* field = ref.Get();
            if (field == nullptr) {
                continue;
            }
            if (FieldMath* math = field->MathParams()) {
                _passiveIncomeWatch.push_back(math->OnLevelChange.Subscribe(recompute));
            }
            if (field->HasManagersCollection()) {
                _passiveIncomeWatch.push_back(
                    field->ManagersCollection().OnAssignedManagerChange.Subscribe(recompute));
            }
        }
        auto* farm =
            Modules::ReferenceModule::ComponentOn<Gameplay::Farm::Farm>(&Modules::ReferenceModule::farm);
        if (farm != nullptr) {
            if (FarmMath* math = farm->MathParams()) {
                _passiveIncomeWatch.push_back(math->OnLevelChange.Subscribe(recompute));
            }
            if (farm->HasManagersCollection()) {
                _passiveIncomeWatch.push_back(
                    farm->ManagersCollection().OnAssignedManagerChange.Subscribe(recompute));
            }
        }
    }
    // Outside the scene block, so location changes are followed even when there are no references
    // yet.
    _passiveIncomeWatch.push_back(Game::OnLocationChange.Subscribe(recompute));
    CalculatePassiveIncome();
}

float GameEconomy::PassiveIncomeDivider() {
    const float divider = SDK::RemoteConfig::PassiveIncomeDivider.Value();
    // Infinity passes the test above 0 and would price every rate at 0, so finiteness is tested as
    // well. The caller can then divide without a check of its own.
    if (std::isfinite(divider) && divider > 0.0f) {
        return divider;
    }
    Engine::Log::Warning("passive_income_divider " + Engine::InvariantNumber::ToString(divider) +
                         " is not a number above 0; pricing with " +
                         Engine::InvariantNumber::ToString(DefaultPassiveIncomeDivider));
    return DefaultPassiveIncomeDivider;
}

}  // namespace Core::Economy::Configuration
