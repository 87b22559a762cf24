/*
 * Exercises the static Game functions without building a scene: the module registry, location
 * changes and prestige, idle reports, language and session facts. Modules and locations are
 * registered by hand. Results are read back from Game itself, from SaveModule, from the back-end
 * events held by the analytics bed and from captured log lines. Tests of stored values reopen the
 * save folder to see what a later start would read.
 */
#include "game/core/Game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/AnalyticsFakes.h"
#include "game/GameTestFolder.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Core {
namespace {

using Modules::SaveModule;

struct GameTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    GameTests::AnalyticsBed analytics;
    std::vector<std::string> logLines;
    Engine::Log::Sink previousSink;

    std::vector<Platform::AnalyticsCall> Events() const { return analytics.BackEndEvents(); }

    void SetUp() override {
        // The lambda captures the fixture, so TearDown must put the previous sink back before the
        // fixture is destroyed.
        previousSink = Engine::Log::SetSink(
            [this](Engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { Engine::Log::SetSink(previousSink); }

    // Sets just the key, which is what registration uses to work out a location's index.
    static std::shared_ptr<Gameplay::Location> MakeLocation(std::string key) {
        auto location = std::make_shared<Gameplay::Location>();
        location->i2Key = std::move(key);
        return location;
    }

    void RegisterThreeLocations() {
        Game::RegisterLocations({MakeLocation("farm"), MakeLocation("desert"), MakeLocation("snow")},
                                std::make_shared<Modules::ReferenceModule>());
    }
};

// A module type that was not registered makes Get throw but TryGet return null, and registering a
// second module of the same type throws.
TEST_F(GameTest, RegistryFindsByNameAndRejectsMisuse) {
    auto audio = std::make_shared<Modules::AudioModule>();
    Game::RegisterModule(audio);
    EXPECT_EQ(Game::Get<Modules::AudioModule>(), audio.get());
    EXPECT_THROW(Game::Get<Modules::BoostersModule>(), std::logic_error);
    EXPECT_EQ(Game::TryGet<Modules::BoostersModule>(), nullptr);
    EXPECT_THROW(Game::RegisterModule(std::make_shared<Modules::AudioModule>()), std::logic_error);
    // With no object to ask, the module's identity has to come from the pointer's static type. The
    // entry still counts as registered, which is why Get does not throw here.
    Game::RegisterModule(std::shared_ptr<Modules::BoostersModule>());
    EXPECT_EQ(Game::Get<Modules::BoostersModule>(), nullptr);  // a registered null yields null
}

TEST_F(GameTest, LookupsFollowModulesThatComeAndGo) {
    EXPECT_EQ(Game::TryGet<Modules::AudioModule>(), nullptr);
    auto first = std::make_shared<Modules::AudioModule>();
    Game::RegisterModule(first);
    EXPECT_EQ(Game::TryGet<Modules::AudioModule>(), first.get());
    EXPECT_EQ(Game::Get<Modules::AudioModule>(), first.get());
    Game::ClearModules();
    EXPECT_EQ(Game::TryGet<Modules::AudioModule>(), nullptr);
    EXPECT_THROW(Game::Get<Modules::AudioModule>(), std::logic_error);
    // The local variable first still owns the old module, so the new one is sure to have a
    // different address. A lookup that held on to the old pointer would fail the comparison below.
    auto second = std::make_shared<Modules::AudioModule>();
    Game::RegisterModule(second);
    EXPECT_EQ(Game::Get<Modules::AudioModule>(), second.get());
    Game::Reset();
    EXPECT_EQ(Game::TryGet<Modules::AudioModule>(), nullptr);
}

TEST_F(GameTest, LocationsTakeTheIndexOfTheFirstWithTheirKey) {
    Game::RegisterLocations({MakeLocation("farm"), MakeLocation("desert"), MakeLocation("farm")},
                            std::make_shared<Modules::ReferenceModule>());
    // The keys are farm, desert, farm. The third location looks up its own key and finds it first
    // at position 0, so duplicates share one index; an unknown key gives -1.
    EXPECT_EQ(Game::Locations()[2]->Index(), 0);
    EXPECT_EQ(Game::GetLocationIndex("desert"), 1);
    EXPECT_EQ(Game::GetLocationIndex("moon"), -1);
}

TEST_F(GameTest, ChangeLocationRaisesItsChainInOrderWithTheIndexAlreadySaved) {
    RegisterThreeLocations();
    std::vector<std::string> order;
    Game::OnStateReset.Add([&] { order.push_back("reset"); });
    // Recording the saved id inside the handler shows that the new index is stored before the
    // economy refresh is raised.
    Game::OnEconomyRefresh.Add(
        [&] { order.push_back("economy:" + std::to_string(SaveModule::CurrentLocationId())); });
    Game::OnLocationChange.Add([&] { order.push_back("change"); });
    Game::ChangeLocation(2);
    EXPECT_EQ(order, (std::vector<std::string>{"reset", "economy:2", "change"}));
    EXPECT_TRUE(std::find(logLines.begin(), logLines.end(), "Loaded location 2 | Prestige 0") !=
                logLines.end());

    // A bad index changes nothing on the location but still raises the chain.
    order.clear();
    // Just three locations are registered, so 7 is out of range. The saved id stays 2, and the
    // economy handler reports 2 again.
    Game::ChangeLocation(7);
    EXPECT_EQ(order, (std::vector<std::string>{"reset", "economy:2", "change"}));
}

// Below four, prestige rises by one and the location's farm level is erased: 2 becomes 3 and the
// key is gone. At four it stays at 4, the farm level of 5 survives and the location becomes the
// current one. Both cases send one location_prestige event with the resulting prestige.
TEST_F(GameTest, PrestigeAtTwoAndAtFour) {
    RegisterThreeLocations();
    SaveModule::SaveNLocationValue<int>(1, "prestige", 2);
    SaveModule::SaveNLocationValue<int>(1, "farm_level", 9);
    Game::SetLocationPrestige(1);
    EXPECT_EQ(SaveModule::GetLocationPrestige(1), 3);
    // Location values are stored as global keys made of L_, the index and the name.
    EXPECT_FALSE(SaveModule::GlobalKeyExists("L_1farm_level"));
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "location_prestige");
    EXPECT_EQ(GameTests::AnalyticsBed::OwnParams(events[0]),
              (std::vector<Platform::AnalyticsParameter>{{"location", std::int64_t{1}},
                                                         {"prestige", std::int64_t{3}}}));

    analytics.Clear();
    SaveModule::SaveNLocationValue<int>(2, "prestige", 4);
    SaveModule::SaveNLocationValue<int>(2, "farm_level", 5);
    Game::SetLocationPrestige(2);
    EXPECT_EQ(SaveModule::CurrentLocationId(), 2);
    EXPECT_EQ(SaveModule::LoadNLocationValue<int>(2, "farm_level", 0), 5);
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params[1], (Platform::AnalyticsParameter{"prestige", std::int64_t{4}}));
}

TEST_F(GameTest, InactivityIsReportedOncePerThresholdPerIdleStretch) {
    auto idle = [](int from, int to) {
        for (int s = from; s <= to; ++s) {
            Game::SetInactivityTime(s);
        }
    };
    idle(1, 59);
    EXPECT_TRUE(Events().empty());
    // Feeding 60 to 700 one second at a time gives three events, the first at 60 and the third at
    // 600. The seconds from 601 to 700 add none, so a threshold that was passed does not report
    // again.
    idle(60, 700);
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // The seconds travel as text.
    EXPECT_EQ(events[0].params[0], (Platform::AnalyticsParameter{"seconds", std::string("60")}));
    EXPECT_EQ(events[2].params[0], (Platform::AnalyticsParameter{"seconds", std::string("600")}));
    // Activity arms the thresholds again, so the next stretch reports 60 a second time as the
    // fourth event. Going on to 1800 passes three more and brings the total to 7.
    Game::RegisterActivity();
    idle(1, 60);
    events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].params[0], (Platform::AnalyticsParameter{"seconds", std::string("60")}));
    idle(61, 1800);
    EXPECT_EQ(Events().size(), 7u);
    EXPECT_TRUE(std::find(logLines.begin(), logLines.end(), "No player activity for 1800 seconds") !=
                logLines.end());
}

