/*
 * Checks which lines each EventsManager call leaves in the recording fakes, written as
 * "service:event", and what parameters go with them. The calls are static and take the rest of
 * what they report from shared state: saved values, remote switches, the device and Core::Game.
 * Start comes first in the tests that expect events, because it stores the consent and adds the
 * sender. The record keeps growing until it is cleared, so tests with several steps clear it
 * before they compare the full list again.
 */
#include "game/services/analytics/EventsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/Location.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsTestFixture.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
using Platform::AnalyticsParameter;
using Lines = std::vector<std::string>;

struct CatalogueTest : GameTests::AnalyticsTest {
    void SetUp() override {
        GameTests::AnalyticsTest::SetUp();
        RemoteConfig::InitializeRemoteParams();
    }
    std::string Text(std::string_view service, std::string_view event, const std::string& param) const {
        const auto* call = fakes.record.LastEvent(service, event);
        if (call == nullptr || call->Find(param) == nullptr) {
            return "<none>";
        }
        return std::get<std::string>(call->Find(param)->value);
    }
};

TEST_F(CatalogueTest, EachRankChangeReportsItsEventsToTheirServices) {
    auto experience = std::make_shared<Core::Modules::ExperienceModule>();
    Core::Game::RegisterModule(experience);
    app.GetScene().CreateNode("events").AddComponent<EventsManager>();
    Start(true);
    // These three close the list for every rank. Events are compared in order, so the helper below
    // puts the rank's own events in front of them.
    const Lines always{"social:fb_mobile_level_achieved", "backend:level_up", "backend:rank_up"};
    auto with = [&](Lines first) {
        first.insert(first.end(), always.begin(), always.end());
        return first;
    };
    struct Case {
        int rank;
        Lines events;
    };
    // The order of the cases matters. Rank 2 comes twice: the first pass reports
    // first_level_completed and saves a flag, so the second reports just the common three. Ranks 5
    // and 25 reach both the back end and attribution, 30 the back end alone, and 31 adds nothing.
    for (const Case& c : {Case{2, with({"backend:first_level_completed", "social:first_level_completed"})},
                          Case{2, always}, Case{5, with({"backend:completed_5", "attribution:af_level_5"})},
                          Case{25, with({"backend:completed_25", "attribution:af_level_25"})},
                          Case{30, with({"backend:completed_30"})}, Case{31, always}}) {
        fakes.record.Clear();
        // Raise carries no rank, so the new one has to be saved before the signal goes out.
        SaveModule::SaveGlobalValue<int>("player_rank", c.rank);
        experience->OnRankChange.Raise();
        EXPECT_EQ(Events(), c.events) << c.rank;
        const auto* rankUp = fakes.record.LastEvent("backend", "rank_up");
        ASSERT_NE(rankUp, nullptr);
        // The same rank travels in two types: for rank 5 the back end gets the integer 5 and the
        // social service the text "5".
        EXPECT_EQ(rankUp->params.at(0), (AnalyticsParameter{"rank", std::int64_t{c.rank}}));
        EXPECT_EQ(Text("social", "fb_mobile_level_achieved", "fb_level"), std::to_string(c.rank));
    }
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("first_level_completed", false));
}

// Start is not called here, so there is no sender. The calls must then return quietly, and
// NotAllowedIAP does not even write the log line that it writes once a sender runs.
TEST_F(CatalogueTest, RankEventsNeedASender) {
    EventsManager::PlayerLevelUp(5);
    EventsManager::EarnCurrency("x", 1, "HC");
    EventsManager::NotAllowedIAP("", "r");
    EXPECT_FALSE(Logged("IAP not allowed"));
}

