#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/storage/KeyValueFile.h"
#include "game/AnalyticsFakes.h"
#include "game/GameTestFolder.h"
#include "game/core/GameManager.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "platform/services/ScriptedReachabilityService.h"
#include "platform/services/ScriptedRemoteConfigService.h"

namespace Core {
namespace {

using Modules::SaveModule;
constexpr double kFrame = 1.0 / 60.0;

// A running game on the scripted services: offline, the loading gate passes about 2 s after start;
// online with a fetch that never answers, at 9 s.
struct GameManagerPauseTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    Engine::App app;
    Platform::ScriptedReachabilityService reachability{app};
    Platform::ScriptedRemoteConfigService remote{app};
    GameTests::AnalyticsFakes analytics{app};
    int probe = 0;

    void Start(bool online) {
        reachability.SetOnline(online);
        remote.QueueNoAnswer();
        auto& scene = app.GetScene();
        scene.CreateNode("internet").AddComponent<SDK::InternetConnectionChecker>(&reachability);
        scene.CreateNode("remote_config").AddComponent<SDK::RemoteConfig>(&remote);
        SaveModule::SaveGlobalValue<bool>(SDK::AnalyticsManager::kConsentKey, true);
        analytics.AddTo(scene);
        scene.CreateNode("game").AddComponent<GameManager>(GameManager::Setup{});
        app.Frame(kFrame);
    }
    void RunTo(double seconds) {
        while (app.RealTimeSinceLaunch() + kFrame / 2 < seconds) {
            app.Frame(kFrame);
        }
    }
    // Writes a fresh value to memory only; true when a later check finds it on disk.
    void MarkMemory() { SaveModule::SaveGlobalValue<int>("probe", ++probe); }
    bool MarkReachedDisk() const {
        Engine::KeyValueFile disk(folder.Path(), std::string(SaveModule::kFileName));
        return disk.Load<int>("probe").value_or(0) == probe;
    }
    bool LeaveDateOnDisk() const {
        Engine::KeyValueFile disk(folder.Path(), std::string(SaveModule::kFileName));
        return disk.HasKey("L_0location_date");
    }
    void RunUntilReady() {
        while (!SDK::RemoteConfig::IsGameReady() && app.RealTimeSinceLaunch() < 12.0) {
            app.Frame(kFrame);
        }
        ASSERT_TRUE(SDK::RemoteConfig::IsGameReady());
    }
    int Minimized() const {
        const auto events = analytics.record.EventLines();
        return static_cast<int>(std::count(events.begin(), events.end(), "backend:game_minimized"));
    }
};

TEST_F(GameManagerPauseTest, PausesAlwaysSyncButReportMinimizingOnlyWhenReadyAfterTwoSeconds) {
    Start(false);
    RunTo(1.9);
    MarkMemory();
    app.Pause(true);
    EXPECT_TRUE(MarkReachedDisk());
    EXPECT_EQ(Minimized(), 0);

    MarkMemory();
    app.Pause(false);  // before the gate: only a sync
    EXPECT_TRUE(MarkReachedDisk());

    RunTo(2.1);
    ASSERT_TRUE(SDK::RemoteConfig::IsGameReady());
    MarkMemory();
    app.Pause(true);
    EXPECT_TRUE(MarkReachedDisk());
    EXPECT_EQ(Minimized(), 1);
}

TEST_F(GameManagerPauseTest, APauseAfterTwoSecondsBeforeTheGameIsReadyReportsNothing) {
    Start(true);
    RunTo(5.0);
    ASSERT_FALSE(SDK::RemoteConfig::IsGameReady());
    MarkMemory();
    app.Pause(true);
    EXPECT_TRUE(MarkReachedDisk());
    EXPECT_EQ(Minimized(), 0);
}

TEST_F(GameManagerPauseTest, AResumeAfterTheGateWritesNothing) {
    Start(false);
    RunTo(3.0);
    app.Pause(true);
    MarkMemory();
    app.Pause(false);
    EXPECT_FALSE(MarkReachedDisk());
}

TEST_F(GameManagerPauseTest, QuitSyncsAtAnyTime) {
    Start(true);
    RunTo(1.0);
    MarkMemory();
    app.Quit();
    EXPECT_TRUE(MarkReachedDisk());
    EXPECT_EQ(Minimized(), 0);
}

// Offline income counts from the leave date, so each way of leaving a ready game must write it.
TEST_F(GameManagerPauseTest, PausingAReadyGameSavesTheLeaveDate) {
    Start(false);
    RunTo(1.0);
    app.Pause(true);
    EXPECT_FALSE(LeaveDateOnDisk());  // too early to count as leaving
    app.Pause(false);
    RunUntilReady();
    RunTo(app.RealTimeSinceLaunch() + 1.0);
    app.Pause(true);
    EXPECT_TRUE(LeaveDateOnDisk());
}

TEST_F(GameManagerPauseTest, QuittingAfterTheAbsenceWasSettledSavesTheLeaveDate) {
    Start(false);
    RunUntilReady();
    RunTo(app.RealTimeSinceLaunch() + 1.0);
    app.Quit();
    EXPECT_TRUE(LeaveDateOnDisk());
}

// Before the game settled the last absence, a new leave date would wipe the income owed for it.
TEST_F(GameManagerPauseTest, QuittingBeforeTheAbsenceWasSettledKeepsTheOldLeaveDate) {
    Start(false);
    RunUntilReady();
    app.Quit();
    EXPECT_FALSE(LeaveDateOnDisk());
}

}  // namespace
}  // namespace Core
