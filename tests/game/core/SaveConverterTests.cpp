/*
 * Checks what SaveConverter reports about progress kept in the older "farm" file. Apart from the
 * test that has no such file, a test fills it with raw keys, syncs it and reopens the game, so the
 * answers come from storage. The expected results are purchases, field levels and a diamond
 * refund.
 */
#include "game/core/SaveConverter.h"

#include <gtest/gtest.h>

#include "engine/storage/KeyValueFile.h"
#include "game/GameTestFolder.h"
#include "game/core/modules/SaveModule.h"

namespace Core {
namespace {

struct SaveConverterTest : ::testing::Test {
    GameTests::GameTestFolder folder;

    // Writes the older file "farm" as a returning player left it, then reopens the game.
    template <class Fill>
    void WriteOldSave(Fill fill) {
        Engine::KeyValueFile old(folder.Path(), "farm");
        old.Save<int>("time_elapsed", 100);
        fill(old);
        // Sync has to come before Reopen: the keys are only in memory until then, and the reopened
        // game would not find them.
        old.Sync();
        folder.Reopen();
    }
};

TEST_F(SaveConverterTest, WithoutAnOlderFileEverythingIsANewPlayer) {
    EXPECT_FALSE(SaveConverter::IsOldPlayer());
    EXPECT_TRUE(SaveConverter::IsLocationPurchased(0));
    EXPECT_FALSE(SaveConverter::IsLocationPurchased(1));
    EXPECT_FALSE(SaveConverter::IsFieldPurchased(0));
    EXPECT_EQ(SaveConverter::FieldLevel(2), 1);
    EXPECT_EQ(SaveConverter::GetDiamondsToReturn(), 0.0);
}

TEST_F(SaveConverterTest, OlderKeysUseTheIndexWithoutPrefix) {
    WriteOldSave([](Engine::KeyValueFile& old) {
        old.Save<bool>("purchased_second_location", true);
        old.Save<bool>("location_3_purchased", true);
        old.Save<bool>("0field_4_isPurchased", true);
    });
    EXPECT_TRUE(SaveConverter::IsOldPlayer());
    // Location 1 is read from its own key, "purchased_second_location", while location 3 uses the
    // numbered form. Location 2 has neither key and stays unpurchased.
    EXPECT_TRUE(SaveConverter::IsLocationPurchased(1));
    EXPECT_FALSE(SaveConverter::IsLocationPurchased(2));
    EXPECT_TRUE(SaveConverter::IsLocationPurchased(3));
    // Field 0 has no key here, yet it counts as purchased once an older file exists; without one
    // it does not.
    EXPECT_TRUE(SaveConverter::IsFieldPurchased(0));
    EXPECT_TRUE(SaveConverter::IsFieldPurchased(4));
    EXPECT_FALSE(SaveConverter::IsFieldPurchased(5));
    EXPECT_EQ(SaveConverter::OldKey(2, "field_3_isPurchased", false), "2field_3_isPurchased");
}

TEST_F(SaveConverterTest, FieldLevelsFromTheResourceSum) {
    struct Case {
        int seeds, light, water, expected;
    };
    // The expected levels fit the sum times 400 / 75, rounded up and held between 1 and 400: 25
    // gives 133.3, so 134, and 50 gives 266.7, so 267. Three times 30 still gives 400.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{10, 10, 10, 160}, Case{25, 0, 0, 134}, Case{20, 20, 10, 267},
                          Case{25, 25, 25, 400}, Case{30, 30, 30, 400}}) {
        WriteOldSave([&](Engine::KeyValueFile& old) {
            old.Save<int>("0resource_xyzseeds1_level", c.seeds);
            old.Save<int>("0resource_xyzlight5_level", c.light);
            old.Save<int>("0resource_xyzwater4_level", c.water);
        });
        EXPECT_EQ(SaveConverter::FieldLevel(2), c.expected) << c.seeds << "," << c.light << "," << c.water;
    }
    EXPECT_EQ(SaveConverter::FieldLevel(8), 1);
    // A prestige of location 0 in the current save outweighs the older levels, which still add up
    // to 90.
    Modules::SaveModule::SaveNLocationValue<int>(0, "prestige", 1);
    EXPECT_EQ(SaveConverter::FieldLevel(2), 1);
}

TEST_F(SaveConverterTest, DiamondsForTheOlderEmployees) {
    WriteOldSave([](Engine::KeyValueFile& old) {
        for (int location : {0, 4}) {
            old.Save<bool>(std::to_string(location) + "employee_1_purchased", true);
            old.Save<bool>(std::to_string(location) + "employee_3_purchased", true);
        }
    });
    EXPECT_EQ(SaveConverter::GetDiamondsToReturn(), 1200.0);
}

}  // namespace
}  // namespace Core
