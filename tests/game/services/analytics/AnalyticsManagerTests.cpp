/*
 * Runs the event sender against scripted services and checks what reaches them, in which order and
 * under which conditions. The fixture's Start takes the consent and, if wanted, the developer
 * mode; fakes.record then holds the calls the services received. Service faults and delays must be
 * set up before Start, since initialization begins there. Beyond events, the tests cover the
 * consent switch, user properties, values taken over from an older save and the messaging token.
 * Much of it depends on timing, so Run and Frames move the clock between steps.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/KeyValueFile.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsTestFixture.h"
#include "game/services/analytics/EventsManager.h"
#include "game/services/analytics/SocialEventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "platform/services/ScriptedReachabilityService.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
using Platform::AnalyticsParameter;

struct SenderTest : GameTests::AnalyticsTest {};

TEST_F(SenderTest, OwnParametersComeFirstAndTheStampsLast) {
    Start(true);
    // Known values, so the two stamps can be compared exactly. Comparing the whole list also fixes
    // the order: own parameters first, then time_elapsed, then session.
    Core::Game::SetTimeElapsed(321);
    Core::Game::SetSession(7);
    AnalyticsManager::SendBackEndEventParamsList(
        "probe", true, {EventParam("a", std::int64_t{1}), EventParam("b", std::string("x"))});
    const auto* probe = fakes.record.LastEvent("backend", "probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->params, (std::vector<AnalyticsParameter>{{"a", std::int64_t{1}},
                                                              {"b", std::string("x")},
                                                              {"time_elapsed", std::int64_t{321}},
                                                              {"session", std::int64_t{7}}}));

    // The start-up event and the standard currency events go out without stamps.
    EventsManager::CallInitEvent();
    EventsManager::EarnCurrency("shop", 5, "HC");
    EventsManager::SpendVirtualCurrency("instant_cash", 3, "HC");
    for (const char* name : {"config_init", "earn_virtual_currency", "spend_virtual_currency"}) {
        const auto* event = fakes.record.LastEvent("backend", name);
        ASSERT_NE(event, nullptr) << name;
        EXPECT_EQ(event->Find("time_elapsed"), nullptr) << name;
        EXPECT_EQ(event->Find("session"), nullptr) << name;
    }
    EXPECT_EQ(fakes.record.LastEvent("backend", "config_init")->params.size(), 20u);
    // The game's own currency event goes out beside the standard one and does carry the stamps, so
    // the missing stamps above belong to the event and not to the call.
    EXPECT_NE(fakes.record.LastEvent("backend", "earn_currency")->Find("session"), nullptr);
}

TEST_F(SenderTest, NothingReachesAServiceBeforeItIsReadyAndNothingIsQueued) {
    // Both services are held back before Start, so that the events below meet a sender that runs
    // while its services are not ready.
    fakes.backEnd.holdDependencyCheck = true;
    fakes.social.initializeAtOnce = false;
    Start(true);
    EventsManager::LocationUnlocked(2);  // back end, social and attribution
    EventsManager::WatchRewarded("x", true);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(AnalyticsManager::backEndInitialized);

    fakes.backEnd.AnswerDependencies();
    fakes.social.CompleteInitialization();
    // The sender needs a frame to act on the two answers.
    Frames(1);
    ASSERT_TRUE(AnalyticsManager::backEndInitialized);
    EXPECT_TRUE(Events().empty());  // what was dropped stays dropped
    EventsManager::LocationUnlocked(2);
    // The order here is back end, social, then attribution, with the achievement ahead of the
    // social location event.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"backend:location_unlocked", "social:fb_mobile_achievement_unlocked",
                                        "social:location_unlocked_2", "attribution:af_location_unlocked_2"}));
}

TEST_F(SenderTest, WithoutConsentNoServiceHearsAnEvent) {
    Start(false);
    // The back end is ready, so the silence that follows is due to the missing consent and not to
    // an unfinished start.
    ASSERT_TRUE(AnalyticsManager::backEndInitialized);
    EventsManager::LocationUnlocked(2);
    EventsManager::WatchRewarded("x", true);
    EventsManager::SendSocialPurchased("iap", "pack", "EUR", 1.0);
    AnalyticsManager::SendBackEndEventNoParam("once", true);
    EXPECT_TRUE(Events().empty());
    // The flag is looked up under the event's own name. It must stay unset when nothing was sent,
    // or the event would be taken as already reported.
    EXPECT_FALSE(SaveModule::LoadGlobalValue<bool>("once", false));
}

TEST_F(SenderTest, AnUnavailableBackEndStaysOffAndNeverReportsReady) {
    fakes.backEnd.dependenciesAvailable = false;
    int ready = 0;
    // Subscribed before Start, so that a ready signal raised during the start would be counted.
    auto subscription = AnalyticsManager::OnAnalyticsReady.Subscribe([&] { ++ready; });
    Start(true);
    Run(4.0);
    EXPECT_EQ(ready, 0);
    EventsManager::GameMinimized();
    EXPECT_TRUE(Events().empty());
    // User properties are held back as well, not just events.
    EXPECT_EQ(fakes.record.Count("backend", "set_user_property"), 0);
}

TEST_F(SenderTest, ReadyIsRaisedOnceAndASecondSenderRemovesItself) {
    int ready = 0;
    auto subscription = AnalyticsManager::OnAnalyticsReady.Subscribe([&] { ++ready; });
    Start(true);
    AnalyticsManager* first = AnalyticsManager::Instance();
    app.GetScene().CreateNode("second").AddComponent<AnalyticsManager>(fakes.Services());
    // Gives the second sender time to notice the first and remove itself.
    Frames(3);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    EXPECT_EQ(ready, 1);
    // A single dependency check shows that the second sender went away without initializing the
    // services again.
    EXPECT_EQ(fakes.record.Count("backend", "check_dependencies"), 1);
}

TEST_F(SenderTest, DeveloperModeLogsEachEventWithItsParametersOtherwiseNothingIsLogged) {
    Start(true, true);
    logLines.clear();
    EventsManager::NoMoneyTap("field_purchase");
    ASSERT_EQ(logLines.size(), 1u);
    // The text searched for ends before the value of time_elapsed, which depends on the run.
    EXPECT_NE(logLines[0].find("tap_button_no_money\nbutton_type: field_purchase\ntime_elapsed: "),
              std::string::npos);
    EXPECT_NE(logLines[0].find("\nsession: "), std::string::npos);
}

TEST_F(SenderTest, WithoutDeveloperModeNoEventIsLogged) {
    Start(true, false);
    logLines.clear();
    EventsManager::NoMoneyTap("field_purchase");
    EventsManager::CallInitEvent();
    ASSERT_NE(fakes.record.LastEvent("backend", "tap_button_no_money"), nullptr);
    // This one line is still written without developer mode, by CallInitEvent. Comparing the whole
    // list shows that the no-money event logged nothing.
    EXPECT_EQ(logLines, (std::vector<std::string>{"Odpalam event config_init"}));
}

struct ConsentTest : GameTests::AnalyticsTest {
    // What the consent switch told the services, in order.
    std::vector<std::string> Switches() const {
        std::vector<std::string> lines;
        for (const auto& call : fakes.record.Calls()) {
            // These three calls carry no on/off value and are listed by name alone. The other
            // switches are recognised by a first parameter called "enabled", and its value is
            // added after "=".
            if (call.call == "start" || call.call == "stop" || call.call == "set_customer_user_id") {
                lines.push_back(call.service + ":" + call.call);
            } else if (call.call.starts_with("set_") && !call.params.empty() &&
                       call.params[0].name == "enabled") {
                // std::get throws if the value is not a string, so this relies on the fakes
                // recording the flag as text.
                lines.push_back(call.service + ":" + call.call + "=" +
                                std::get<std::string>(call.params[0].value));
            }
        }
        return lines;
    }
};

TEST_F(ConsentTest, WithoutConsentAttributionIsSetUpButNotStarted) {
    Start(false);
    EXPECT_EQ(fakes.record.Count("attribution", "setup"), 1);
    EXPECT_FALSE(fakes.attribution.IsStarted());
    // Set up and tracking are two states: without consent attribution is initialized, but tracking
    // stays off.
    EXPECT_TRUE(AnalyticsManager::attributionInitialized);
    EXPECT_FALSE(AnalyticsManager::attributionTracking);
    EXPECT_EQ(fakes.attribution.DeveloperKey(), "testdevkey");
    // The key must reach the service and still not appear in the log.
    EXPECT_FALSE(Logged("testdevkey"));
    EXPECT_FALSE(fakes.backEnd.CollectionEnabled());
    EXPECT_FALSE(fakes.gameAnalytics.SubmissionEnabled());
    EXPECT_FALSE(fakes.social.AutoLogEnabled());
    // The user id is set whatever the consent; collection is what stays off.
    EXPECT_EQ(fakes.backEnd.UserId(), app.Device().uniqueIdentifier);
}

TEST_F(ConsentTest, EachRiseStartsAttributionOnceAndEveryChangeSwitchesAllServices) {
    Start(false);
    fakes.record.Clear();
    // Starts with false although consent is already off, to show that an unchanged value still
    // switches the services.
    for (bool consent : {false, true, false, true}) {
        AnalyticsManager::SetAnalyticsConsent(consent);
        Run(3.1);
    }
    EXPECT_TRUE(AnalyticsManager::AnalyticsConsent());
    // No attribution:stop in this list, because attribution has not been started when the first
    // false arrives. The second false follows a start and expects the stop.
    const std::vector<std::string> off{"backend:set_collection=false", "social:set_auto_log=false",
                                       "game_analytics:set_event_submission=false"};
    const std::vector<std::string> offWithStop{"backend:set_collection=false", "attribution:stop",
                                               "social:set_auto_log=false",
                                               "game_analytics:set_event_submission=false"};
    const std::vector<std::string> on{"backend:set_collection=true", "attribution:start",
                                      "attribution:set_customer_user_id", "social:set_auto_log=true",
                                      "game_analytics:set_event_submission=true"};
    // Follows the loop: false, true, false, true gives off, on, offWithStop, on.
    std::vector<std::string> expected = off;
    expected.insert(expected.end(), on.begin(), on.end());
    expected.insert(expected.end(), offWithStop.begin(), offWithStop.end());
    expected.insert(expected.end(), on.begin(), on.end());
    EXPECT_EQ(Switches(), expected);
    EXPECT_EQ(fakes.attribution.CustomerUserId(), app.Device().uniqueIdentifier);
    // Two rises from false to true, so two starts.
    EXPECT_EQ(fakes.record.Count("attribution", "start"), 2);
}

// No time is run after Start, so attribution must already be going when it returns.
TEST_F(ConsentTest, ConsentGivenAtStartStartsAttributionRightAway) {
    Start(true);
    EXPECT_TRUE(fakes.attribution.IsStarted());
    EXPECT_TRUE(AnalyticsManager::attributionTracking);
    EXPECT_TRUE(fakes.backEnd.CollectionEnabled());
    EXPECT_TRUE(fakes.gameAnalytics.SubmissionEnabled());
    EXPECT_TRUE(fakes.social.AutoLogEnabled());
}

struct PropertiesTest : GameTests::AnalyticsTest {};

TEST_F(PropertiesTest, NoPurchaseGivesMinusOneAndAnUnknownCampaignIsLeftOut) {
    Start(true);
    Core::Game::SetSession(3);
    fakes.record.Clear();
    AnalyticsManager::Instance()->UpdateProperties();
    // Comparing the whole list proves that campaign_id is missing, not just empty. Both
    // transaction values fall back to -1 because no purchase has been saved.
    EXPECT_EQ(Properties(), (std::vector<std::string>{"play_count=3", "purchases_count=0",
                                                      "last_transaction=-1", "last_transaction_value=-1",
                                                      "game_version=" + app.Device().appVersion}));
}

TEST_F(PropertiesTest, APurchaseGivesItsDaysAndItsPriceWithADot) {
    Start(true);
    AnalyticsManager::SetPurchasesCount(2);
    // 50 hours are a little over 2.08 days and must be reported as 2 whole days.
    SaveModule::SaveGlobalValue<Engine::DateTime>(
        "last_transaction_date", Engine::DateTime::Now() - Engine::TimeSpan::FromHours(50.0));
    SaveModule::SaveGlobalValue<double>("last_transaction_price", 4.99);
    fakes.record.Clear();
    AnalyticsManager::Instance()->UpdateProperties();
    const auto properties = Properties();
    // Guards the fixed positions read below; the list has to reach index 3.
    ASSERT_GE(properties.size(), 4u);
    EXPECT_EQ(properties[1], "purchases_count=2");
    EXPECT_EQ(properties[2], "last_transaction=2");
    EXPECT_EQ(properties[3], "last_transaction_value=4.99");
}

TEST_F(PropertiesTest, TheConversionAnswerNamesTheCampaignOnce) {
    struct Case {
        const char* data;
        const char* campaign;
        const char* organicLog;
    };
    // The third answer has an escaped quote inside the campaign. The parser ends the name at the
    // first quote it meets and keeps the backslash, so "spring \" remains. Its lower-case status
    // must also count as not organic. The fourth has no campaign at all and gives an empty name.
    for (const Case& c :
         {Case{R"({"af_status":"Organic"})", "organic", "Is organic: True"},
          Case{R"({"af_status":"Non-organic","campaign": "x","media_source":"m"})", "x", "Is organic: False"},
          Case{R"({"af_status":"non-organic","campaign":"spring \"sale","c":"d"})", "spring \\",
               "Is organic: False"},
          Case{R"({"af_status":"Non-organic","media_source":"m"})", "", "Is organic: False"}}) {
        // Put back to unknown before each case, because an answer is taken only while the campaign
        // is unknown.
        SaveModule::SaveGlobalValue<std::string>(AnalyticsManager::kCampaignKey,
                                                 AnalyticsManager::kUnknownCampaign);
        // The sender is started in the first pass and reused after that.
        if (AnalyticsManager::Instance() == nullptr) {
            Start(true);
        }
        logLines.clear();
        fakes.record.Clear();
        fakes.attribution.DeliverConversion(c.data);
        EXPECT_EQ(AnalyticsManager::CampaignName(), c.campaign) << c.data;
        EXPECT_TRUE(Logged(std::string("[CONVERSION PARSER] ") + c.organicLog)) << c.data;
        // The properties go out at once, the campaign with them, even when it is empty.
        const auto properties = Properties();
        EXPECT_NE(std::find(properties.begin(), properties.end(), std::string("campaign_id=") + c.campaign),
                  properties.end())
            << c.data;
    }

    // A later answer is only logged.
    logLines.clear();
    fakes.record.Clear();
    fakes.attribution.DeliverConversion(R"({"af_status":"Organic"})");
    // The last case left the campaign empty. An empty name counts as known, so this organic answer
    // must not replace it.
    EXPECT_EQ(AnalyticsManager::CampaignName(), "");
    EXPECT_FALSE(Logged("[CONVERSION PARSER]"));
    EXPECT_TRUE(Properties().empty());
}

TEST_F(PropertiesTest, ThePropertiesAreSentAgainEveryThreeSecondsWhileAsked) {
    Start(true);
    fakes.record.Clear();
    // The flag asks for one more round. The sender looks at it every three seconds, sends the
    // properties and clears it.
    AnalyticsManager::forceUpdateProperties = true;
    Run(3.05);
    // One round is five properties: play count, purchase count, the two transaction values and the
    // game version. The campaign is still unknown and left out, and the rating is not yet there.
    EXPECT_EQ(fakes.record.Count("backend", "set_user_property"), 5);
    EXPECT_FALSE(AnalyticsManager::forceUpdateProperties);
    Run(3.0);
    // The flag was cleared by the first round, so another three seconds add nothing.
    EXPECT_EQ(fakes.record.Count("backend", "set_user_property"), 5);
}

TEST_F(PropertiesTest, TheDeviceRatingJoinsThePropertiesOnceTheConfigurationIsLoaded) {
    Start(true);
    EXPECT_EQ(AnalyticsManager::Instance()->DeviceRating(), "");
    // Raised by hand in place of a real configuration load. It sets the rating and asks for a new
    // round of properties.
    RemoteConfig::OnConfigLoaded.Raise();
    EXPECT_FALSE(AnalyticsManager::Instance()->DeviceRating().empty());
    EXPECT_TRUE(AnalyticsManager::forceUpdateProperties);
    fakes.record.Clear();
    Run(3.05);
    const auto properties = Properties();
    // The five usual properties plus the rating, which comes last.
    ASSERT_EQ(properties.size(), 6u);
    EXPECT_EQ(properties[5], "device_rating=" + AnalyticsManager::Instance()->DeviceRating());
}

// Writes a save in the older layout, under the file name "farm", for the sender's static getters
// to fall back on.
struct LegacyTest : GameTests::AnalyticsTest {
    void WriteOldSave(bool consent, int purchases) {
        Engine::KeyValueFile old(folder.Path(), "farm");
        old.Save<int>("time_elapsed", 100);
        old.Save<bool>("analytics_consent", consent);
        old.Save<int>("purchases_count", purchases);
        // The values must be on disk before the folder is reopened, since reopening reads the
        // files again.
        old.Sync();
        folder.Reopen();
        // Registers the app with the game again after the folder has been reopened.
        Core::Game::SetApp(&app);
    }
};

TEST_F(LegacyTest, ConsentAndPurchaseCountDefaultToTheOlderSave) {
    WriteOldSave(true, 4);
    // Read without Start: the getters go to the save directly and need no running sender.
    EXPECT_TRUE(AnalyticsManager::AnalyticsConsent());
    EXPECT_EQ(AnalyticsManager::PurchasesCount(), 4);
    // The new keys win once written; the purchase count's key keeps its trailing space.
    AnalyticsManager::SetPurchasesCount(5);
    AnalyticsManager::SetAnalyticsConsent(false);
    // The file is opened a second time below, so the values held in memory must be written out
    // first.
    SaveModule::SyncMemoryFile();
    Engine::KeyValueFile saved(folder.Path(), std::string(SaveModule::kFileName));
    EXPECT_EQ(saved.Load<int>("purchases_count ").value_or(0), 5);
    EXPECT_FALSE(saved.HasKey("purchases_count"));
    EXPECT_EQ(saved.Load<bool>("analytics_consent"), std::optional<bool>(false));
    // The older save still holds 4 and true, so 5 and false can only come from the new keys.
    EXPECT_EQ(AnalyticsManager::PurchasesCount(), 5);
    EXPECT_FALSE(AnalyticsManager::AnalyticsConsent());
}

// The campaign's default is a marker and not an empty string, because an empty name stands for an
// answer that named no campaign.
TEST_F(LegacyTest, WithoutAnOlderSaveThereIsNoConsentNoPurchaseAndNoCampaign) {
    EXPECT_FALSE(AnalyticsManager::AnalyticsConsent());
    EXPECT_EQ(AnalyticsManager::PurchasesCount(), 0);
    EXPECT_EQ(AnalyticsManager::CampaignName(), "__unknown");
}

struct TokenTest : GameTests::AnalyticsTest {};

TEST_F(TokenTest, TheTokenIsAskedOnceOnlineAndNeverLogged) {
    // Offline at first: no request until the internet check reports a connection.
    Platform::ScriptedReachabilityService reachability(app, false);
    app.GetScene().CreateNode("internet").AddComponent<InternetConnectionChecker>(&reachability);
    Start(true, true);
    Run(1.0);
    // A second offline brings no request, although the sender is already running with consent.
    EXPECT_EQ(fakes.backEnd.TokenRequests(), 0);
    reachability.SetOnline(true);
    // Long enough for the checker to notice the connection and for the token to be asked for. The
    // count of 1 also rules out a repeat within that time.
    Run(21.0);
    EXPECT_EQ(fakes.backEnd.TokenRequests(), 1);
    EXPECT_TRUE(AnalyticsManager::Instance()->HasMessagingToken());
    EventsManager::CallInitialEvents();
    // Developer mode is on, so events are logged with their parameters; the token must not be
    // among them.
    EXPECT_FALSE(Logged(Platform::ScriptedAnalyticsBackEnd::kDefaultToken));
    // The recorded calls are searched too, since the token must not leave as a parameter of an
    // event or a property either.
    for (const auto& call : fakes.record.Calls()) {
        for (const auto& param : call.params) {
            EXPECT_NE(
                param.value,
                (decltype(param.value){std::string(Platform::ScriptedAnalyticsBackEnd::kDefaultToken)}));
        }
    }
}

TEST_F(TokenTest, AFaultedOrCancelledRequestKeepsNoToken) {
    Platform::ScriptedReachabilityService reachability(app, true);
    app.GetScene().CreateNode("internet").AddComponent<InternetConnectionChecker>(&reachability);
    // Queued before Start, so that the first request gets this answer. It carries a text along
    // with the fault, and that text must not be kept as a token.
    fakes.backEnd.QueueTokenAnswer({Platform::MessagingTokenAnswer::Status::Faulted, "half"});
    // Gives the internet checker a moment to run before the sender starts.
    Run(0.2);
    Start(true);
    Run(12.0);
    // One request after twelve seconds: the failed answer is not followed by another try in that
    // time.
    EXPECT_EQ(fakes.backEnd.TokenRequests(), 1);
    EXPECT_FALSE(AnalyticsManager::Instance()->HasMessagingToken());
}

}  // namespace
}  // namespace SDK
