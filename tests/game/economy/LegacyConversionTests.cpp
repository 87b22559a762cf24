/*
 * Checks how a returning player's older save turns into levels, rewards and characters of the
 * current game. WriteOldSave fills the older file and restarts the game, after which SaveConverter
 * reads it. The three resource levels of a field add up to one converted field level, the fields
 * of the current location add up to a loading amount, and FarmMath takes the first farm level that
 * loads at least that much. The farm keeps this default until OnEconomyRefresh is raised, and a
 * level saved in the current game comes before it.
 */
#include "game/core/SaveConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/random/SeededRandom.h"
#include "engine/storage/KeyValueFile.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/economy/EconomyGame.h"
#include "game/economy/LogRecorder.h"

namespace Core {
namespace {

using Economy::FarmMath;
using Economy::FieldMath;
using Modules::SaveModule;

// The older fields' resource ids, in the order of the field numbers.
const std::vector<std::vector<std::string>> kResources{
    {"xyzseeds8", "xyzlight8", "xyzwater6"}, {"xyzseeds4", "xyzlight7", "xyzwater5"},
    {"xyzseeds1", "xyzlight5", "xyzwater4"}, {"xyzseeds3", "xyzlight4", "xyzwater2"},
    {"xyzseeds6", "xyzlight2", "xyzwater3"}, {"xyzseeds2", "xyzlight6", "xyzwater7"},
    {"xyzseeds7", "xyzlight1", "xyzwater1"}, {"xyzseeds5", "xyzlight3", "xyzwater8"},
};

struct LegacyConversionTest : ::testing::Test {
    EconomyTests::EconomyGame game;

    // Writes the older file "farm" as a returning player left it, then reopens the game.
    template <class Fill>
    void WriteOldSave(Fill fill) {
        // The order counts: fill adds its keys before Sync writes the file, and the restart comes
        // last so that the reopened game finds the finished file.
        Engine::KeyValueFile old(game.folder.Path(), "farm");
        old.Save<int>("time_elapsed", 100);
        fill(old);
        old.Sync();
        game.Restart();
    }

    // Builds keys such as "0resource_xyzseeds1_level" for location 0, field 2. The field must be 0
    // to 7, since it indexes kResources.
    static void SetResources(Engine::KeyValueFile& old, int location, int field, int seeds, int light,
                             int water) {
        const int levels[] = {seeds, light, water};
        for (std::size_t i = 0; i < 3; ++i) {
            old.Save<int>(std::to_string(location) + "resource_" +
                              kResources[static_cast<std::size_t>(field)][i] + "_level",
                          levels[i]);
        }
    }

    // What the older fields 0 to 7 of the current location earn, asked of field math objects of the scene
    // as they stand at their converted default levels.
    double FieldObjectsIncome() {
        double income = 0.0;
        for (int field = 0; field < 8; ++field) {
            // A fresh FieldMath is made for each field, so the sum comes from the field side and
            // gives an independent check on SaveConverter's own sum.
            income += FieldMath(&game.Field(field)).WorkSpeed();
        }
        return income;
    }
};

TEST_F(LegacyConversionTest, WithoutAnOlderFileEveryConversionGivesTheNewPlayerValue) {
    FarmMath farm;
    FieldMath field(&game.Field(2));
    EXPECT_FALSE(SaveConverter::IsOldPlayer());
    EXPECT_EQ(farm.Level(), 1);
    EXPECT_EQ(field.Level(), 1);
    EXPECT_EQ(SaveConverter::GetDiamondsToReturn(), 0.0);

    // The sums are priced on level-1 fields; the fifth location's multiplier (12) is the largest.
    const double levelOne = FieldObjectsIncome();
    EXPECT_EQ(SaveConverter::CalculateLoadingLevel(), levelOne);
    // With the default divider of 4, the expected reward is 12 / 4 = 3 times the level-1 income of
    // the first location.
    EXPECT_DOUBLE_EQ(SaveConverter::CalculateLegacyReward(), 12 * levelOne / 4);
}

TEST_F(LegacyConversionTest, TheLoadingLevelSumsTheConvertedFieldsOfTheCurrentLocation) {
    struct Case {
        int seeds, light, water, level;
    };
    // The expected levels follow the sum of the three resources times 400 / 75, rounded up: 25
    // gives 133.3, so 134, and 20 + 20 + 10 = 50 gives 266.7, so 267. A sum of 0 still gives level
    // 1, and 90 stays at the 400 that 75 already reaches.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{25, 0, 0, 134}, Case{10, 10, 10, 160}, Case{20, 20, 10, 267},
                          Case{25, 25, 25, 400}, Case{30, 30, 30, 400}}) {
        const int sum = c.seeds + c.light + c.water;
        WriteOldSave([&](Engine::KeyValueFile& old) {
            SetResources(old, 0, 2, c.seeds, c.light, c.water);
            // Field 5 stays at 15 in each case, which converts to 15 x 400 / 75 = 80. It shows
            // that one field's resources don't leak into another's level.
            SetResources(old, 0, 5, 5, 5, 5);
            SetResources(old, 1, 2, 25, 25, 25);  // another location's resources are not this one's
        });
        EXPECT_EQ(SaveConverter::FieldLevel(2), c.level) << "sum " << sum;
        EXPECT_EQ(FieldMath(&game.Field(2)).Level(), c.level) << "sum " << sum;
        EXPECT_EQ(SaveConverter::FieldLevel(5), 80) << "sum " << sum;
        EXPECT_DOUBLE_EQ(SaveConverter::CalculateLoadingLevel(), FieldObjectsIncome()) << "sum " << sum;
    }
}

