/*
 * Drives the remote configuration and its start-up gate frame by frame, with scripted reachability
 * and fetch services in place of the network. A test queues fetch answers, starts the scene,
 * raises OnAnalyticsReady to begin fetching and then runs frames, comparing event times with the
 * moment the gate began. The gate polls every 0.2 seconds and ends on a load or a time limit,
 * raising OnConfigChecked and then OnGameReady. Later tests cover how fetched values are parsed,
 * range-checked and saved, and how a refresh differs from the first load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "platform/services/ScriptedReachabilityService.h"
#include "platform/services/ScriptedRemoteConfigService.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
// Time advances only through app.Frame in steps of this size, so expected times are exact to about
// a frame.
constexpr double kFrame = 1.0 / 60.0;

struct RemoteConfigGateTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    // Declared before the two services because they are built with a reference to it, and members
    // are initialized in declaration order.
    Engine::App app;
    Platform::ScriptedReachabilityService reachability{app};
    Platform::ScriptedRemoteConfigService remote{app};
    // Null until Start creates the component; the scene's node owns it.
    RemoteConfig* config = nullptr;
    double gateStart = 0.0;
    std::vector<std::string> logLines;
    Engine::Log::Sink previousSink;

    void SetUp() override {
        previousSink = Engine::Log::SetSink(
            [this](Engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // The sink captures this fixture, so the previous one has to be back before the fixture is
    // destroyed.
    void TearDown() override { Engine::Log::SetSink(previousSink); }

    // The checker and the remote configuration in a scene; the first frame starts them (and the gate).
    void Start(bool online, bool devMode = false) {
        // Set before the first frame, because the checker sends its first probe when it starts.
        reachability.SetOnline(online);
        app.GetScene().CreateNode("internet").AddComponent<InternetConnectionChecker>(&reachability);
        Engine::Node& node = app.GetScene().CreateNode("remote_config");
        config = &node.AddComponent<RemoteConfig>(&remote, devMode);
        auto references = std::make_shared<Core::Modules::ReferenceModule>();
        // The node is registered as the remote configuration's reference before the first frame,
        // so it can be found through the game once components start.
        references->remoteConfig = &node;
        Core::Game::RegisterLocations({}, references);
        app.Frame(kFrame);
        // Taken after the starting frame, so the gate's delays are measured from the frame in
        // which it began.
        gateStart = app.RealTimeSinceLaunch();
    }

    void Run(double seconds) {
        // Rounded to the nearest frame, because 1/60 is not exact in binary and truncation could
        // lose one: 1.3 seconds must give 78 frames, not 77.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            app.Frame(kFrame);
        }
    }
    // Checks the condition before each frame and gives up quietly after maxSeconds, by default
    // about 1800 frames, so callers have to check the outcome themselves.
    void RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !done(); ++i) {
            app.Frame(kFrame);
        }
    }
    double SinceGateStart() const { return app.RealTimeSinceLaunch() - gateStart; }

    // Online, with the first probe answered, the back end reports ready and the fetch begins.
    void StartAndApply(const nlohmann::ordered_json& values, bool devMode = false) {
        // Queued before anything can fetch, so the answer is waiting when the fetch starts.
        remote.QueueSuccess(values);
        Start(true, devMode);
        // The probe's answer arrives one frame after it is sent. Raising OnAnalyticsReady before
        // that would make the first attempt count as offline.
        app.Frame(kFrame);
        AnalyticsManager::OnAnalyticsReady.Raise();
        RunUntil([] { return RemoteConfig::IsLoaded(); });
        ASSERT_TRUE(RemoteConfig::IsLoaded());
    }

    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
};

TEST_F(RemoteConfigGateTest, AnApplyAt1_3SecondsEndsTheGateAtThe1_4Check) {
    std::vector<std::pair<std::string, double>> seen;
    RemoteConfig::OnConfigLoaded.Add([&] { seen.emplace_back("loaded", SinceGateStart()); });
    RemoteConfig::OnConfigChecked.Add([&] { seen.emplace_back("checked", SinceGateStart()); });
    RemoteConfig::OnGameReady.Add([&] { seen.emplace_back("ready", SinceGateStart()); });

    Start(true);
    app.Frame(kFrame);  // the first probe answers: online
    // The answer is handed over one frame after its delay ends.
    remote.QueueSuccess({{"max_field_level", 700}}, 1.3 - SinceGateStart() - kFrame);
    AnalyticsManager::OnAnalyticsReady.Raise();
    Run(3.0);

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "loaded");
    // The tolerance of one and a half frames is 25 milliseconds, well below the 0.1 seconds
    // between the apply and the check that notices it.
    EXPECT_NEAR(seen[0].second, 1.3, 1.5 * kFrame);
    EXPECT_EQ(seen[1].first, "checked");
    // Checks fall on multiples of 0.2 seconds. The one at 1.2 comes before the apply, so the
    // seventh, at 1.4, ends the gate.
    EXPECT_NEAR(seen[1].second, 1.4, 1.5 * kFrame);
    EXPECT_EQ(seen[2].first, "ready");
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 700);
    // The fetch asks for a cache age of zero, so that it gets current values.
    EXPECT_EQ(remote.LastCacheAge(), 0.0);
}

TEST_F(RemoteConfigGateTest, OfflineTheGateEndsAfterTenChecksAndTheFetchTriesThreeTimes) {
    double checkedAt = -1.0;
    RemoteConfig::OnConfigChecked.Add([&] { checkedAt = SinceGateStart(); });
    Start(false);
    Run(2.5);
    // Ten checks 0.2 seconds apart make 2.0 seconds; with no connection the gate does not use the
    // longer online limit.
    EXPECT_NEAR(checkedAt, 2.0, 1.5 * kFrame);
    EXPECT_TRUE(RemoteConfig::IsChecked());
    EXPECT_TRUE(RemoteConfig::IsGameReady());
    EXPECT_FALSE(RemoteConfig::IsLoaded());

    // Each offline attempt asks the checker, which starts a probe: three, one second apart.
    const int before = reachability.ProbeCount();
    AnalyticsManager::OnAnalyticsReady.Raise();
    std::vector<int> attempts;
    for (int second = 0; second < 5; ++second) {
        // Samples are taken half a second after each possible attempt, so a frame of drift cannot
        // move an attempt into the wrong sample. The whole test lasts about 7.5 seconds, which
        // keeps the checker's own ten-second probe out of the counts.
        Run(0.5);
        attempts.push_back(reachability.ProbeCount() - before);
        Run(0.5);
    }
    EXPECT_EQ(attempts, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(remote.FetchCount(), 0);
    // Neither the gate nor the failed attempts may leave anything in the save, not even defaults.
    EXPECT_EQ(SaveModule::SaveFile().MemoryFile().Count(), 0u);
}

TEST_F(RemoteConfigGateTest, FailedFetchesAreRetriedASecondApartAtMostThreeTimes) {
    remote.QueueFailure();
    remote.QueueFailure();
    remote.QueueFailure();
    // A fourth answer that would succeed is queued, so a retry too many would show up as a load
    // and a level of 700.
    remote.QueueSuccess({{"max_field_level", 700}});
    Start(true);
    app.Frame(kFrame);
    AnalyticsManager::OnAnalyticsReady.Raise();
    std::vector<int> fetches;
    for (int second = 0; second < 5; ++second) {
        Run(0.5);
        fetches.push_back(remote.FetchCount());
        Run(0.5);
    }
    EXPECT_EQ(fetches, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(RemoteConfig::IsLoaded());
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
}

TEST_F(RemoteConfigGateTest, AFetchThatNeverAnswersLetsTheGatePassAtNineSeconds) {
    remote.QueueNoAnswer();
    double checkedAt = -1.0;
    RemoteConfig::OnConfigChecked.Add([&] { checkedAt = SinceGateStart(); });
    Start(true);
    app.Frame(kFrame);
    AnalyticsManager::OnAnalyticsReady.Raise();
    Run(12.0);
    // The limit is noticed at a poll, so the gate may end up to one interval of 0.2 seconds plus a
    // frame after 9 seconds, but not earlier.
    EXPECT_NEAR(checkedAt, 9.0, 0.2 + kFrame);
    EXPECT_GE(checkedAt, 9.0);
    EXPECT_EQ(remote.FetchCount(), 1);  // no new fetch while one is under way
}

TEST_F(RemoteConfigGateTest, AnApplyAfterTheGateStillCountsAsTheFirstLoad) {
    int loaded = 0;
    int checked = 0;
    RemoteConfig::OnConfigLoaded.Add([&] {
        ++loaded;
        // The load comes at about 12 seconds, after the 9-second limit, so the gate must already
        // be marked as checked.
        EXPECT_TRUE(RemoteConfig::IsChecked());
    });
    RemoteConfig::OnConfigChecked.Add([&] {
        ++checked;
        // Handlers of the gate run on defaults in this case; code that reads a value there has to
        // expect it to change at a later load.
        EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
    });
    Start(true);
    app.Frame(kFrame);
    remote.QueueSuccess({{"max_field_level", 700}}, 12.0);
    AnalyticsManager::OnAnalyticsReady.Raise();
    Run(14.0);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(RemoteConfig::LoadsCount(), 1);
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 700);
}

TEST_F(RemoteConfigGateTest, GameReadyIsSetOnlyAfterItsHandlersAndLateHandlersNeverRun) {
    std::vector<std::string> order;
    RemoteConfig::OnConfigChecked.Add(
        [&] { order.push_back(std::string("checked ready=") + (RemoteConfig::IsGameReady() ? "1" : "0")); });
    RemoteConfig::OnGameReady.Add([&] {
        order.push_back(std::string("ready checked=") + (RemoteConfig::IsChecked() ? "1" : "0") +
                        " ready=" + (RemoteConfig::IsGameReady() ? "1" : "0"));
    });
    Start(false);
    Run(3.0);
    // Added after the event was raised, and it is not replayed. Code that may arrive late has to
    // ask IsGameReady before it subscribes.
    RemoteConfig::OnGameReady.Add([&] { order.push_back("late"); });
    Run(10.0);
    // IsChecked is already true while the ready handlers run, but IsGameReady turns true only
    // after the last of them has returned.
    EXPECT_EQ(order, (std::vector<std::string>{"checked ready=0", "ready checked=1 ready=0"}));
    EXPECT_TRUE(RemoteConfig::IsGameReady());
}

TEST_F(RemoteConfigGateTest, ApplyTakesWellTypedValuesAndKeepsTheRest) {
    RemoteConfig::OnConfigChecked.Add([] {});
    // Each entry tests one parsing rule: numbers and booleans may come as text, while unreadable
    // text, broken JSON and malformed lists leave the current value in place.
    StartAndApply({
        {"max_field_level", "abc"},
        {"max_tractor_level", 4294967296LL},
        {"res_min", -5},
        {"tractor_speed_booster_multiplier", "0,75"},
        {"tractor_base_speed", "1.5"},
        {"ram_min", "fast"},
        {"auto_harvesting", "TRUE"},
        {"animate_cartons", false},
        {"tutorial_only_once", "maybe"},
        {"fields_params", "[{\"baseVegetablePrice\": 10},"},
        {"farm_params", {{"baseTractorCapacity", 500}}},
        {"seeds_levels", "1,5,"},
        {"workers_levels_v2", "4,16,200"},
        {"ad_caption_key", "watch"},
    });
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
    // 4294967296 is 2 to the power of 32 and does not fit a 32-bit int; cutting it down would have
    // given 0 instead of the default 800.
    EXPECT_EQ(RemoteConfig::MaxTractorLevel.Value(), 800);
    EXPECT_FALSE(SaveModule::GlobalKeyExists("max_tractor_level"));
    // This key has no range, so a negative number is accepted.
    EXPECT_EQ(RemoteConfig::DeviceResMin.Value(), -5);
    // A comma is taken as the decimal separator, so the text "0,75" becomes 0.75.
    EXPECT_FLOAT_EQ(RemoteConfig::TractorSpeedBoosterMultiplier, 0.75f);
    EXPECT_FLOAT_EQ(RemoteConfig::TractorBaseSpeed, 1.5f);
    EXPECT_FLOAT_EQ(RemoteConfig::DeviceRamMin, 1.0f);
    EXPECT_TRUE(RemoteConfig::AutoHarvesting);
    EXPECT_FALSE(RemoteConfig::AnimateCartons);
    EXPECT_TRUE(RemoteConfig::TutorialOnlyOnce);
    EXPECT_EQ(RemoteConfig::FieldsParams.Value(), RemoteConfig::FieldsParams.DefaultValue());
    EXPECT_FALSE(SaveModule::GlobalKeyExists("fields_params"));
    // A JSON object is accepted for a text parameter and stored in compact form, without spaces.
    EXPECT_EQ(RemoteConfig::FarmParams.Value(), R"({"baseTractorCapacity":500})");
    // The trailing comma leaves an empty last entry, so the whole list is refused instead of being
    // read as two levels.
    EXPECT_EQ(RemoteConfig::SeedsLevels.Value(), RemoteConfig::SeedsLevels.DefaultValue());
    EXPECT_EQ(RemoteConfig::WorkersLevels.Value(), "4,16,200");
    EXPECT_EQ(RemoteConfig::AdCaptionKey.Value(), "watch");
    // Keys the configuration does not hold keep their values and are not saved.
    EXPECT_EQ(RemoteConfig::MaxShopLevel.Value(), 600);
    EXPECT_FALSE(SaveModule::GlobalKeyExists("max_shop_level"));

    // The count covers the keys received, including the ones refused afterwards.
    EXPECT_TRUE(Logged("*** [ReadQueuedValues] - allKeys count: 14"));
    EXPECT_TRUE(Logged("Brak w Remote Config klucza (int): max_shop_level"));
    EXPECT_TRUE(Logged("Float tractor_speed_booster_multiplier = 0.75"));
    EXPECT_TRUE(Logged("bool auto_harvesting = True  True"));
    EXPECT_TRUE(Logged("res_min = -5"));
    EXPECT_TRUE(Logged("Remote Config key max_tractor_level is not of type int in the remote configuration"));
    EXPECT_TRUE(Logged("Remote Config key fields_params is not of type JSON in the remote configuration"));
}

TEST_F(RemoteConfigGateTest, DevModeReadsTheDevKeyAndSavesUnderThePlainName) {
    StartAndApply({{"dev_max_field_level", 900}, {"max_field_level", 600}, {"max_tractor_level", 850}}, true);
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 900);
    // The value is saved under the plain name, so a later read of the save does not need to know
    // about the "dev_" prefix.
    EXPECT_EQ(SaveModule::LoadGlobalValue<int>("max_field_level", 0), 900);
    EXPECT_FALSE(SaveModule::GlobalKeyExists("dev_max_field_level"));
    // With no "dev_" variant in the answer, dev mode falls back to the plain key.
    EXPECT_EQ(RemoteConfig::MaxTractorLevel.Value(), 850);
}

TEST_F(RemoteConfigGateTest, WithoutDevModeTheDevKeyIsIgnored) {
    StartAndApply({{"dev_max_field_level", 900}, {"max_field_level", 600}});
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
}

TEST_F(RemoteConfigGateTest, RefreshNeedsAFirstApplyAndAConnection) {
    Start(true);
    app.Frame(kFrame);
    // Nothing has been applied yet, so this call must not start a fetch even though the connection
    // is up.
    config->Refresh();
    Run(1.0);
    EXPECT_EQ(remote.FetchCount(), 0);

    remote.QueueSuccess({{"max_field_level", 700}});
    AnalyticsManager::OnAnalyticsReady.Raise();
    RunUntil([] { return RemoteConfig::IsLoaded(); });
    int refreshed = 0;
    // Added after the first load, so the count shows what the refresh alone raises.
    RemoteConfig::OnConfigRefreshed.Add([&] { ++refreshed; });
    remote.QueueSuccess({{"max_field_level", 750}});
    config->Refresh();
    Run(1.0);
    EXPECT_EQ(remote.FetchCount(), 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(RemoteConfig::LoadsCount(), 2);
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 750);
    EXPECT_TRUE(Logged("*** RemoteConfig zostal odswiezony ***"));
}

TEST_F(RemoteConfigGateTest, TheConnectionComingBackRefreshesTheConfiguration) {
    StartAndApply({{"max_field_level", 700}});
    reachability.SetOnline(false);
    // Without a forced check the checker would learn of the lost connection only at its next
    // ten-second probe.
    InternetConnectionChecker::ForceSingleCheck();
    Run(0.1);
    EXPECT_FALSE(InternetConnectionChecker::CheckInternetConnection(false));
    // Queued before the connection returns, because the checker's change to online starts the
    // refresh by itself.
    remote.QueueSuccess({{"max_field_level", 710}});
    reachability.SetOnline(true);
    Run(0.1);  // the probe started by the check above answers: connected again
    Run(1.0);
    EXPECT_EQ(remote.FetchCount(), 2);
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 710);
}

TEST_F(RemoteConfigGateTest, TheCheckerProbesEveryTenSeconds) {
    Start(true);
    EXPECT_EQ(reachability.ProbeCount(), 1);
    EXPECT_DOUBLE_EQ(reachability.Interval(), InternetConnectionChecker::kCheckInterval);
    // The extra half second keeps the sample clear of the probe at 10 seconds; the next sample, at
    // 20.5, has the same margin after the probe at 20.
    Run(10.5);
    EXPECT_EQ(reachability.ProbeCount(), 2);
    Run(10.0);
    EXPECT_EQ(reachability.ProbeCount(), 3);
}

TEST_F(RemoteConfigGateTest, ALaterCheckerRemovesItselfAndTheFirstServes) {
    Start(true);
    InternetConnectionChecker* first = InternetConnectionChecker::Instance();
    Engine::Node& second = app.GetScene().CreateNode("internet_again");
    second.AddComponent<InternetConnectionChecker>(&reachability);
    // The duplicate takes down its whole node while it is being added, with no frame in between,
    // so a node that carries a second checker is lost with it.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(InternetConnectionChecker::Instance(), first);
}

TEST_F(RemoteConfigGateTest, AThrowingHandlerOfTheGateIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> ran;
    // The throwing handler comes first here and in the middle of the ready list below, so both
    // lists show that an exception stops only its own handler.
    RemoteConfig::OnConfigChecked.Add([] { throw std::runtime_error("checked went wrong"); });
    RemoteConfig::OnConfigChecked.Add([&] { ran.push_back("checked"); });
    RemoteConfig::OnGameReady.Add([&] { ran.push_back("ready 1"); });
    RemoteConfig::OnGameReady.Add([] { throw std::out_of_range("ready went wrong"); });
    RemoteConfig::OnGameReady.Add([&] { ran.push_back("ready 3"); });
    Start(false);
    Run(3.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"checked", "ready 1", "ready 3"}));
    // The gate also finishes its own work after a handler has failed; otherwise the game would
    // wait for ready forever.
    EXPECT_TRUE(RemoteConfig::IsGameReady());
    EXPECT_TRUE(Logged("OnConfigChecked: a handler failed: checked went wrong"));
    EXPECT_TRUE(Logged("OnGameReady: a handler failed: ready went wrong"));
}

// Every numeric key with a range is sent once just below it and once just above it (where it has a top):
// each is refused with its warning and keeps its default, so no saved value is written either.
TEST_F(RemoteConfigGateTest, NumbersOutsideTheirRangesAreRefusedAndKeepTheCurrentValue) {
    RemoteConfig::InitializeRemoteParams();
    nlohmann::ordered_json below = nlohmann::ordered_json::object();
    nlohmann::ordered_json above = nlohmann::ordered_json::object();
    std::vector<std::string> guarded;
    auto add = [&](const auto& wrapper) {
        const RemoteRange& range = wrapper.Range();
        // A key without limits on either side has no value to refuse, so it is left out.
        if (std::isinf(range.min) && std::isinf(range.max)) {
            return;
        }
        guarded.push_back(wrapper.Name());
        // When the lower limit is excluded, the limit itself is already illegal: for "> 0" the
        // test sends 0, for ">= 1" it sends 0 as well, being 1 - 1.
        const double low = range.minExcluded ? range.min : range.min - 1;
        const bool whole = std::is_same_v<std::decay_t<decltype(wrapper)>, RemoteConfigInt>;
        // Int keys are sent as JSON integers, so the refusal comes from the range and not from a
        // wrong type.
        below[wrapper.Name()] =
            whole ? nlohmann::ordered_json(static_cast<long long>(low)) : nlohmann::ordered_json(low);
        if (!std::isinf(range.max)) {
            above[wrapper.Name()] = whole ? nlohmann::ordered_json(static_cast<long long>(range.max + 1))
                                          : nlohmann::ordered_json(range.max * 2);
        }
    };
    for (const RemoteConfigInt* wrapper : RemoteConfig::Ints) {
        add(*wrapper);
    }
    for (const RemoteConfigFloat* wrapper : RemoteConfig::Floats) {
        add(*wrapper);
    }
    // Keeps the loops below from passing on empty or nearly empty lists.
    ASSERT_GT(guarded.size(), 60u);
    // Replaces the value just above the top with a fixed number that the exact log text below can
    // name.
    above["max_field_level"] = 5000000;
    // The list falls from 5 to 3; the next two lists each contain a negative number.
    below["seeds_levels"] = "1,5,3";
    below["workers_levels_v2"] = "-4,15,200";
    below["coins_porters_prices"] = "1,-2000";

    StartAndApply(below);
    // The values above the ranges need a second fetch, because one answer can hold only one value
    // per key. The refresh works only after the first apply.
    remote.QueueSuccess(above);
    config->Refresh();
    RunUntil([] { return RemoteConfig::LoadsCount() == 2; });
    ASSERT_EQ(RemoteConfig::LoadsCount(), 2);
    for (const RemoteConfigInt* wrapper : RemoteConfig::Ints) {
        EXPECT_EQ(wrapper->Value(), wrapper->DefaultValue()) << wrapper->Name();
    }
    for (const RemoteConfigFloat* wrapper : RemoteConfig::Floats) {
        EXPECT_EQ(wrapper->Value(), wrapper->DefaultValue()) << wrapper->Name();
    }
    for (const std::string& key : guarded) {
        EXPECT_FALSE(SaveModule::GlobalKeyExists(key)) << key;
        const std::string start = "Remote Config key " + key + " is out of range: ";
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [&](const std::string& line) { return line.starts_with(start); }),
                  above.contains(key) ? 2 : 1)
            << key;
    }
    // The level cap that would size the upgrade tables stays at its default.
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
    EXPECT_TRUE(
        Logged("Remote Config key max_field_level is out of range: 5000000 (valid: >= 1 and <= 6000); "
               "keeping 600"));
    EXPECT_TRUE(
        Logged("Remote Config key tractor_base_speed_per_unit is out of range: 0 (valid: > 0); "
               "keeping 5"));
    for (const RemoteConfigString* list :
         {&RemoteConfig::SeedsLevels, &RemoteConfig::WorkersLevels, &RemoteConfig::CoinsPortersPrices}) {
        EXPECT_EQ(list->Value(), list->DefaultValue()) << list->Name();
        EXPECT_TRUE(Logged("Remote Config key " + list->Name() + " is out of range: " +
                           below[list->Name()].get<std::string>() + "; keeping " + list->DefaultValue()));
    }
}

TEST_F(RemoteConfigGateTest, AValueOutOfRangeKeepsThePreviousFetchAndASavedOneIsNotUsedAgain) {
    StartAndApply({{"max_field_level", 700}, {"field_cycle_duration", 6.5}});
    remote.QueueSuccess({{"max_field_level", 0}, {"field_cycle_duration", -1}});
    config->Refresh();
    RunUntil([] { return RemoteConfig::LoadsCount() == 2; });
    // The refused 0 leaves the 700 of the previous fetch in place; falling back to the default
    // would have given 600.
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 700);
    EXPECT_FLOAT_EQ(RemoteConfig::FieldCycleDuration, 6.5f);

    // A value remembered before its range was checked starts the next run on the default instead.
    SaveModule::SaveGlobalValue<int>("max_field_level", 2147483647);
    SaveModule::SaveGlobalValue<float>("field_cycle_duration", 0.0f);
    // Reads the parameters from the save again, as a new run does. The two saves above bypass the
    // range check, so this read has to catch them: 2147483647 is above the limit of 6000, and 0 is
    // no valid duration.
    RemoteConfig::InitializeRemoteParams();
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
    EXPECT_FLOAT_EQ(RemoteConfig::FieldCycleDuration, 8.0f);
    EXPECT_TRUE(
        Logged("Remote Config key max_field_level is out of range in the save: 2147483647; the default "
               "is used"));
}

TEST_F(RemoteConfigGateTest, ANullValueIsLoggedAsIllTyped) {
    // A key that is present with a null value is reported as a wrong type, unlike an absent key,
    // which gets its own message. The defaults stay in use for all three types.
    StartAndApply(
        {{"max_field_level", nullptr}, {"ad_caption_key", nullptr}, {"tractor_base_speed", nullptr}});
    EXPECT_EQ(RemoteConfig::MaxFieldLevel.Value(), 600);
    EXPECT_EQ(RemoteConfig::AdCaptionKey.Value(), "claim");
    EXPECT_TRUE(Logged("Remote Config key max_field_level is not of type int in the remote configuration"));
    EXPECT_TRUE(Logged("Remote Config key ad_caption_key is not of type string in the remote configuration"));
    EXPECT_TRUE(
        Logged("Remote Config key tractor_base_speed is not of type float in the remote configuration"));
}

}  // namespace
}  // namespace SDK
