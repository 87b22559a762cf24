/*
 * Pins down how SaveModule layers a cache over an in-memory key file and that file over storage.
 * Reads try the cache, then the memory file, then the default; saves reach memory at once and
 * storage only at a sync. Location keys carry an "L_<id>" prefix built from the current location,
 * while global keys are stored as given. Raising Game::OnStateReset empties the cache but keeps
 * the memory file, which the tests use to tell the two layers apart.
 */
#include "game/core/modules/SaveModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/KeyValueFile.h"
#include "game/GameTestFolder.h"
#include "game/NamedLocations.h"
#include "game/core/Game.h"

namespace Core::Modules {
namespace {

struct SaveModuleTest : ::testing::Test {
    GameTests::GameTestFolder folder;
};

TEST_F(SaveModuleTest, LocationKeysFollowTheCurrentLocationAtCallTime) {
    SaveModule::SetCurrentLocation(3);
    SaveModule::SaveValue<int>("farm_level", 5, false);
    SaveModule::SetCurrentLocation(1);
    SaveModule::SaveValue<int>("farm_level", 6, false);
    SaveModule::SaveNLocationValue<int>(2, "prestige", 1);

    auto& file = SaveModule::SaveFile().MemoryFile();
    EXPECT_EQ(file.Load<int>("L_3farm_level"), 5);
    EXPECT_EQ(file.Load<int>("L_1farm_level"), 6);
    EXPECT_EQ(file.Load<int>("L_2prestige"), 1);
    // The name without a prefix is resolved against location 1, the current one by now.
    EXPECT_TRUE(SaveModule::LocalKeyExists("farm_level"));
    EXPECT_EQ(SaveModule::GetLocationPrestige(2), 1);
}

TEST_F(SaveModuleTest, ReadsGoCacheThenFileThenDefault) {
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("coins_seen", 7), 7);
    // The default was cached, not written: the file does not hold the key.
    EXPECT_FALSE(SaveModule::GlobalKeyExists("coins_seen"));
    // The 7 cached by the first read wins over the new default, so two callers with different
    // defaults both see the one that was read first.
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("coins_seen", 8), 7);

    SaveModule::SaveGlobalValue<int>("coins_seen", 9);
    // The reset drops the cached value, so the next read has to find 9 in the memory file; without
    // it the cache alone could answer.
    Game::OnStateReset.Raise();
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("coins_seen", 7), 9);
}

TEST_F(SaveModuleTest, CachedCollectionsKeepTheirIdentityUntilTheCacheClears) {
    auto first = SaveModule::LoadShared<std::vector<std::string>>("claimed_farmers", true);
    auto again = SaveModule::LoadShared<std::vector<std::string>>("claimed_farmers", true);
    EXPECT_EQ(first.get(), again.get());
    // The change is made through the shared pointer with no save call, and the read below sees it
    // because both use the one cached object.
    first->push_back("bob");
    EXPECT_EQ(SaveModule::LoadGlobalValue<std::vector<std::string>>("claimed_farmers", {}).size(), 1u);
    Game::OnStateReset.Raise();
    auto fresh = SaveModule::LoadShared<std::vector<std::string>>("claimed_farmers", true);
    // The test still holds the first object, so its address cannot be reused and different
    // pointers do prove a new object.
    EXPECT_NE(fresh.get(), first.get());
    EXPECT_TRUE(fresh->empty());  // the change was never saved
}

// A list read before a save of its key must see what was saved, and changes to it must reach the next read.
TEST_F(SaveModuleTest, SavingAKeyKeepsItsOneCachedObject) {
    auto held = SaveModule::LoadShared<std::vector<std::string>>("claimed_farmers", true);
    SaveModule::SaveGlobalValue<std::vector<std::string>>("claimed_farmers", {"ada", "bob"});
    // The save assigns into the object already cached instead of replacing it, so a pointer taken
    // earlier shows the new list.
    EXPECT_EQ(*held, (std::vector<std::string>{"ada", "bob"}));
    EXPECT_EQ(SaveModule::LoadShared<std::vector<std::string>>("claimed_farmers", true).get(), held.get());

    // Saving the cached object itself keeps it whole.
    held->push_back("cy");
    // Source and target are the same vector here. A save that cleared its target before copying
    // would lose all three names.
    SaveModule::SaveGlobalValue<std::vector<std::string>>("claimed_farmers", *held);
    EXPECT_EQ(held->size(), 3u);
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Load<std::vector<std::string>>("claimed_farmers")->size(),
              3u);
}

