/*
 * Checks the events a full game session sends at its start and at the first field purchase, read
 * from the session's record as "service:name" lines. The player's answer about consent decides
 * what goes out: with consent the start events are sent, without it nothing is recorded, and
 * before an answer they wait. The unique_user event is guarded by a saved flag, so the tests look
 * at the save as well as at the events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
using Lines = std::vector<std::string>;

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(AnalyticsGameTest, BuyingTheFirstFieldReportsTheFirstTimeTheAchievementThenTheStampedUnlock) {
    GameTests::GameSession game(true);
    ASSERT_TRUE(game.RunUntilReady());
    auto& record = game.Analytics().record;
    EXPECT_TRUE(Has(record.EventLines(), "backend:config_init"));
    EXPECT_TRUE(Has(record.EventLines(), "backend:unique_user"));
    // The start events are dropped, so the lines read later belong to the purchase.
    record.Clear();

    Gameplay::Farm::Field& field = *Core::Game::References()->fields.at(0).Get();
    Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Add(10.0, true);
    game.Platform().Tap(field.View()->purchaseButton->GetNode());
    game.Platform().Frames(2);
    ASSERT_TRUE(field.IsPurchased());

    Lines events = record.EventLines();
    const auto first = std::find(events.begin(), events.end(), "backend:first_field_unlocked");
    ASSERT_NE(first, events.end());
    // Takes four neighbouring lines, so another event in between would fail as well as a wrong
    // order.
    EXPECT_EQ(Lines(first, first + 4),
              (Lines{"backend:first_field_unlocked", "social:first_field_unlocked",
                     "social:fb_mobile_achievement_unlocked", "backend:field_unlocked"}));
    const auto* unlocked = record.LastEvent("backend", "field_unlocked");
    ASSERT_EQ(unlocked->params.size(), 7u);
    // The reported number counts from one: the field at index 0 is sent as 1.
    EXPECT_EQ(unlocked->params[0], (Platform::AnalyticsParameter{"field_number", std::int64_t{1}}));
    EXPECT_EQ(unlocked->params[3], (Platform::AnalyticsParameter{"location_id", std::string("1")}));
    EXPECT_EQ(unlocked->params[4],
              (Platform::AnalyticsParameter{"virtual_currency_name", std::string("SC")}));
    // The last two parameters are the stamps, compared by name only because their values depend on
    // the run.
    EXPECT_EQ(unlocked->params[5].name, "time_elapsed");
    EXPECT_EQ(unlocked->params[6].name, "session");
}

TEST(AnalyticsGameTest, AnAcceptedUniqueUserIsNotSentAgainAtTheNextLaunch) {
    GameTests::GameSession game(true);
    ASSERT_TRUE(game.RunUntilReady());
    ASSERT_TRUE(Has(game.Analytics().record.EventLines(), "backend:unique_user"));
    // This saved flag is what keeps the event from being sent again after the second launch.
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("unique_user", false));
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    const Lines events = game.Analytics().record.EventLines();
    EXPECT_TRUE(Has(events, "backend:config_init"));
    EXPECT_FALSE(Has(events, "backend:unique_user"));
}

TEST(AnalyticsGameTest, WithoutConsentUniqueUserWaitsForALaterLaunchYetTheRemoteValuesAreRefreshed) {
    GameTests::GameSession game(false);
    game.Reachability().SetOnline(true);
    // Three empty answers are queued, so that fetches during start-up and the later refresh find a
    // reply waiting.
    for (int i = 0; i < 3; ++i) {
        game.Remote().QueueSuccess(nlohmann::ordered_json::object());
    }
    ASSERT_TRUE(game.Platform().RunUntil([] { return AnalyticsManager::backEndInitialized; }, 1.0));
    game.Platform().Advance(9.8);
    // Counted about 9.8 s after the back end came up; the next half second takes the clock past 10
    // s, and exactly one more fetch must fall into it.
    const int before = game.Remote().FetchCount();
    game.Platform().Advance(0.5);
    EXPECT_EQ(game.Remote().FetchCount(), before + 1);
    EXPECT_TRUE(game.Analytics().record.EventLines().empty());
    // The flag stays unset because nothing was sent, so a later launch with consent can still
    // report the user.
    EXPECT_FALSE(SaveModule::LoadGlobalValue<bool>("unique_user", false));
}

TEST(AnalyticsGameTest, TheStartEventsWaitUntilThePlayerHasAnswered) {
    GameTests::GameSession game;
    ASSERT_TRUE(game.RunUntilReady());
    EXPECT_TRUE(game.Analytics().record.EventLines().empty());
    // Both are needed: the consent itself, and the mark that the player has answered.
    AnalyticsManager::SetAnalyticsConsent(true);
    Core::Game::SetGDPRConfigured(true);
    game.Platform().Advance(3.1);
    const Lines events = game.Analytics().record.EventLines();
    EXPECT_EQ(std::count(events.begin(), events.end(), "backend:config_init"), 1);
    // Six more seconds give the waiting start events time to go out twice, which the count of 1
    // rules out.
    game.Platform().Advance(6.0);
    const Lines later = game.Analytics().record.EventLines();
    EXPECT_EQ(std::count(later.begin(), later.end(), "backend:config_init"), 1);
}

}  // namespace
}  // namespace SDK
