#include "game/interface/hud/PortersBoosterActivator.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/time/DateTime.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/PortersBoosterScreen.h"

namespace InterfaceTests {
namespace {

using Interface::PortersBoosterActivator;

// The offer loop of the running game on its virtual clock.
struct PortersBoosterOfferTest : ::testing::Test {
    GameTests::GameSession game;
    PortersBoosterActivator* offer = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        offer =
            game.App().GetScene().Find("PortersBoosterActivator")->GetComponent<PortersBoosterActivator>();
        ASSERT_NE(offer, nullptr);
    }

    static void HirePorter() {
        Core::Game::References()->workers.front()->GetComponent<Gameplay::Farm::Worker>()->Purchase();
    }
    // Whether the offer shows at some moment of the next seconds.
    bool OfferedWithin(double seconds) {
        return game.Platform().RunUntil([this] { return offer->IsOffering(); }, seconds);
    }
    Engine::Node& Button() { return offer->enableButton->GetNode(); }
};

TEST_F(PortersBoosterOfferTest, NothingIsOfferedBeforeAPorterIsHiredAndTheFirstOfferWaitsAnInterval) {
    EXPECT_FALSE(OfferedWithin(300.0));
    HirePorter();
    // The loop looks again within 10 s, then waits the 120-s interval.
    EXPECT_FALSE(OfferedWithin(119.0));
    EXPECT_TRUE(OfferedWithin(12.0));
    // It slides in, its bar runs out over 30 s, and it slides away.
    game.Platform().Advance(0.6);
    EXPECT_FLOAT_EQ(Button().LocalPosition().x, 0.0f);
    game.Platform().Advance(30.5);
    EXPECT_FLOAT_EQ(Button().LocalPosition().x, PortersBoosterActivator::kHiddenX);
    EXPECT_NEAR(offer->progressBar->LocalPosition().x, PortersBoosterActivator::kBarEndX, 1e-4f);
}

TEST_F(PortersBoosterOfferTest, TheOfferWaitsForAFreeFarmAndSkipsARunningBooster) {
    HirePorter();
    auto& interface = *Core::Game::Get<Core::Modules::InterfaceModule>();
    interface.screens.front()->Show();
    EXPECT_FALSE(OfferedWithin(200.0)) << "not over an open screen";
    interface.CloseAllScreens();
    EXPECT_TRUE(OfferedWithin(1.0));
    game.Platform().Advance(32.0);

    Core::Game::SetCityActive(true);
    EXPECT_FALSE(OfferedWithin(200.0)) << "not in the city";
    Core::Game::SetCityActive(false);
    EXPECT_TRUE(OfferedWithin(1.0));
    game.Platform().Advance(32.0);

    auto& boosters = *Core::Game::Get<Core::Modules::BoostersModule>();
    // Shorter than the booster's longest run, which a later time would be cut to.
    boosters.SetPortersBoosterTime(Engine::DateTime::Now() + Engine::TimeSpan::FromSeconds(200.0));
    EXPECT_FALSE(OfferedWithin(195.0)) << "not while the booster runs";
    boosters.SetPortersBoosterTime(Engine::DateTime::Now());
    EXPECT_TRUE(OfferedWithin(260.0));
}

TEST_F(PortersBoosterOfferTest, ATapWhileTheOfferSlidesInKeepsItOut) {
    offer->ShowButton();
    game.Platform().Advance(0.25);
    ASSERT_LT(Button().LocalPosition().x, PortersBoosterActivator::kHiddenX);
    game.Platform().Tap(Button());
    // The tap opens the porters booster screen.
    EXPECT_TRUE(Core::Game::Get<Core::Modules::InterfaceModule>()
                    ->Get<Interface::PortersBoosterScreen>()
                    ->IsVisible());
    EXPECT_FALSE(game.Platform().HasLogLine("no porters booster screen"));
    for (int step = 0; step < 8; ++step) {
        game.Platform().Advance(0.25);
        EXPECT_FLOAT_EQ(Button().LocalPosition().x, PortersBoosterActivator::kHiddenX) << step;
    }
    game.Platform().Advance(31.0);
    EXPECT_FLOAT_EQ(Button().LocalPosition().x, PortersBoosterActivator::kHiddenX);
}

}  // namespace
}  // namespace InterfaceTests
