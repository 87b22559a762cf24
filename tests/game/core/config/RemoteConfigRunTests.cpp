/*
 * Plays whole launches of the remote configuration on one data folder and checks which value each
 * launch ends with. Run reopens the folder, builds a new app around the desktop services, plays
 * frames, copies max_field_level out and syncs the save, so a later launch can start from what an
 * earlier one stored. Log lines are caught on the way, because the message of the loading gate
 * tells whether a launch got its values or gave up waiting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/AnalyticsFakes.h"
#include "game/GameTestFolder.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "platform/services/DesktopReachabilityService.h"
#include "platform/services/FileRemoteConfigService.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;
constexpr double kFrame = 1.0 / 60.0;

// Whole runs on the desktop stand-ins, the way the program wires them: the remote values come from
// "remote_config.json" in the data folder, the reachability from the offline switch.
struct RemoteConfigRunTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    std::vector<std::string> logLines;
    Engine::Log::Sink previousSink;

    void SetUp() override {
        // The sink points into this fixture, so TearDown has to put the previous one back before
        // the fixture goes away.
        previousSink = Engine::Log::SetSink(
            [this](Engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { Engine::Log::SetSink(previousSink); }

    // One launch: seconds of play, then quit (the save is synced as the scene root does on quit).
    void Run(bool online, double seconds) {
        folder.Reopen();
        logLines.clear();
        Engine::App app;
        Platform::DesktopReachabilityService reachability(app, !online);
        Platform::FileRemoteConfigService remote(
            app, Platform::FileRemoteConfigService::DefaultFile(folder.Path()));
        app.GetScene().CreateNode("internet").AddComponent<InternetConnectionChecker>(&reachability);
        app.GetScene().CreateNode("remote_config").AddComponent<RemoteConfig>(&remote);
        GameTests::AnalyticsFakes analytics(app);
        analytics.AddTo(app.GetScene());
        // Four seconds come to about 240 frames; the cast drops any fraction of a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            app.Frame(kFrame);
        }
        // Copied while the app and its components still exist, since the tests compare it after
        // Run has returned.
        maxFieldLevel = RemoteConfig::MaxFieldLevel.Value();
        SaveModule::SyncMemoryFile();
    }

    bool LoggedStart(const std::string& prefix) const {
        for (const auto& line : logLines) {
            if (line.starts_with(prefix)) {
                return true;
            }
        }
        return false;
    }

    int maxFieldLevel = 0;
};

TEST_F(RemoteConfigRunTest, AFetchedValueOutlivesTheRunAndServesTheNextOfflineStart) {
    Run(true, 4.0);
    EXPECT_EQ(maxFieldLevel, 600);  // no values file: nothing new, yet a load
    EXPECT_TRUE(LoggedStart("*** Loading gate passed after 0.6 s (loaded: True, offline checks: 0) ***"));
    // 600 was the default, not a fetched value, so the key must not appear in the save.
    EXPECT_FALSE(SaveModule::GlobalKeyExists("max_field_level"));

    std::ofstream(Platform::FileRemoteConfigService::DefaultFile(folder.Path()))
        << R"({"max_field_level": 700})";
    Run(true, 4.0);
    EXPECT_EQ(maxFieldLevel, 700);

    std::filesystem::remove(Platform::FileRemoteConfigService::DefaultFile(folder.Path()));
    // With the values file gone, 700 can come only from the save of the run before.
    Run(true, 4.0);
    EXPECT_EQ(maxFieldLevel, 700);
    Run(false, 4.0);
    EXPECT_EQ(maxFieldLevel, 700);
    // Ten offline checks in 2.0 s is one about each 0.2 s; after that the gate opens without a
    // load.
    EXPECT_TRUE(LoggedStart("*** Loading gate passed after 2.0 s (loaded: False, offline checks: 10) ***"));
}

}  // namespace
}  // namespace SDK