TEST_F(GameTest, LanguageIsSavedAndAnnouncedEvenWhenUnchanged) {
    int announced = 0;
    Game::OnLanguageChange.Add([&] { ++announced; });
    Game::SetCurrentLanguage("ja");
    Game::SetCurrentLanguage("ja");
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(Game::IsCurrentLanguageJapanese());
    EXPECT_EQ(Game::Localization().Language(), "ja");
    SaveModule::SyncMemoryFile();
    folder.Reopen();
    // Registering languages restores the saved choice, even when the list is empty.
    Game::RegisterLanguages({});
    EXPECT_EQ(Game::Localization().Language(), "ja");
}

TEST_F(GameTest, SessionFactsDefaultToTheOlderSave) {
    EXPECT_EQ(Game::Session(), 0);
    {
        // The inner scope closes the older file before the folder is reopened to read it.
        Engine::KeyValueFile old(folder.Path(), "farm");
        old.Save<std::int64_t>("session", 41);
        old.Save<int>("time_elapsed", 3600);
        old.Save<bool>("gdpr_configured", true);
        old.Sync();
    }
    folder.Reopen();
    // Nothing has been saved under the current file yet, so the older values show through. Once
    // SetSession stores 42, that value wins over the older 41.
    EXPECT_EQ(Game::Session(), 41);
    EXPECT_EQ(Game::TimeElapsed(), 3600);
    EXPECT_EQ(Game::TimeElapsedMinutes(), 60);
    EXPECT_TRUE(Game::IsGDPRConfigured());
    Game::SetSession(42);
    EXPECT_EQ(Game::Session(), 42);
}

}  // namespace
}  // namespace Core
