/*
 * Runs the game scene built from the content folder and checks what it registers, counts and
 * saves. The fixture launches the game before each test body and keeps the log lines, because some
 * results are checked through the log. Tests advance time with Seconds, then read the static Game
 * state or the save file. A further Launch stands for the next start on the same save folder.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueFile.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "game/scene/GameScene.h"

namespace Core {
namespace {

using Modules::SaveModule;

struct GameManagerTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    std::unique_ptr<Engine::App> app;
    std::vector<std::string> logLines;
    Engine::Log::Sink previousSink;

    void SetUp() override {
        previousSink = Engine::Log::SetSink(
            [this](Engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        Launch();
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so logLines would go before app. Ending the app
        // here, with the sink still in place, lets it log on its way out.
        app.reset();
        Engine::Log::SetSink(previousSink);
    }

    void Launch() {
        // The old app has to end first: the assignment below would construct the new one while the
        // old still lives.
        app.reset();
        folder.Reopen();
        app = std::make_unique<Engine::App>();
        Scenes::GameScene::Build(*app, QUILLO_CONTENT_DIR);
    }
    void Seconds(double seconds) {
        // Rounds to the nearest frame: 0.95 s gives 57 frames and 0.1 s gives 6, even if the
        // product falls just short.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            app->Frame(1.0 / 60.0);
        }
    }
    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
};

TEST_F(GameManagerTest, RegistersTheModulesInTheirFixedOrderAndLoadsTheSavedLocation) {
    EXPECT_EQ(
        Game::ModuleNames(),
        (std::vector<std::string>{
            "ConfigModule", "ExperienceModule", "MissionsModule", "FarmTutorialModule", "CityTutorialModule",
            "FarmHintsModule", "CurrencyModule", "VegetableModule", "FarmersModule", "ReferenceModule",
            "CameraSettingsModule", "InterfaceModule", "ParticleModule", "AudioModule", "VibraModule",
            "PassiveIncomeModule", "PoolModule", "ManagersModule", "BoostersModule"}));
    EXPECT_TRUE(Logged("Loaded location 0 | Prestige 0"));
    EXPECT_EQ(Game::Session(), 1);
    EXPECT_EQ(app->Touch().RecordThreshold(), 1.0f);
}

// The checks fall after 57, 63 and 3603 frames, that is at 0.95 s, 1.05 s and 60.05 s, so none
// sits right on a whole second.
TEST_F(GameManagerTest, CountsPlayTimeFromOneSecondAfterCreation) {
    Seconds(0.95);
    EXPECT_EQ(Game::TimeElapsed(), 0);
    Seconds(0.1);
    EXPECT_EQ(Game::TimeElapsed(), 1);
    Seconds(59.0);
    EXPECT_EQ(Game::TimeElapsed(), 60);
    EXPECT_EQ(Game::InactivityTime(), 60);
    app->PushPointer({0, {10, 10}, Engine::PointerPhase::Down});
    Seconds(0.5);
    EXPECT_EQ(Game::InactivityTime(), 0);
}

TEST_F(GameManagerTest, PauseAndQuitWriteTheSaveAndTheNextStartCountsOn) {
    Seconds(3.0);
    EXPECT_FALSE(Engine::KeyValueFile::FileExists(folder.Path(), "quillofarm"));
    app->Pause(true);
    EXPECT_TRUE(Logged("IsPlayingAd: False"));
    {
        Engine::KeyValueFile onDisk(folder.Path(), "quillofarm");
        EXPECT_EQ(onDisk.Load<std::int64_t>("session"), 1);
        EXPECT_EQ(onDisk.Load<int>("time_elapsed"), 3);
    }
    app->Pause(false);
    Seconds(2.0);
    app->Quit();
    Launch();
    EXPECT_EQ(Game::Session(), 2);
    EXPECT_EQ(Game::TimeElapsed(), 5);
}

TEST_F(GameManagerTest, ASavedLocationIsLoadedAtStart) {
    SaveModule::SaveGlobalValue<int>("current_location", 0);
    SaveModule::SaveNLocationValue<int>(0, "prestige", 2);
    SaveModule::SyncMemoryFile();
    logLines.clear();
    // The values were synced first because Launch reopens the save folder.
    Launch();
    EXPECT_TRUE(Logged("Loaded location 0 | Prestige 2"));
}

}  // namespace
}  // namespace Core