TEST_F(SaveModuleTest, NullTextDefaultIsCachedAsNull) {
    EXPECT_FALSE(SaveModule::LoadGlobalStringValue("field0_manager", std::nullopt).has_value());
    // A cached null is a real answer and not a miss, so the second default "x" is ignored until a
    // save replaces the null.
    EXPECT_FALSE(SaveModule::LoadGlobalStringValue("field0_manager", std::string("x")).has_value());
    SaveModule::SaveGlobalValue<std::string>("field0_manager", "anna");
    EXPECT_EQ(SaveModule::LoadGlobalStringValue("field0_manager", std::nullopt), "anna");
}

TEST_F(SaveModuleTest, ReadingACachedKeyAsAnotherTypeIsAnError) {
    SaveModule::LoadGlobalValue<int>("mixed", 1);
    // A cache entry keeps the type it was first read with. Asking for a double where an int is
    // cached throws instead of converting.
    EXPECT_THROW(SaveModule::LoadGlobalValue<double>("mixed", 1.0), std::logic_error);
}

TEST_F(SaveModuleTest, PrestigeWipesExactlyTheLocationsOwnKeys) {
    SaveModule::SaveNLocationValue<int>(1, "prestige", 2);
    // Neighbours 0 and 2 get the same key names as location 1, so a wipe that matched too much
    // would show up as a missing key.
    for (int location = 0; location <= 2; ++location) {
        SaveModule::SaveNLocationValue<int>(location, "farm_level", 10 + location);
        SaveModule::SaveNLocationValue<double>(location, "farm_coins", 1.5);
    }
    SaveModule::SaveNLocationValue<int>(1, "ad_boost_time_marker", 1);
    SaveModule::SaveNLocationValue<int>(0, "prestige", 1);
    SaveModule::SaveGlobalValue<double>("current_coins", 100.0);
    SaveModule::SaveGlobalValue<bool>("FIELD_LEVEL_10_finished", true);  // contains "L_1" but is global
    SaveModule::SaveGlobalValue<int>("current_location", 1);

    // Of location 1's four keys, farm_level and farm_coins go, while the prestige count and
    // ad_boost_time_marker stay. The count itself rises from 2 to 3.
    SaveModule::SetLocationPrestige(1);

    const auto keys = SaveModule::SaveFile().MemoryFile().Keys();
    const std::set<std::string> survivors(keys.begin(), keys.end());
    const std::set<std::string> expected{"L_1prestige",     "L_0farm_level", "L_0farm_coins",
                                         "L_2farm_level",   "L_2farm_coins", "L_1ad_boost_time_marker",
                                         "L_0prestige",     "current_coins", "FIELD_LEVEL_10_finished",
                                         "current_location"};
    EXPECT_EQ(survivors, expected);
    EXPECT_EQ(SaveModule::GetLocationPrestige(1), 3);

    // What is on storage equals what is in memory.
    Engine::KeyValueFile onDisk(folder.Path(), "quillofarm");
    // The file is opened anew without a sync by the test, so equal key sets show that the prestige
    // synced by itself.
    const auto diskKeys = onDisk.Keys();
    EXPECT_EQ(std::set<std::string>(diskKeys.begin(), diskKeys.end()), expected);
}

