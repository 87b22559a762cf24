/*
 * Checks how a location decides that it is bought, what unlocking it triggers, where its price
 * comes from and when its prestige is full. The tests register five locations with Game and fetch
 * them by index. Purchase state comes from the current save, with an older save file as fallback,
 * so one test writes that file and reopens the folder. The unlock test records analytics calls and
 * Game events in one list to compare their order.
 */
#include "game/core/Location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/KeyValueFile.h"
#include "game/AnalyticsFakes.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay {
namespace {

using Core::Game;
using Core::Modules::SaveModule;

struct LocationTest : ::testing::Test {
    GameTests::GameTestFolder folder;

    // The keys must differ, since a location's index is that of the first one with its key. They
    // also form the save keys, as in valley_purchased.
    void RegisterFive() {
        std::vector<std::shared_ptr<Location>> locations;
        for (const char* key : {"meadow", "valley", "savanna", "lakeside", "highlands"}) {
            auto location = std::make_shared<Location>();
            location->i2Key = key;
            locations.push_back(location);
        }
        Game::RegisterLocations(locations, std::make_shared<Core::Modules::ReferenceModule>());
    }
    // Looks in the registry on each call, so after a second RegisterFive it returns the new
    // objects.
    static Location& At(int index) { return *Game::Locations()[static_cast<std::size_t>(index)]; }
};

TEST_F(LocationTest, PurchaseStateDefaultsToTheOlderSaveUntilSaved) {
    RegisterFive();
    // With no save at all, the first location counts as bought, which in turn makes the previous
    // one bought for index 1 but not for index 2.
    EXPECT_TRUE(At(0).IsPurchased());
    EXPECT_FALSE(At(1).IsPurchased());
    EXPECT_TRUE(At(1).IsPreviousPurchased());
    EXPECT_FALSE(At(2).IsPreviousPurchased());

    {
        Engine::KeyValueFile old(folder.Path(), "farm");
        old.Save<int>("time_elapsed", 50);
        // The older file names its entries unevenly: this key belongs to index 1, while
        // location_3_purchased belongs to index 3. Index 2 has no entry and stays unbought.
        old.Save<bool>("purchased_second_location", true);
        old.Save<bool>("location_3_purchased", true);
        old.Sync();
    }
    folder.Reopen();
    RegisterFive();
    EXPECT_TRUE(At(1).IsPurchased());
    EXPECT_FALSE(At(2).IsPurchased());
    EXPECT_TRUE(At(3).IsPurchased());

    // Once saved, the own key wins over the older file.
    At(1).SetPurchased(false);
    EXPECT_FALSE(At(1).IsPurchased());
    EXPECT_TRUE(SaveModule::GlobalKeyExists("valley_purchased"));
}

TEST_F(LocationTest, UnlockReportsToEveryServiceThenMarksBoughtThenTravels) {
    RegisterFive();
    GameTests::AnalyticsBed analytics;
    std::vector<std::string> order;
    // The callback runs as a call is recorded, so bought= shows the purchase state at that moment
    // and not at the end.
    analytics.fakes.record.onAdd = [&](const Platform::AnalyticsCall& call) {
        std::string line = call.service + ":" + call.name;
        if (call.service == "backend") {
            line += " " + call.params.at(0).name + "=" + std::get<std::string>(call.params.at(0).value);
        }
        order.push_back(line + " bought=" + (At(2).IsPurchased() ? "yes" : "no"));
    };
    Game::OnStateReset.Add([&] {
        order.push_back(std::string("reset bought=") + (At(2).IsPurchased() ? "yes" : "no") +
                        " location=" + std::to_string(SaveModule::CurrentLocationId()));
    });
    Game::OnLocationChange.Add(
        [&] { order.push_back("change " + std::to_string(SaveModule::CurrentLocationId())); });

    At(2).Unlock();
    // The reported number is one-based, so index 2 is sent as 3. At the reset the purchase is
    // already stored but the location is still 0; it reads 2 by the time the change is raised.
    EXPECT_EQ(order, (std::vector<std::string>{"backend:location_unlocked location_id=3 bought=no",
                                               "social:fb_mobile_achievement_unlocked bought=no",
                                               "social:location_unlocked_3 bought=no",
                                               "attribution:af_location_unlocked_3 bought=no",
                                               "reset bought=yes location=0", "change 2"}));
    EXPECT_TRUE(At(2).IsPurchased());
}

TEST_F(LocationTest, PurchasePriceIsTheFirstEntryOfTheLocationsBalanceRow) {
    RegisterFive();
    SDK::RemoteConfig::InitializeRemoteParams();
    EXPECT_THROW(At(1).PurchasePrice(), std::logic_error);  // no economy before the loading gate
    // The remote parameters alone are not enough for a price; the economy has to be initiated too.
    Game::InitiateEconomy();
    EXPECT_EQ(At(0).PurchasePrice(), 0.0);
    // The tolerance accepts 8.85e12 to 8.87e12, while the last check reads the same table entry
    // and can compare exactly.
    EXPECT_NEAR(At(1).PurchasePrice(), 8.86e12, 0.01e12);
    EXPECT_EQ(At(4).PurchasePrice(), Game::Economy().Locations()[4][0].purchasePrice);
}

TEST_F(LocationTest, MaxPrestigeOnlyAtFour) {
    RegisterFive();
    SaveModule::SaveNLocationValue<int>(1, "prestige", 3);
    EXPECT_FALSE(At(1).MaxPrestige());
    SaveModule::SaveNLocationValue<int>(1, "prestige", 4);
    EXPECT_TRUE(At(1).MaxPrestige());
    // Prestige is kept per location, so the 4 saved for index 1 leaves index 0 untouched.
    EXPECT_FALSE(At(0).MaxPrestige());
}

}  // namespace
}  // namespace Gameplay