TEST_F(LegacyConversionTest, AfterAPrestigeEveryFieldConvertsToLevelOne) {
    WriteOldSave([](Engine::KeyValueFile& old) {
        for (int field = 0; field < 8; ++field) {
            SetResources(old, 0, field, 25, 25, 25);
        }
    });
    const double before = SaveConverter::CalculateLoadingLevel();
    EconomyTests::EconomyGame::Prestige();
    // The loop goes one past the eight older fields: field 8 has no entry in kResources and
    // converts to level 1 as well.
    for (int field = 0; field < 9; ++field) {
        EXPECT_EQ(SaveConverter::FieldLevel(field), 1);
    }
    EXPECT_LT(SaveConverter::CalculateLoadingLevel(), before);
    EXPECT_EQ(FarmMath().Level(), 1);
}

TEST_F(LegacyConversionTest, TheLegacyRewardIsTheBestLocationOverTheDivider) {
    WriteOldSave([](Engine::KeyValueFile& old) {
        for (int field = 0; field < 8; ++field) {
            SetResources(old, 0, field, 25, 25, 25);
        }
    });
    const double firstLocation = SaveConverter::CalculateLoadingLevel();
    // The other locations have no older resources, so their fields count as level 1. Even at the
    // largest multiplier they stay below the first location's fields at 400.
    EXPECT_DOUBLE_EQ(SaveConverter::CalculateLegacyReward(), firstLocation / 4);
    SDK::RemoteConfig::PassiveIncomeDivider.SetValue(2.0f);
    EXPECT_DOUBLE_EQ(SaveConverter::CalculateLegacyReward(), firstLocation / 2);

    // The same fields on the fourth location are priced at its multiplier (9) and win.
    WriteOldSave([](Engine::KeyValueFile& old) {
        for (int field = 0; field < 8; ++field) {
            SetResources(old, 0, field, 25, 25, 25);
            SetResources(old, 3, field, 25, 25, 25);
        }
    });
    // The divider is 4 again here, not the 2 set above, because WriteOldSave restarts the game and
    // that brings back the default.
    EXPECT_DOUBLE_EQ(SaveConverter::CalculateLegacyReward(), 9 * firstLocation / 4);
}

TEST_F(LegacyConversionTest, DiamondsForTheOlderEmployeesOfTheFirstFiveLocations) {
    WriteOldSave([](Engine::KeyValueFile& old) {
        // Location 5 is a sixth location, written on purpose: its three employees must add nothing
        // to the 4250.
        for (int location = 0; location <= 5; ++location) {
            for (const char* employee :
                 {"employee_1_purchased", "employee_2_purchased", "employee_3_purchased"}) {
                old.Save<bool>(std::to_string(location) + employee, true);
            }
        }
    });
    EXPECT_EQ(SaveConverter::GetDiamondsToReturn(), 4250.0);
}

TEST_F(LegacyConversionTest, AReturningPlayersFarmLoadsWhatTheOlderFieldsEarned) {
    WriteOldSave([](Engine::KeyValueFile& old) {
        old.Save<bool>("purchased_second_location", true);
        for (int field = 0; field < 4; ++field) {
            SetResources(old, 0, field, 10, 10, 10);
            SetResources(old, 1, field, 20, 20, 20);
        }
    });
    FarmMath farm;
    // Pins the level from both sides: it loads at least what was earned, while the level below it
    // loads less. The check for a level above 1 comes first because level - 1 has to be a real
    // level.
    const auto checkLevel = [&] {
        const double earned = SaveConverter::CalculateLoadingLevel();
        const int level = farm.Level();
        EXPECT_GT(level, 1);
        EXPECT_GE(farm.GetLoadingPerSecond(level), earned);
        EXPECT_LT(farm.GetLoadingPerSecond(level - 1), earned);
        return level;
    };
    const int first = checkLevel();

    SaveModule::SetCurrentLocation(1);
    // The farm holds on to the default it worked out for the previous location, so the refresh has
    // to follow the change of location before the level is asked again.
    Game::OnEconomyRefresh.Raise();
    EXPECT_GT(checkLevel(), first);

    // The third location was never bought in the older game.
    SaveModule::SetCurrentLocation(2);
    Game::OnEconomyRefresh.Raise();
    EXPECT_EQ(farm.Level(), 1);

    // A saved level ends the conversion.
    SaveModule::SetCurrentLocation(0);
    farm.SetLevel(3);
    EXPECT_EQ(farm.Level(), 3);
}