TEST_F(SaveModuleTest, PrestigeAtFourChangesAndSyncsNothing) {
    SaveModule::SaveNLocationValue<int>(0, "prestige", 4);
    SaveModule::SaveNLocationValue<int>(0, "farm_level", 3);
    SaveModule::SetLocationPrestige(0);
    EXPECT_EQ(SaveModule::GetLocationPrestige(0), 4);
    EXPECT_EQ(SaveModule::LoadNLocationValue<int>(0, "farm_level", 0), 3);
    // Nothing was synced before the call, so a missing file shows that the refused prestige did
    // not write to storage either.
    EXPECT_FALSE(Engine::KeyValueFile::FileExists(folder.Path(), "quillofarm"));
}

TEST_F(SaveModuleTest, OnlySyncedWritesSurviveARelaunch) {
    SaveModule::SaveGlobalValue<int>("kept", 1);
    SaveModule::SyncMemoryFile();
    SaveModule::SaveGlobalValue<int>("lost", 2);
    // Reopening discards the memory file, so "lost", saved after the sync, falls back to its
    // default.
    folder.Reopen();
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("kept", 0), 1);
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("lost", 0), 0);
}

TEST_F(SaveModuleTest, DeleteSaveFileLeavesMemoryAlone) {
    SaveModule::SaveValueAndSync<int>("field_0_ad_counter", 2, false);
    EXPECT_TRUE(Engine::KeyValueFile::FileExists(folder.Path(), "quillofarm"));
    SaveModule::DeleteSaveFile();
    EXPECT_FALSE(Engine::KeyValueFile::FileExists(folder.Path(), "quillofarm"));
    // Only the stored file was removed; the counter is still answered from memory.
    EXPECT_EQ(SaveModule::LoadValue<int>("field_0_ad_counter", 0, false), 2);
    SaveModule::DeleteSaveFile();  // a missing file is fine
}

// The current location is asked many times a frame and remembered between asks: every way its key or
// the locations table can change must still show at the next ask.
TEST_F(SaveModuleTest, TheCurrentLocationFollowsItsKeyAndTheTableHoweverTheyChange) {
    SaveModule::SetCurrentLocation(3);
    EXPECT_EQ(SaveModule::CurrentLocationId(), 3);  // free while no location is registered
    GameTests::RegisterNamedLocations(2);
    // With two locations the highest id is 1, so the stored 3 is read as 1.
    EXPECT_EQ(SaveModule::CurrentLocationId(), 1);
    GameTests::RegisterNamedLocations(5);
    // The clamp applies to the answer and leaves the stored 3 alone, so it counts again once five
    // locations exist.
    EXPECT_EQ(SaveModule::CurrentLocationId(), 3);
    SaveModule::SaveGlobalValue<int>("current_location", 0);
    EXPECT_EQ(SaveModule::CurrentLocationId(), 0);
    EXPECT_EQ(SaveModule::LoadValue<int>("x", 1, false), 1);

    // Written past the cache, then seen once the cache is dropped, as a state reset does.
    SaveModule::SaveFile().MemoryFile().Save("current_location", 2);
    // The cache still holds 0, so a direct write to the memory file is not visible yet.
    EXPECT_EQ(SaveModule::CurrentLocationId(), 0);
    Game::OnStateReset.Raise();
    EXPECT_EQ(SaveModule::CurrentLocationId(), 2);
    SaveModule::SaveValue<int>("x", 7, false);
    // The prefix must follow the location just picked up from the file; a remembered one would
    // have written "L_0x".
    EXPECT_TRUE(SaveModule::SaveFile().MemoryFile().HasKey("L_2x"));

    // A relaunch reads the synced value; the table is registered again, as the game does at start.
    SaveModule::SetCurrentLocation(4);
    SaveModule::SyncMemoryFile();
    folder.Reopen();
    GameTests::RegisterNamedLocations(5);
    EXPECT_EQ(SaveModule::CurrentLocationId(), 4);
    SaveModule::SetCurrentLocation(-2);
    // A negative id is clamped to 0, the lower end of the table.
    EXPECT_EQ(SaveModule::CurrentLocationId(), 0);
}

}  // namespace
}  // namespace Core::Modules
