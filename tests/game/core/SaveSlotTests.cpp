#include "game/core/modules/SaveSlot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/GameTestFolder.h"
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

}  // namespace
}  // namespace Core::Modules
