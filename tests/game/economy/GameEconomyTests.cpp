/*
 * Checks how the balance tables are built from texts, which may come from a fetch or from compiled
 * defaults. Each table is parsed and validated on its own during construction: a bad text costs
 * that table alone, logs one warning and gives way to the default, while a bad default stops
 * construction with an exception. Log recorders are therefore created before the economy they
 * listen to. The other tests hold the shipped numbers to their shape and to rising prices, and
 * check that the prestige multiplier is looked up from the save at the time of the call.
 */
#include "game/core/economy/configuration/GameEconomy.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/BalanceJson.h"
#include "game/core/economy/configuration/ExperienceParameters.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/LogRecorder.h"
#include "game/economy/TestBalanceTexts.h"

namespace Core::Economy::Configuration {
namespace {

using EconomyTests::LogRecorder;
using EconomyTests::TestBalanceTexts;
using Modules::SaveModule;

// Every test gets its own save folder, as the prestige multiplier reads the save, and texts that
// give the shipped tables until a test replaces one.
struct GameEconomyTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    TestBalanceTexts texts;
};

TEST_F(GameEconomyTest, TheShippedTablesHaveTheirShape) {
    const GameEconomy economy(texts);

    EXPECT_EQ(economy.Fields().size(), 12u);
    EXPECT_EQ(economy.Shops().size(), 15u);
    // Fatal checks, because the loop below indexes these tables by location.
    ASSERT_EQ(economy.FieldsPurchasePrices().size(), 5u);
    ASSERT_EQ(economy.Locations().size(), 5u);
    ASSERT_EQ(economy.FieldsAdCounters().size(), 5u);
    for (int location = 0; location < 5; ++location) {
        EXPECT_EQ(economy.FieldsPurchasePrices()[location].size(), 12u);
        // Prestige 0 is a row of its own, so there is one more step than the highest prestige: the
        // five multipliers below are for prestige 0 to 4.
        EXPECT_EQ(economy.Locations()[location].size(),
                  static_cast<std::size_t>(GameEconomy::MaxPrestige + 1));
        EXPECT_EQ(economy.FieldsAdCounters()[location].size(), 12u);
        EXPECT_EQ(economy.BaseGatingParameters()[location].size(), 2u);
        EXPECT_EQ(economy.PrestigeGatingParameters()[location].size(), 2u);
    }
    std::vector<float> multipliers;
    for (const LocationParameters& step : economy.Locations()[0]) {
        multipliers.push_back(step.prestigeMultiplier);
    }
    EXPECT_EQ(multipliers, (std::vector<float>{1, 4, 15, 40, 80}));

    EXPECT_EQ(economy.CityGatingParameters().size(), 15u);
    EXPECT_EQ(economy.PassiveOffers().size(), 57u);
    EXPECT_EQ(economy.PassiveOffers().front().first, 40.0);
    EXPECT_EQ(economy.PassiveOffers().front().second.window, "hc_rv_coins_10min");
    // The offers are keyed by an amount in double precision; 1e75 is far beyond the largest float.
    EXPECT_EQ(economy.PassiveOffers().back().first, 1e75);
    EXPECT_EQ(economy.DiamondPassiveOffers().size(), 12u);
    EXPECT_EQ(economy.DiamondPassiveOffers().front().second.window, "booster_10x_20min");
    EXPECT_EQ(economy.SeedsLevels().size(), 26u);
    EXPECT_EQ(economy.WorkersLevels(), (LevelSet{4, 15, 200}));
    EXPECT_EQ(economy.BulldozerPrices().size(), 15u);
    EXPECT_EQ(economy.ShopsBuildPrices().back(), 5.163e27);
    EXPECT_EQ(economy.CoinsPortersPrices(), (std::vector<double>{1, 2000, 12000, 300000, 53000000}));
    EXPECT_EQ(economy.RateUsThresholds(), (std::vector<double>{5000, 60000000, 4e15, 3e28}));
    EXPECT_EQ(economy.GlobalBoosters().size(), 6u);
    EXPECT_EQ(economy.GlobalBoostersColors().back(), (std::pair<float, std::string>{50.0f, "gold_premium"}));
    EXPECT_EQ(economy.Managers().front().first, "fields_managers");
    EXPECT_EQ(economy.ManagersBoosters().size(), 3u);

    // Values the balance ships with.
    EXPECT_EQ(economy.Farm().baseTractorCapacity, 400.0);
    EXPECT_EQ(economy.Cartons().baseCartonCapacity, 50.0);
    EXPECT_EQ(economy.Fields()[1].baseUpgradePrice, 3100.0);
    EXPECT_EQ(economy.Fields()[11].baseVegetablePrice, 2.49e22);
    EXPECT_EQ(economy.Shops()[1].baseUpgradePrice, 7000.0);
    EXPECT_EQ(economy.FieldsPurchasePrices()[0][1].coins, 2200.0);
    EXPECT_EQ(economy.FieldsPurchasePrices()[0][1].diamonds, 30.0);
    EXPECT_EQ(economy.FieldsPurchasePrices()[1][0].coins, 4100000000.0);
    EXPECT_EQ(economy.Locations()[1][0].purchasePrice, 8.86e12);
}

// The authored curves must make a game: everything the player buys next costs more than what came before,
// and on the first location a new field at level 1 earns its price back within minutes.
TEST_F(GameEconomyTest, TheShippedPricesRise) {
    const GameEconomy economy(texts);
    for (std::size_t location = 0; location < economy.FieldsPurchasePrices().size(); ++location) {
        const auto& prices = economy.FieldsPurchasePrices()[location];
        for (std::size_t field = 1; field < prices.size(); ++field) {
            // Coins must rise strictly from field to field, while diamonds may stay level between
            // neighbours.
            EXPECT_GT(prices[field].coins, prices[field - 1].coins) << location << "/" << field;
            EXPECT_GE(prices[field].diamonds, prices[field - 1].diamonds) << location << "/" << field;
        }
        const auto& steps = economy.Locations()[location];
        for (std::size_t prestige = 1; prestige < steps.size(); ++prestige) {
            EXPECT_GT(steps[prestige].prestigeMultiplier, steps[prestige - 1].prestigeMultiplier);
            EXPECT_GT(steps[prestige].purchasePrice, steps[prestige - 1].purchasePrice);
        }
        // Location 0 has no predecessor. The others are compared at prestige 0 only, so a later
        // location may cost less than a high prestige of the one before it.
        if (location > 0) {
            EXPECT_GT(steps[0].purchasePrice, economy.Locations()[location - 1][0].purchasePrice);
            EXPECT_GT(steps[0].prestigeMultiplier, economy.Locations()[location - 1][0].prestigeMultiplier);
            EXPECT_GT(prices[0].coins, economy.FieldsPurchasePrices()[location - 1][0].coins);
        }
    }
    for (std::size_t field = 0; field < economy.Fields().size(); ++field) {
        const FieldBalanceParameters& params = economy.Fields()[field];
        if (field > 0) {
            EXPECT_GT(params.baseVegetablePrice, economy.Fields()[field - 1].baseVegetablePrice) << field;
            EXPECT_GT(params.baseUpgradePrice, economy.Fields()[field - 1].baseUpgradePrice) << field;
        }
        ASSERT_EQ(params.parameters.size(), 10u);
        // The first bracket starts the curve and must not change its base, hence exactly 1. The
        // later ones are the jumps, kept between 2 and 6 times.
        EXPECT_EQ(params.parameters.front().second.multiplier, 1.0f);
        for (std::size_t i = 1; i < params.parameters.size(); ++i) {
            EXPECT_GE(params.parameters[i].second.multiplier, 2.0f) << field;
            EXPECT_LE(params.parameters[i].second.multiplier, 6.0f) << field;
        }
        // Level 1 has 5 seeds and a cycle of 8 seconds, so field 0 earns 10 * 5 / 8 = 6.25 per
        // second and repays its price of 1 in 0.16 seconds. The limit of 180 is three minutes.
        const double coinsPerSecond = params.baseVegetablePrice * 5 / 8;
        EXPECT_LT(economy.FieldsPurchasePrices()[0][field].coins / coinsPerSecond, 180.0) << field;
    }
    for (std::size_t shop = 1; shop < economy.Shops().size(); ++shop) {
        EXPECT_GT(economy.Shops()[shop].baseProductIncome, economy.Shops()[shop - 1].baseProductIncome)
            << shop;
        EXPECT_GT(economy.Shops()[shop].baseUpgradePrice, economy.Shops()[shop - 1].baseUpgradePrice) << shop;
    }
}

TEST_F(GameEconomyTest, NotificationsAreLoggedAsTheyAreRead) {
    // Has to exist before the economy, since the lines are written while the constructor reads the
    // table.
    LogRecorder log;
    const GameEconomy economy(texts);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Info),
              (std::vector<std::string>{"1 -> 10 - 5", "3 -> 10 - 25", "7 -> 10 - 50"}));
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
}

