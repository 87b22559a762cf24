/*
 * Follows paid purchases from the fake store through the manager and the ledger to the player's
 * balance, and checks that each is granted once and confirmed. A completed purchase is granted on
 * a later frame, saved, and then confirmed to the store. The store keeps what it has not heard
 * confirmed, so a run that died early can finish the job after the next launch. Baselines are
 * synced before a crash, because unsynced changes are lost with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/buttons/IapButton.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/services/purchases/PurchaseTestFixture.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;

// Whenever the app dies, a paid purchase ends up granted once and confirmed.
TEST_F(PurchaseTest, APurchaseIsGrantedExactlyOnceWhereverTheAppDies) {
    // Each function only brings a purchase to the named moment; the loop below does the crash and
    // the relaunch.
    struct Row {
        const char* moment;
        std::function<void()> buyAndDie;
    };
    const std::vector<Row> rows = {
        {"before the store answers",
         [&] {
             // The answer is delayed by a second and just two frames run, so the app dies with the
             // purchase still open.
             Store().QueueCompleted(1.0);
             Manager().Purchase("base_chest", Diamonds(300.0));
             Platform().Frames(2);
         }},
        {"after it answered, before the grant ran",
         [&] {
             // No frame runs after the purchase, so the answer is there but the grant has not been
             // carried out.
             Store().QueueCompleted();
             Manager().Purchase("base_chest", Diamonds(300.0));
         }},
        {"after the grant's sync, before the store heard the confirm",
         [&] {
             // The store loses the confirm although the grant is already saved. After the relaunch
             // the purchase must be recognised and confirmed without paying out again. Dropping is
             // switched off afterwards so that this second confirm gets through.
             Store().SetDropConfirms(true);
             Store().QueueCompleted();
             Manager().Purchase("base_chest", Diamonds(300.0));
             Platform().Frames(2);
             Store().SetDropConfirms(false);
         }},
        {"after the confirm",
         [&] {
             Store().QueueCompleted();
             Manager().Purchase("base_chest", Diamonds(300.0));
             Platform().Frames(2);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.moment);
        // The rows share one save, so each measures from where the last one ended. Without this
        // sync the crash could take the balance back below the baseline.
        SaveModule::SyncMemoryFile();
        const double diamonds = Diamonds();
        const int count = AnalyticsManager::PurchasesCount();
        row.buyAndDie();
        CrashAndRelaunch();
        // Exactly 300 more: no change would mean a lost purchase, and 600 a double grant.
        EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 300.0);
        EXPECT_EQ(AnalyticsManager::PurchasesCount(), count + 1);
        EXPECT_TRUE(Store().Unconfirmed().empty());
        EXPECT_FALSE(Manager().Ledger().Pending(Id("base_chest")).has_value());
        EXPECT_EQ(Manager().WaitingDeliveries(), 0u);
    }
}

TEST_F(PurchaseTest, ADuplicateDeliveryInOneRunIsGrantedOnceAndConfirmedEachTime) {
    const double diamonds = Diamonds();
    const int count = AnalyticsManager::PurchasesCount();
    int notices = 0;
    Engine::Subscription listening =
        Manager().OnSuccessfulPurchase().Subscribe([&](const std::string&) { ++notices; });
    // Both deliveries carry the same transaction and arrive before a frame runs. The chest pays
    // 20000 once, not 40000, with one notice and one count, yet the store gets a confirm for each
    // delivery, as it would otherwise keep the repeat open.
    Store().Deliver(Id("giant_chest"), "twice-1");
    Store().Deliver(Id("giant_chest"), "twice-1");
    Platform().Frames(1);
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 20000.0);
    EXPECT_EQ(AnalyticsManager::PurchasesCount(), count + 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Store().Confirmed(), (std::vector<std::string>{"twice-1", "twice-1"}));
    EXPECT_TRUE(Store().Unconfirmed().empty());
}

TEST_F(PurchaseTest, ADeliveryAtTheNextStartWaitsForTheGameAndWithoutARecordGrantsTheDefaultContent) {
    SaveModule::SyncMemoryFile();
    const double diamonds = Diamonds();
    const int count = AnalyticsManager::PurchasesCount();
    // Paid while the save was lost: the store holds it, the ledger knows nothing of it.
    Store().Deliver(Id("special_offer2"), "lost-1");
    Platform().CrashWithoutSync();
    session.Launch();
    GoOnline();
    // The delivery arrives before the game is ready, so it waits in the manager. It stays
    // unconfirmed and the balance does not move, which means that another crash at this point
    // would not lose it.
    ASSERT_TRUE(Platform().RunUntil([&] { return Manager().WaitingDeliveries() == 1; }, 5.0));
    EXPECT_FALSE(RemoteConfig::IsGameReady());
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
    EXPECT_EQ(Store().Unconfirmed().size(), 1u);

    ASSERT_TRUE(session.RunUntilReady());
    Platform().Frames(1);
    EXPECT_EQ(Manager().WaitingDeliveries(), 0u);
    // With no pending record the default content applies: 300 diamonds and two units of each of
    // two boosters.
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 300.0);
    EXPECT_EQ(AnalyticsManager::PurchasesCount(), count + 1);
    auto* boosters = Core::Game::Get<Core::Modules::BoostersModule>();
    EXPECT_EQ(boosters->UnitsOf(Gameplay::Boosters::Booster(2.0f, 10.0f)), 2);
    EXPECT_EQ(boosters->UnitsOf(Gameplay::Boosters::Booster(3.0f, 30.0f)), 2);
    EXPECT_TRUE(Store().Unconfirmed().empty());
    // The counter shows the grant at once: no seller was there to fly it in.
    EXPECT_DOUBLE_EQ(Currency().DisplayedDiamonds(), Diamonds());
}

TEST_F(PurchaseTest, ACompletionAfterTheSellingScreenClosedOrUnderAToastIsGrantedOnceAndShownAtOnce) {
    auto* module = Core::Game::Get<Core::Modules::InterfaceModule>();
    Engine::Node* options = module->optionsButton.Get();
    ASSERT_NE(options, nullptr);
    Interface::Buttons::IapButton* button = nullptr;
    // The button is looked up once and used in both rounds below, so its screen has to survive
    // being closed.
    for (const auto& screen : module->screens) {
        if (screen && screen->GetNode().Name() == "TestScreen") {
            const auto buttons = screen->GetNode().FindAllInChildren<Interface::Buttons::IapButton>(true);
            button = buttons.empty() ? nullptr : buttons.front();
        }
    }
    ASSERT_NE(button, nullptr);
    Engine::Node* buy = &button->GetNode();

    const std::vector<std::function<void()>> covers = {
        // The screen closes before the store answers.
        [&] { module->CloseAllScreens(); },
        // A toast covers the screen when the store answers.
        [&] { Toast().ShowMessage("covering", 5.0f); },
    };
    for (const auto& cover : covers) {
        Platform().Tap(*options);
        Platform().Advance(1.0);
        ASSERT_TRUE(module->IsAnyScreenOpened());
        EXPECT_EQ(button->Id(), "base_chest");
        EXPECT_EQ(button->price->text, "$1.99");
        const double diamonds = Diamonds();
        const double shown = Currency().DisplayedDiamonds();
        int presented = 0;
        // Set anew in each round, because the callback refers to that round's own counter.
        button->OnPurchase.Set([&] { ++presented; });
        // The answer comes after one second. The tap and one frame start the purchase, the cover
        // follows while it is open, and the 1.5 seconds after that take it past the answer.
        Store().QueueCompleted(1.0);
        Platform().Tap(*buy);
        Platform().Frames(1);
        cover();
        Platform().Advance(1.5);
        EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 300.0);
        EXPECT_DOUBLE_EQ(Currency().DisplayedDiamonds(), shown + 300.0);
        EXPECT_EQ(presented, 1);
        // This outlasts the five-second toast, so a grant repeated when the cover goes away would
        // show in the last check.
        Platform().Advance(5.0);
        module->CloseAllScreens();
        Platform().Advance(1.0);
        EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 300.0);
    }
}

}  // namespace
}  // namespace SDK