TEST_F(LegacyConversionTest, TheFarmDefaultIsWorkedOutOncePerLocationLoad) {
    WriteOldSave([](Engine::KeyValueFile& old) { SetResources(old, 0, 3, 10, 10, 10); });
    FarmMath farm;
    const int converted = farm.DefaultLevel();
    EXPECT_GT(converted, 1);
    EXPECT_EQ(farm.Level(), converted);

    // The older file changing under the reader goes unseen until the location loads again.
    SaveConverter::OldSave().SaveValue<int>("0resource_xyzseeds3_level", 40);
    // The older value is now 40 + 10 + 10 = 60 instead of 30, which would convert field 3 to 320
    // instead of 160. The farm still answers with the default it worked out before the change.
    EXPECT_EQ(farm.DefaultLevel(), converted);
    Game::OnEconomyRefresh.Raise();
    EXPECT_GT(farm.DefaultLevel(), converted);
}

TEST_F(LegacyConversionTest, AnEarlierFarmLevelKeyComesBeforeTheConversion) {
    WriteOldSave([](Engine::KeyValueFile& old) { SetResources(old, 0, 0, 25, 25, 25); });
    SaveModule::SaveValue<int>("tractor_level", 12, false);
    EXPECT_EQ(FarmMath().Level(), 12);
}

TEST_F(LegacyConversionTest, TheLevelSearchTakesTheFirstLevelThatLoadsEnough) {
    // Capacities are divided by the 4 seconds, giving 25, 50 and 75 per second. A target of 25
    // fits level 1 exactly, 25.01 needs level 2, and a target beyond 75 gets the last level.
    const std::vector<double> capacity{100, 200, 300};
    for (const auto& [target, level] :
         {std::pair{0.0, 1}, {25.0, 1}, {25.01, 2}, {50.0, 2}, {75.0, 3}, {1e9, 3}}) {
        EXPECT_EQ(FarmMath::LevelForLoadingPerSecond(capacity, 4.0f, target), level) << "target " << target;
    }
    // Per-second amounts are compared as rounded to cents: 100 / 3 reads 33.33.
    EXPECT_EQ(FarmMath::LevelForLoadingPerSecond(capacity, 3.0f, 33.33), 1);
    // The target itself is not rounded: 33.334 is more than 33.33, so level 1 no longer suffices.
    EXPECT_EQ(FarmMath::LevelForLoadingPerSecond(capacity, 3.0f, 33.334), 2);
}

TEST_F(LegacyConversionTest, ManagerCharactersComeFromTheOlderFarmersOrTheCatalogue) {
    Engine::SeededRandom random(7);
    EXPECT_EQ(SaveConverter::ManagerCharacter(0, random), "none");
    EXPECT_EQ(SaveConverter::ManagerCharacter(0), "none");  // a new player needs neither catalogue nor app

    WriteOldSave([](Engine::KeyValueFile& old) {
        old.Save<std::string>("0farmer_farmer7_character", "bob");
        old.Save<std::string>("0farmer_farmer6_character", "undefined");
        old.Save<std::string>("1farmer_farmer4_character", "cleo");
    });
    // With an older save present the catalogue is needed, and its absence throws even though this
    // field could fall back on a random name.
    EXPECT_THROW(SaveConverter::ManagerCharacter(1, random), std::logic_error);
    auto farmers = std::make_shared<Modules::FarmersModule>();
    for (const char* name : {"ann", "bob", "cleo", "dora"}) {
        Gameplay::Farm::ManagerCharacter character;
        character.name = name;
        farmers->farmers.push_back(character);
    }
    Game::RegisterModule(farmers);
    EXPECT_THROW(SaveConverter::ManagerCharacter(1), std::logic_error);  // no app, no random source

    // Every answer draws once, so a twin source tells the random name each one gets.
    Engine::SeededRandom twin(7);
    const auto randomName = [&] { return farmers->farmers[static_cast<std::size_t>(twin.Range(0, 4))].name; };
    EconomyTests::LogRecorder log;
    // Field 1's farmer is "bob"; field 2's is "undefined", field 0's has no key, 8 and -1 have no farmer.
    for (const auto& [field, character] :
         {std::pair<int, std::string>{1, "bob"}, {2, ""}, {0, ""}, {8, ""}, {-1, ""}}) {
        // Drawn for every case, also for "bob", whose name is not random. Skipping it there would
        // put the twin one draw behind for the fields that follow.
        const std::string drawn = randomName();
        EXPECT_EQ(SaveConverter::ManagerCharacter(field, random), character.empty() ? drawn : character)
            << "field " << field;
    }
    // Just the one name read from the older save is logged; the four random picks leave no such
    // line.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Info), std::vector<std::string>{"found character: bob"});

    SaveModule::SetCurrentLocation(1);
    EXPECT_EQ(SaveConverter::ManagerCharacter(0, random), "cleo");
}

}  // namespace
}  // namespace Core
