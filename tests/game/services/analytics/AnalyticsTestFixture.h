#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/AnalyticsFakes.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace GameTests {

// The sender and the social manager on recording fakes, on an app of their own that is the game's app.
struct AnalyticsTest : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    GameTestFolder folder;
    Engine::App app;
    AnalyticsFakes fakes{app};
    std::vector<std::string> logLines;
    Engine::Log::Sink previousSink;

    void SetUp() override {
        Core::Game::SetApp(&app);
        previousSink = Engine::Log::SetSink(
            [this](Engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { Engine::Log::SetSink(previousSink); }

    static void StoreConsent(bool consent) {
        Core::Modules::SaveModule::SaveGlobalValue<bool>(SDK::AnalyticsManager::kConsentKey, consent);
    }
    // Starts the sender with the stored consent and runs until its back end answered.
    void Start(bool consent, bool devMode = false) {
        StoreConsent(consent);
        fakes.AddTo(app.GetScene(), devMode);
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            app.Frame(kFrame);
        }
    }
    void Run(double seconds) {
        const double end = app.RealTimeSinceLaunch() + seconds;
        while (app.RealTimeSinceLaunch() + kFrame / 2 < end) {
            app.Frame(kFrame);
        }
    }
    std::vector<std::string> Events() const { return fakes.record.EventLines(); }
    bool Logged(std::string_view part) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // The properties set since the last clear, as "name=value".
    std::vector<std::string> Properties() const {
        std::vector<std::string> lines;
        for (const Platform::AnalyticsCall& call : fakes.record.Calls()) {
            if (call.call == "set_user_property") {
                lines.push_back(call.name + "=" + std::get<std::string>(call.params.at(0).value));
            }
        }
        return lines;
    }
};

}  // namespace GameTests