TEST_F(GameEconomyTest, ThePrestigeMultiplierFollowsTheSavedLocationAndPrestige) {
    const GameEconomy economy(texts);
    EXPECT_EQ(economy.CurrentPrestigeMultiplier(), 1.0f);
    // The economy is not rebuilt: the same object must answer with row 0, step 4 of the locations
    // table, which is 80.
    SaveModule::SaveNLocationValue<int>(0, SaveModule::PrestigeKey, 4);
    EXPECT_EQ(economy.CurrentPrestigeMultiplier(), 80.0f);
    SaveModule::SetCurrentLocation(2);
    SaveModule::SaveNLocationValue<int>(2, SaveModule::PrestigeKey, 1);
    EXPECT_EQ(economy.CurrentPrestigeMultiplier(), 12.0f);
    // Saved indices beyond the tables read as the nearest row and column, never as a failed lookup.
    SaveModule::SetCurrentLocation(5);
    SaveModule::SaveNLocationValue<int>(5, SaveModule::PrestigeKey, 9);
    EXPECT_EQ(economy.CurrentPrestigeMultiplier(), economy.Locations().back().back().prestigeMultiplier);
    SaveModule::SetCurrentLocation(-1);  // location 0, whose prestige is 4
    EXPECT_EQ(economy.CurrentPrestigeMultiplier(), 80.0f);
}