TEST_F(CatalogueTest, ARewardedVideoReportsSixEventsWhenWatchedAndOnlyItsWatchWhenNot) {
    Start(true);
    EventsManager::WatchRewarded("double_income", true);
    EXPECT_EQ(Events(),
              (Lines{"social:ad_reward_double_income", "attribution:ad_reward", "attribution:ad_show",
                     "backend:ad_reward_double_income", "backend:ad_reward_shown", "backend:ad_watch"}));
    EXPECT_EQ(Text("backend", "ad_watch", "success"), "true");
    fakes.record.Clear();
    // An abandoned video still reports the watch, with success as the text "false" rather than a
    // boolean, and none of the five reward events.
    EventsManager::WatchRewarded("double_income", false);
    EXPECT_EQ(Events(), (Lines{"backend:ad_watch"}));
    const auto* watch = fakes.record.LastEvent("backend", "ad_watch");
    EXPECT_EQ(GameTests::AnalyticsBed::OwnParams(*watch),
              (std::vector<AnalyticsParameter>{{"placement", std::string("reward")},
                                               {"success", std::string("false")},
                                               {"type", std::string("double_income")}}));
}

TEST_F(CatalogueTest, TheStandardEarnEventAlwaysReportsDiamonds) {
    Start(true);
    // The currency passed in reaches earn_currency alone. For 12 "SC" the standard
    // earn_virtual_currency event still names "HC", while its value stays the integer 12.
    EventsManager::EarnCurrency("mission", 12, "SC");
    EXPECT_EQ(Events(), (Lines{"backend:earn_currency", "backend:earn_virtual_currency"}));
    EXPECT_EQ(Text("backend", "earn_currency", "virtual_currency_name"), "SC");
    EXPECT_EQ(fakes.record.LastEvent("backend", "earn_virtual_currency")->params,
              (std::vector<AnalyticsParameter>{{"virtual_currency_name", std::string("HC")},
                                               {"value", std::int64_t{12}}}));
}

TEST_F(CatalogueTest, PurchaseReportsNameEmptyIdsAndUseDots) {
    Start(true);
    EventsManager::NotAllowedIAP("", "not_initialized");
    // An empty product id is replaced by the word "empty", both in the event and in the log line.
    EXPECT_EQ(Text("backend", "iap_not_allowed", "iap_id"), "empty");
    EXPECT_TRUE(Logged("IAP not allowed: empty not_initialized"));

    EventsManager::SendAttributionRevenue("EUR", 4.99f, "pack_1");
    EXPECT_EQ(fakes.record.LastEvent("attribution", "iap_revenue"), nullptr);  // off unless switched on
    RemoteConfig::AFIapRevenueEnabled.SetValue(true);
    EventsManager::SendAttributionRevenue("EUR", 4.99f, "pack_1");
    // The price goes in as a float, and 4.99f is really about 4.9899998. The text must be rounded
    // back to "4.99", with a dot as the decimal separator.
    EXPECT_EQ(Text("attribution", "iap_revenue", "af_revenue"), "4.99");
    EXPECT_EQ(Text("attribution", "iap_revenue", "iap_name"), "pack_1");
}

TEST_F(CatalogueTest, SocialPurchasesFollowTheirSwitchesAndSkipDevelopmentBuilds) {
    Start(true);
    EventsManager::SendSocialPurchased("iap", "pack", "EUR", 2.5);
    EventsManager::SendSocialInitiatedCheckout("iap", "pack", "EUR", 2.5);
    EXPECT_EQ(Events(), (Lines{"social:purchase", "social:fb_mobile_initiated_checkout"}));
    // The checkout was sent last, so the last call is its record. The amount travels in the call's
    // own value field.
    EXPECT_EQ(fakes.record.Calls().back().value, std::optional<double>(2.5));
    fakes.record.Clear();
    // Only the switch for cancelled purchases is turned off. The log has to give the reason, since
    // an empty event list alone would not tell a switch from a missing sender.
    RemoteConfig::FBLogPurchaseCancelEnabled.SetValue(false);
    EventsManager::SendSocialPurchaseCancelled("iap", "pack", "EUR", 2.5);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Logged("turned off by the remote switch"));
    // The purchase event went out above with the same switches, so it is the development build
    // that silences it now.
    app.Device().developmentBuild = true;
    EventsManager::SendSocialPurchased("iap", "pack", "EUR", 2.5);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Logged("sandbox mode"));
}

