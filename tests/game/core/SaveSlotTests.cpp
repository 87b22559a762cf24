#include "game/core/modules/SaveSlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTestFolder.h"
#include "game/NamedLocations.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {
namespace {

struct SaveSlotTest : ::testing::Test {
    GameTests::GameTestFolder folder;
};

TEST_F(SaveSlotTest, ReadsWhatAFreshReadWouldThroughTravelsResetsPrestigesAndRelaunches) {
    SaveSlot<int> level("farm_level", false);
    SaveSlot<std::optional<std::string>> manager("field0_manager", false);
    SaveSlot<int> seen("coins_seen", true);
    SaveModule::SetCurrentLocation(1);
    SaveModule::SaveValue<int>("farm_level", 5, false);
    EXPECT_EQ(level.Get(), 5);
    SaveModule::SaveValue<int>("farm_level", 6, false);
    EXPECT_EQ(level.Get(), 6);
    EXPECT_EQ(manager.Get(), std::nullopt);
    SaveModule::SaveValue<std::string>("field0_manager", "bob", false);
    EXPECT_EQ(manager.Get(), "bob");
    EXPECT_EQ(seen.Get(3), 3);
    EXPECT_EQ(level.Shared().get(), SaveModule::LoadShared<int>("farm_level", false).get());

    // A travel reads the other location's keys; coming back reads these again.
    SaveModule::SetCurrentLocation(2);
    EXPECT_EQ(level.Get(7), 7);
    EXPECT_EQ(manager.Get(), std::nullopt);
    SaveModule::SetCurrentLocation(1);
    EXPECT_EQ(level.Get(), 6);
    EXPECT_EQ(manager.Get(), "bob");

    // A state reset drops a change made in place and never saved.
    level.Get() = 42;
    SaveModule::SaveGlobalValue<int>("coins_seen", 4);
    Game::OnStateReset.Raise();
    EXPECT_EQ(level.Get(), 6);
    EXPECT_EQ(seen.Get(), 4);

    // A prestige wipes the location's keys.
    SaveModule::SetLocationPrestige(1);
    EXPECT_EQ(level.Get(3), 3);
    EXPECT_EQ(manager.Get(), std::nullopt);

    // A relaunch reads what was synced.
    SaveModule::SaveValue<int>("farm_level", 8, false);
    SaveModule::SyncMemoryFile();
    SaveModule::SaveValue<int>("farm_level", 9, false);
    folder.Reopen();
    SaveModule::SetCurrentLocation(1);
    EXPECT_EQ(level.Get(), 8);
    EXPECT_EQ(level.Shared().get(), SaveModule::LoadShared<int>("farm_level", false).get());
}

using GameTests::RegisterNamedLocations;

// A slot keeps its object until the save says it may be stale: each way the save or the current location
// can change is made between two reads, and the slot must then read what a fresh lookup reads.
TEST_F(SaveSlotTest, EveryWayTheSaveOrTheLocationChangesShowsAtTheNextRead) {
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"a save of the key", [] { SaveModule::SaveValue<int>("farm_level", 11, false); }},
        {"a save through the save object",
         [] { SaveModule::SaveFile().SaveValue<int>("L_1farm_level", 12); }},
        {"a travel", [] { SaveModule::SetCurrentLocation(2); }},
        {"a travel through the save object",
         [] { SaveModule::SaveFile().SaveValue<int>("current_location", 0); }},
        {"a travel written in place", [] { *SaveModule::LoadShared<int>("current_location", true) = 2; }},
        {"a travel past the end of the table", [] { SaveModule::SetCurrentLocation(7); }},
        {"another key saved as another type", [] { SaveModule::SaveGlobalValue<double>("unrelated", 1.5); }},
        {"a state reset", [] { Game::OnStateReset.Raise(); }},
        {"a prestige", [] { SaveModule::SetLocationPrestige(1); }},
        {"a smaller locations table", [] { RegisterNamedLocations(1); }},
        {"no locations table", [] { RegisterNamedLocations(0); }},
        {"the save object dropped", [] { SaveModule::Reset(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        folder.Reopen();
        RegisterNamedLocations(3);
        SaveModule::SaveGlobalValue<int>("unrelated", 1);
        for (int location = 0; location < 3; ++location) {
            SaveModule::SaveNLocationValue<int>(location, "farm_level", 5 + location);
        }
        SaveModule::SaveGlobalValue<int>("coins_seen", 4);
        SaveModule::SetCurrentLocation(1);
        SaveModule::SyncMemoryFile();
        SaveSlot<int> level("farm_level", false);
        SaveSlot<int> seen("coins_seen", true);
        ASSERT_EQ(level.Get(), 6);
        ASSERT_EQ(seen.Get(), 4);
        level.Get() = 40;  // unsaved, so a dropped cache must show as a change

        change.make();
        EXPECT_EQ(level.Get(-1), SaveModule::LoadValue<int>("farm_level", -1, false));
        EXPECT_EQ(level.Shared(-1).get(), SaveModule::LoadShared<int>("farm_level", false, -1).get());
        EXPECT_EQ(seen.Shared(-1).get(), SaveModule::LoadShared<int>("coins_seen", true, -1).get());
    }
}

}  // namespace
}  // namespace Core::Modules