TEST_F(GameEconomyTest, AnUnusableFetchedTableFallsBackToItsDefault) {
    // Built before any recorder exists, and used as the reference that each fallback is compared
    // with.
    const GameEconomy shipped(texts);
    using Same = std::function<bool(const GameEconomy&)>;
    struct Case {
        const char* key;
        std::string text;
        Same isShipped;
    };
    // Cuts off the last record and closes the array again, which leaves valid JSON with 11 fields.
    // It is refused for covering too few fields, not for its syntax. The cut relies on the line
    // break and indent between records in the content file.
    const std::string elevenFields = [] {
        std::string text = TestBalanceTexts::ContentFile("fields_params");
        return text.substr(0, text.rfind("},\n  {")) + "}]";
    }();
    // The texts fail for different reasons: broken syntax, too few records, a value of the wrong
    // type, no brackets, missing groups, a blank item in a number list, or nothing at all. In the
    // second locations text only the last row is short, with four steps instead of five, so every
    // row has to be counted.
    const Case cases[] = {
        {"fields_params", "{not json", [&](const GameEconomy& e) { return e.Fields() == shipped.Fields(); }},
        {"fields_params", elevenFields, [&](const GameEconomy& e) { return e.Fields() == shipped.Fields(); }},
        {"fields_params", R"([{"baseVegetablePrice": 1}])",
         [&](const GameEconomy& e) { return e.Fields() == shipped.Fields(); }},
        {"shops_params", R"([{"baseProductIncome": "a lot"}])",
         [&](const GameEconomy& e) { return e.Shops() == shipped.Shops(); }},
        {"farm_params", R"({"baseTractorCapacity": 1, "parameters": {}})",
         [&](const GameEconomy& e) { return e.Farm() == shipped.Farm(); }},
        {"locations_params", R"([[{"prestigeMultiplier": 1}]])",
         [&](const GameEconomy& e) { return e.Locations() == shipped.Locations(); }},
        {"locations_params",
         "[[{},{},{},{},{}],[{},{},{},{},{}],[{},{},{},{},{}],[{},{},{},{},{}],[{},{},{},{}]]",
         [&](const GameEconomy& e) { return e.Locations() == shipped.Locations(); }},
        {"managers_boosters", R"({"fields_managers": {}, "tractor_managers": {}, "wholesale_managers": {}})",
         [&](const GameEconomy& e) { return e.ManagersBoosters() == shipped.ManagersBoosters(); }},
        {"managers_quality", R"({"common": {}, "rare": {}})",
         [&](const GameEconomy& e) { return e.ManagersQuality() == shipped.ManagersQuality(); }},
        {"seeds_levels", "1,,5",
         [&](const GameEconomy& e) { return e.SeedsLevels() == shipped.SeedsLevels(); }},
        {"bulldozer_prices", "1,2,3",
         [&](const GameEconomy& e) { return e.BulldozerPrices() == shipped.BulldozerPrices(); }},
        {"city_gating_params", "[]",
         [&](const GameEconomy& e) { return e.CityGatingParameters() == shipped.CityGatingParameters(); }},
        {"passive_offers", "[]",
         [&](const GameEconomy& e) { return e.PassiveOffers() == shipped.PassiveOffers(); }},
        {"notifications", "",
         [&](const GameEconomy& e) { return e.Notifications() == shipped.Notifications(); }},
    };
    for (const Case& c : cases) {
        // The text is cut to 60 characters because one case carries nearly a whole content file.
        SCOPED_TRACE(std::string(c.key) + ": " + c.text.substr(0, 60));
        // New for each case, so the bad table of the previous case is gone and the single warning
        // can only belong to this one.
        TestBalanceTexts fetched;
        fetched.Set(c.key, c.text);
        LogRecorder log;
        const GameEconomy economy(fetched);
        EXPECT_TRUE(c.isShipped(economy));
        const auto warnings = log.Lines(Engine::LogLevel::Warning);
        // Exactly one warning also shows that the untouched tables were accepted. It is fatal
        // because the next line reads the first entry.
        ASSERT_EQ(warnings.size(), 1u);
        // The key is searched for with its quotes, so a longer key that merely contains it would
        // not match.
        EXPECT_NE(warnings[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << warnings[0];
    }
}

// One value of the shipped table moved outside what the game can divide by, wait on or pay: the whole
// table falls back to its compiled default, with the place named.
TEST_F(GameEconomyTest, ATableWithARecordOutsideItsRangesFallsBackToItsDefault) {
    const GameEconomy shipped(texts);
    // Every case swaps one piece of a shipped table for a value outside its range, or removes it,
    // and names the path the warning must contain. A missing base price is treated like a bad one.
    // Zero is refused for prices, rates, multipliers and durations in these cases, and a chance
    // must not exceed 1.
    const struct {
        const char* key;
        const char* from;
        const char* to;
        const char* where;
    } cases[] = {
        {"fields_params", R"("baseVegetablePrice": 10,)", R"("baseVegetablePrice": -10,)",
         "[0].baseVegetablePrice"},
        {"fields_params", R"("baseVegetablePrice": 10,)", "", "[0].baseVegetablePrice"},
        {"fields_params", R"("multiplier": 2.2)", R"("multiplier": 0)", "[\"10\"].multiplier"},
        {"shops_params", R"("growthRate": 1.07)", R"("growthRate": -1.07)", "[\"1\"].growthRate"},
        {"farm_params", R"("baseTractorCapacity": 400)", R"("baseTractorCapacity": 0)",
         "baseTractorCapacity"},
        {"cartons_params", R"("baseCartonCapacity": 50)", R"("baseCartonCapacity": -50)",
         "baseCartonCapacity"},
        {"managers_quality", R"("duration": 2)", R"("duration": 0)", "duration"},
        {"managers_quality", R"("chance": 0.5)", R"("chance": 1.5)", "chance"},
        {"managers_prices", R"("growthRate": 4.5)", R"("growthRate": 0)", "growthRate"},
        {"locations_params", R"("prestigeMultiplier": 4)", R"("prestigeMultiplier": 0)",
         "prestigeMultiplier"},
        {"base_gating_params", R"("coinsPrice": 94323338)", R"("coinsPrice": -1)", "coinsPrice"},
        {"fields_purchase_prices", R"("coins": 2200)", R"("coins": -2200)", "coins"},
        {"fields_ad_counters", R"("adsToUnlock": 2)", R"("adsToUnlock": -2)", "adsToUnlock"},
        {"global_boosters", R"("duration": 20)", R"("duration": 0)", "duration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.to);
        std::string text = TestBalanceTexts::ContentFile(c.key);
        // Only the first occurrence is changed, which is why the paths of the fields table begin
        // at record 0 or at its first matching bracket.
        const auto at = text.find(c.from);
        // Fails when the shipped number was retuned and the search text no longer fits; without
        // it, replace would throw on the missing position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        TestBalanceTexts fetched;
        fetched.Set(c.key, text);
        LogRecorder log;
        const GameEconomy economy(fetched);
        const auto warnings = log.Lines(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << warnings[0];
        // The place is matched as part of the message, so a short name such as duration is enough
        // where the full path is longer.
        EXPECT_NE(warnings[0].find(c.where), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("out of range"), std::string::npos) << warnings[0];
    }
    // The fallback is the shipped table itself.
    TestBalanceTexts fetched;
    // The growth rate of 1.2 is valid, yet it is dropped along with the capacity of 0: a refused
    // table is replaced as a whole, never merged with the default.
    fetched.Set("farm_params", R"({"baseTractorCapacity": 0, "parameters": {"1": {"growthRate": 1.2}}})");
    LogRecorder log;
    EXPECT_EQ(GameEconomy(fetched).Farm(), shipped.Farm());
}

TEST_F(GameEconomyTest, AFetchedTableThatCoversTheGameIsTaken) {
    TestBalanceTexts fetched;
    std::string fields = TestBalanceTexts::ContentFile("fields_params");
    // The last bracket closes the outer array, so the new record becomes field 12. Having 13
    // fields is fine, as the game needs at least 12, not exactly 12.
    fields.insert(fields.rfind(']'),
                  R"(,{"baseVegetablePrice": 1e30, "parameters": {"1": {"growthRate": 1.2}}})");
    fetched.Set("fields_params", fields);
    // The key is read as a number, whatever its notation. One offer is enough, while an empty
    // table would be refused.
    fetched.Set("passive_offers", R"({"1.00e+02": {"window": "hc_rv_coins_10min"}})");
    // The repeated 5 counts once, so the set has three levels and a duplicate can't add a second
    // seed at the same level.
    fetched.Set("seeds_levels", "1,5,5,10");
    fetched.Set("rate_us_thresholds", "[10]");
    fetched.Set("global_boosters", R"([{"multiplier": 4, "duration": 15}])");
    LogRecorder log;
    const GameEconomy economy(fetched);

    // No warning means that each of the replaced texts was used and none fell back.
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
    EXPECT_EQ(economy.Fields().size(), 13u);
    EXPECT_EQ(economy.Fields().back().baseVegetablePrice, 1e30);
    EXPECT_EQ(economy.PassiveOffers().size(), 1u);
    EXPECT_EQ(economy.SeedsLevels(), (LevelSet{1, 5, 10}));
    EXPECT_EQ(economy.RateUsThresholds(), std::vector<double>{10});
    EXPECT_EQ(economy.GlobalBoosters(), (std::vector<Gameplay::Boosters::Booster>{{4, 15}}));
}

TEST_F(GameEconomyTest, ABrokenCompiledDefaultIsABrokenBuild) {
    // Breaks the default of a single table and leaves the others to the base class, so the
    // exception can only come from the farm.
    struct BrokenDefault : TestBalanceTexts {
        std::string Default(std::string_view key) const override {
            return key == "farm_params" ? "{}" : TestBalanceTexts::Default(key);
        }
    };
    // There is nothing left to fall back on once a default fails, so construction throws instead
    // of going on with half a balance.
    EXPECT_THROW(GameEconomy{BrokenDefault{}}, std::logic_error);
}

TEST_F(GameEconomyTest, TheShippedExperienceParametersParse) {
    const auto params =
        BalanceJson::Parse<ExperienceParameters>(TestBalanceTexts::ContentFile("experience_params"));
    // The parse result may be empty; the fatal check keeps the lines below from reading a missing
    // value.
    ASSERT_TRUE(params);
    EXPECT_EQ(params->maxExperiencePoints, 400);
    EXPECT_EQ(params->passiveBonusDivisor, 15.0f);
    ASSERT_EQ(params->activities.size(), 5u);
    // Activities keep their order, so the harvest is found at the fifth place with its points as a
    // float.
    EXPECT_EQ(params->activities[4], (std::pair{Enums::ExperienceActivity::VegetableHarvest, 0.5f}));
}

TEST_F(GameEconomyTest, TheGameBuildsItsEconomyFromTheCurrentRemoteValues) {
    // Asking for the economy before it is built is an error, not a null or empty result.
    EXPECT_THROW(Game::Economy(), std::logic_error);

    // A fetch saved a farm table that gives the tractor twice the capacity, and a shops table too short.
    SDK::RemoteConfig::FarmParams.SetValue(R"({"baseTractorCapacity": 800, "parameters": {"1": {}}})");
    SDK::RemoteConfig::ShopsParams.SetValue("[]");
    LogRecorder log;
    Game::InitiateEconomy();

    EXPECT_EQ(Game::Economy().Farm().baseTractorCapacity, 800.0);
    EXPECT_EQ(Game::Economy().Shops().size(), 15u);
    // Only the shops fell back, to their 15 default records. The good farm table is kept although
    // another table of the same fetch was refused.
    ASSERT_EQ(log.Lines(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Lines(Engine::LogLevel::Warning)[0].find("\"shops_params\""), std::string::npos);
}

}  // namespace
}  // namespace Core::Economy::Configuration
