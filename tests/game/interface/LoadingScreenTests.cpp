/*
 * Runs whole game sessions to check that the loading cover hides the farm and stops taps until the
 * ready gate passes, and that it turns into an update notice when the version is too old or
 * blocked. The update rule is also checked alone, on a bare node without a session.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameSession.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/LoadingScreen.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Interface::Screens {
namespace {

// Needs a running session. It returns a reference, and ASSERT_NE works in void functions alone,
// hence EXPECT_NE.
Core::Modules::InterfaceModule& Module() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    EXPECT_NE(module, nullptr);
    return *module;
}

TEST(LoadingScreenTests, CoversTheFarmUntilTheGatePassesAndIsGoneTheFrameAfter) {
    GameTests::GameSession session;
    session.Platform().Frames(1);
    LoadingScreen* screen = Module().loadingScreen.Get();
    ASSERT_NE(screen, nullptr);
    int loadingFrames = 0;
    while (!SDK::RemoteConfig::IsGameReady()) {
        ASSERT_TRUE(screen->IsShown()) << "the farm showed before the gate passed, frame " << loadingFrames;
        // Ends the test after 720 frames if the gate never passes.
        ASSERT_LT(++loadingFrames, 60 * 12);
        session.Platform().Frames(1);
    }
    // Offline, the gate waits for ten checks: the cover showed for about two seconds.
    EXPECT_GT(loadingFrames, 60);
    // No frame runs between the gate's passing and this check, so the cover must have gone in that
    // same frame.
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->Progress(), 1.0f);
    EXPECT_EQ(screen->CurrentVersion(), 1);
}

TEST(LoadingScreenTests, SwallowsTapsWhileItShows) {
    GameTests::GameSession session;
    session.Platform().Frames(2);
    Engine::Node* options = Module().optionsButton.Get();
    ASSERT_NE(options, nullptr);
    // The same button is tapped again once the game is ready. That it works then shows that this
    // tap was stopped by the cover.
    session.Platform().Tap(*options);
    session.Platform().Frames(2);
    EXPECT_FALSE(Module().IsAnyScreenOpened()) << "a tap went through the loading cover";

    ASSERT_TRUE(session.RunUntilReady());
    session.Platform().Frames(2);
    session.Platform().Tap(*options);
    session.Platform().Frames(2);
    EXPECT_TRUE(Module().IsAnyScreenOpened());
}

// An update is needed if the version is below the minimum or stands in the list, split at
// semicolons. So 57 fails a minimum of 60, and "12;57" blocks it although 50 would do. The version
// "beta" counts as below 1 but not below 0, and empty or non-numeric entries match nothing.
TEST(LoadingScreenTests, UpdateRuleFollowsTheMinimumVersionAndTheBlackList) {
    const struct {
        const char* version;
        int minimum;
        const char* blackList;
        bool update;
    } cases[] = {
        {"57", 60, ";", true},      {"57", 50, ";", false},     {"57", 50, "12;57", true},
        {"57", 50, "12;58", false}, {"beta", 1, ";", true},     {"beta", 0, ";", false},
        {"57", 0, "57;", true},     {"57", 0, "x;;12;", false}, {"57", 0, "", false},
    };
    for (const auto& c : cases) {
        GameTests::GameTestFolder folder;
        Headless::HeadlessPlatform platform;
        Engine::Node& node = platform.App().GetScene().CreateNode("LoadingScreen");
        auto& screen = node.AddComponent<LoadingScreen>();
        screen.versionCode = c.version;
        platform.Frames(1);
        // Set after the first frame, so the rule has to read the current values when it is asked.
        // Both are static and therefore set in every case.
        SDK::RemoteConfig::ForceUpdateMinVersion.SetValue(c.minimum);
        SDK::RemoteConfig::ForceUpdateBlackList.SetValue(c.blackList);
        EXPECT_EQ(screen.IsUpdateNeeded(), c.update)
            << c.version << " min " << c.minimum << " list " << c.blackList;
    }
}

TEST(LoadingScreenTests, AnUpdateNoticeStaysAndItsButtonOpensTheStorePage) {
    GameTests::GameSession session;
    // The session's version is 1, so 99 demands an update. The value is set before the gate
    // passes, when the cover would otherwise go away.
    SDK::RemoteConfig::ForceUpdateMinVersion.SetValue(99);
    ASSERT_TRUE(session.RunUntilReady());
    session.Platform().Frames(2);
    LoadingScreen* screen = Module().loadingScreen.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShown());
    // Asserted because the next lines reach through this reference.
    ASSERT_TRUE(screen->updateSection);
    EXPECT_TRUE(screen->updateSection->ActiveInTree());
    EXPECT_FALSE(screen->loadingSection->ActiveInTree());
    EXPECT_FALSE(screen->updateText->text.empty());
    session.Platform().Tap(screen->updateButton->GetNode());
    session.Platform().Frames(2);
    ASSERT_FALSE(session.Platform().OpenedUrls().empty());
    // The last opened address is compared, so the tap must have led to the store page.
    EXPECT_EQ(session.Platform().OpenedUrls().back(), LoadingScreen::kStorePage);
}

}  // namespace
}  // namespace Interface::Screens