TEST_F(CatalogueTest, TheHeartbeatSendsTheElapsedTimeTwiceAndMinusOneWithoutABoughtLocation) {
    Start(true);
    Core::Game::SetTimeElapsed(90);
    EventsManager::IpsHeartbeat(1234.5, false);
    const auto* beat = fakes.record.LastEvent("backend", "ips_heartbeat");
    ASSERT_NE(beat, nullptr);
    // The full parameter list is compared, because time_elapsed appears twice under one name: 90
    // seconds go out as the text "90" and again as the integer 90. A lookup by name could not
    // check both. With no location bought, location_id is the text "-1".
    EXPECT_EQ(beat->params, (std::vector<AnalyticsParameter>{{"ips", std::string("1234.5")},
                                                             {"location_id", std::string("-1")},
                                                             {"time_elapsed", std::string("90")},
                                                             {"boosters", std::string("0")},
                                                             {"time_elapsed", std::int64_t{90}},
                                                             {"session", Core::Game::Session()}}));
    // The second argument selects the event's name, so true sends ips_heartbeat_plane instead.
    EventsManager::IpsHeartbeat(2.0, true);
    EXPECT_NE(fakes.record.LastEvent("backend", "ips_heartbeat_plane"), nullptr);
}

TEST_F(CatalogueTest, LocationsCountFromOneInFieldEventsAndFromZeroInPrestige) {
    Start(true);
    // Location 2 is reported as the text "3" by field_unlocked but as the integer 2 by
    // location_prestige. Its prestige is saved under the same index, 2, and both events report it
    // as stored, without adding one.
    SaveModule::SetCurrentLocation(2);
    SaveModule::SaveNLocationValue<int>(2, "prestige", 1);
    EventsManager::FieldUnlocked(3, "carrot", "SC");
    EventsManager::LocationPrestige();
    EXPECT_EQ(GameTests::AnalyticsBed::OwnParams(*fakes.record.LastEvent("backend", "field_unlocked")),
              (std::vector<AnalyticsParameter>{{"field_number", std::int64_t{3}},
                                               {"prestige", std::int64_t{1}},
                                               {"rank", std::int64_t{1}},
                                               {"location_id", std::string("3")},
                                               {"virtual_currency_name", std::string("SC")}}));
    EXPECT_EQ(
        GameTests::AnalyticsBed::OwnParams(*fakes.record.LastEvent("backend", "location_prestige")),
        (std::vector<AnalyticsParameter>{{"location", std::int64_t{2}}, {"prestige", std::int64_t{1}}}));
}

TEST_F(CatalogueTest, TheFirstFieldFlagIsSetEvenWhenTheEventWasDropped) {
    // Consent is refused here, so the first field's event is dropped although its flag is still
    // saved. Once consent is given, the next unlock reports two events, with no frame needed in
    // between.
    Start(false);
    EventsManager::FieldUnlocked(1, "carrot", "SC");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(SaveModule::LoadGlobalValue<bool>("first_field_unlocked", false));
    AnalyticsManager::SetAnalyticsConsent(true);
    EventsManager::FieldUnlocked(2, "tomato", "SC");
    EXPECT_EQ(Events(), (Lines{"social:fb_mobile_achievement_unlocked", "backend:field_unlocked"}));
}

TEST_F(CatalogueTest, TextsAndBooleansTravelAsTheCatalogueWritesThem) {
    Start(true);
    EventsManager::ExitWithoutUpgrade("field", 3, false);
    EventsManager::BoosterActive(2.5f);
    EventsManager::TutorialComplete("farm");
    // The city flag decides the prefix of the step event, so it has to be set before the call:
    // step_3 becomes city_tutorial_step_complete. The completion event above takes its prefix from
    // its argument, "farm".
    Core::Game::SetCityActive(true);
    EventsManager::TutorialStepComplete("step_3");
    EXPECT_EQ(Text("backend", "exit_without_upgrade", "upgrade_attempt"), "false");
    EXPECT_EQ(Text("backend", "exit_without_upgrade", "location"), "0");
    EXPECT_EQ(Text("backend", "booster_activate", "multiplier"), "2.5");
    EXPECT_NE(fakes.record.LastEvent("backend", "farm_tutorial_complete"), nullptr);
    EXPECT_EQ(Text("backend", "city_tutorial_step_complete", "step"), "step_3");
    EXPECT_EQ(Text("social", "fb_mobile_tutorial_completion", "fb_content_id"), "step_3");
}

}  // namespace
}  // namespace SDK
