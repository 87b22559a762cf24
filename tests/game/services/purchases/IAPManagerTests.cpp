/*
 * Runs real purchases through IAPManager against a scripted store and checks what each outcome
 * changes: wallet, toast, analytics events, pending ledger and price texts. A test queues the
 * store's answer first, then calls Purchase, then runs a frame so that the answer can arrive. The
 * moment between the call and that frame is a state of its own, in which the running flag is up
 * and the ledger holds the product. The two tables run all their rows in a single session, so a
 * row has to leave the manager as it found it.
 */
#include "game/services/purchases/IAPManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Node.h"
#include "game/interface/buttons/IapButton.h"
#include "game/services/purchases/PurchaseTestFixture.h"
#include "game/services/shell/Localization.h"

namespace SDK {
namespace {

using Core::Modules::SaveModule;

// Each row but the last breaks one condition for a purchase and states how the refusal shows. The
// last row changes nothing and is the control: the same base_chest that was refused before now
// reaches the store, so the earlier refusals came from the arranged condition and not from the
// product.
TEST_F(PurchaseTest, TheGuardChainDecidesToastEventsAndWhetherTheStoreIsAsked) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::string product;
        // Null means that no toast may be showing after the call, so a silent refusal is checked
        // as strictly as a loud one.
        const char* toast;
        bool notAllowedEvent;
        bool checkout;
        // Stands for two effects that must go together: one more request at the store and a
        // pending ledger record for the product.
        bool asked;
        std::function<void()> restore;
    };
    const std::vector<Row> rows = {
        {"not initialised",
         [&] {
             // The answer has to be held before the launch that asks for it. The game still gets
             // ready without it, which gives a running game whose purchase manager is not
             // initialised.
             Store().SetInitAnswer(Platform::ScriptedStoreService::InitAnswer::Held);
             session.Launch();
             GoOnline();
             ASSERT_TRUE(session.RunUntilReady());
             session.Analytics().record.Clear();
         },
         "base_chest", "billing_not_connected", false, false, false,
         [&] {
             // Releases the held answer, because the rows after this one need an initialised
             // store; the frame lets it be delivered.
             Store().AnswerInitialization(true);
             Platform().Frames(1);
         }},
        {"a product the store does not list", [] {}, "big_chest", "something_wrong", false, false, false,
         [] {}},
        {"a purchase running", [&] { Manager().itsPaymentTime = true; }, "base_chest", nullptr, false, false,
         false, [&] { Manager().itsPaymentTime = false; }},
        {"offline",
         [&] {
             // The switch is followed by a forced check and a frame, so that the connection
             // checker has seen the loss before Purchase asks about it.
             session.Reachability().SetOnline(false);
             InternetConnectionChecker::ForceSingleCheck();
             Platform().Frames(1);
         },
         "base_chest", "no_internet", false, false, false, [&] { GoOnline(), Platform().Frames(1); }},
        {"not the allowed store", [&] { Manager().m_IsAndroidStoreSelected = false; }, "base_chest",
         "something_wrong", true, false, false, [&] { Manager().m_IsAndroidStoreSelected = true; }},
        {"allowed", [] {}, "base_chest", nullptr, false, true, true, [] {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        // Cleared after arrange, so events caused by a launch or a lost connection are not counted
        // as the purchase's.
        session.Analytics().record.Clear();
        // The store's request list grows over the whole test, so the row compares against its
        // length before the call rather than against 0 or 1.
        const std::size_t asked = Store().Requested().size();
        // With an answer that never comes, an accepted purchase stays where it has been requested
        // and recorded, and no result can alter the state checked below.
        Store().QueueNever();
        Manager().Purchase(row.product, Diamonds(300.0));
        if (row.toast != nullptr) {
            EXPECT_TRUE(Toast().InfoWindowIsShowing());
            EXPECT_EQ(Toast().messageTmp->text, Localization::GetTranslation(row.toast));
        } else {
            EXPECT_FALSE(Toast().InfoWindowIsShowing());
        }
        EXPECT_EQ(Events("backend:iap_not_allowed"), row.notAllowedEvent ? 1 : 0);
        if (row.notAllowedEvent) {
            const auto* event = session.Analytics().record.LastEvent("backend", "iap_not_allowed");
            ASSERT_NE(event, nullptr);
            ASSERT_NE(event->Find("iap_id"), nullptr);
            ASSERT_NE(event->Find("reason"), nullptr);
            EXPECT_EQ(std::get<std::string>(event->Find("iap_id")->value), "base_chest");
            EXPECT_EQ(std::get<std::string>(event->Find("reason")->value), "not_gp_platform");
        }
        EXPECT_EQ(Events("social:fb_mobile_initiated_checkout"), row.checkout ? 1 : 0);
        EXPECT_EQ(Store().Requested().size(), asked + (row.asked ? 1 : 0));
        EXPECT_EQ(Manager().Ledger().Pending(Id(row.product)).has_value(), row.asked);
        if (row.asked) {
            EXPECT_EQ(Store().Requested().back(), Id(row.product));
        }
        row.restore();
        // The allowed row is never answered, so its running flag and pending record would outlive
        // it. A flag left up would refuse the next purchase, as the row with a running purchase
        // shows, and a toast left open would fail a row that expects none.
        Manager().itsPaymentTime = false;
        Manager().Ledger().DropPending(Id(row.product));
        Toast().Hide();
        Platform().Advance(1.0);
    }
}

TEST_F(PurchaseTest, ASuccessCountsItSavesTheExactPriceRefreshesLaterAndTellsOnceWithTheFullId) {
    Platform().Advance(12.0);  // past the start-up refresh
    auto& large =
        Platform().App().GetScene().CreateNode("LargeChest").AddComponent<Interface::Buttons::IapButton>();
    // The button must hear of its own product alone. The id extra_large_chest ends in large_chest,
    // so a match on part of the id would raise the count in the second row, where 0 is expected.
    large.SetId("large_chest", Diamonds(3900.0));
    int largeNotices = 0;
    large.OnPurchase.Add([&] { ++largeNotices; });
    std::vector<std::string> notices;
    Engine::Subscription listening =
        Manager().OnSuccessfulPurchase().Subscribe([&](const std::string& id) { notices.push_back(id); });

    struct Row {
        const char* product;
        double price;
        double diamonds;
        int largeNotices;
    };
    const std::vector<Row> rows = {
        {"welcome_offer_02", 4.99, 900.0, 0},
        {"extra_large_chest", 49.99, 9800.0, 0},
        {"large_chest", 19.99, 3900.0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.product);
        notices.clear();
        largeNotices = 0;
        const int count = AnalyticsManager::PurchasesCount();
        const double diamonds = Diamonds();
        const double shown = Currency().DisplayedDiamonds();
        const int fetches = session.Remote().FetchCount();
        // This answers the delayed remote refresh that follows the purchase, not the purchase
        // itself; the store's answer is queued separately below.
        session.Remote().QueueSuccess(nlohmann::ordered_json::object());
        Store().QueueCompleted();
        Manager().Purchase(row.product, Diamonds(row.diamonds));
        // Purchase has returned but the completion waits for the next frame, so this is where the
        // running state can be seen.
        EXPECT_TRUE(Manager().itsPaymentTime);
        // The social service logs nothing on its own while the store's own screens run.
        EXPECT_FALSE(session.Analytics().social.AutoLogEnabled());
        Platform().Frames(1);

        EXPECT_FALSE(Manager().itsPaymentTime);
        EXPECT_TRUE(session.Analytics().social.AutoLogEnabled());
        EXPECT_EQ(AnalyticsManager::PurchasesCount(), count + 1);
        // Compared exactly and not within a tolerance: 4.99 has to come through as the same
        // double, with no rounding or conversion on the way.
        EXPECT_EQ(IAPManager::LastTransactionPrice(), row.price);
        EXPECT_EQ(IAPManager::LastTransactionDate(), Engine::DateTime::Now());
        EXPECT_DOUBLE_EQ(Diamonds(), diamonds + row.diamonds);
        // No seller flew it in: the counter shows it at once.
        EXPECT_DOUBLE_EQ(Currency().DisplayedDiamonds(), shown + row.diamonds);
        // One notice per purchase, carrying the prefixed id although Purchase was given the short
        // name.
        EXPECT_EQ(notices, std::vector<std::string>{Id(row.product)});
        EXPECT_EQ(largeNotices, row.largeNotices);
        EXPECT_EQ(Events("backend:iap_purchase"), 1);
        EXPECT_EQ(Events("social:purchase"), 1);
        // A finished purchase is settled on both sides: the store has nothing left to confirm and
        // the ledger nothing pending.
        EXPECT_TRUE(Store().Unconfirmed().empty());
        EXPECT_FALSE(Manager().Ledger().Pending(Id(row.product)).has_value());

        // The two steps bracket the delay: 0.3 seconds before it there is no new fetch, and 0.5
        // later, about 0.2 past it, there is exactly one.
        Platform().Advance(IAPManager::kRemoteRefreshAfterPurchase - 0.3);
        EXPECT_EQ(session.Remote().FetchCount(), fetches);
        Platform().Advance(0.5);
        EXPECT_EQ(session.Remote().FetchCount(), fetches + 1);
        session.Analytics().record.Clear();
    }
}

TEST_F(PurchaseTest, ASellerThatFliesThePurchaseInLeavesTheCounterToItsFlight) {
    // The claim is made from inside the success notice. The balance still grows by 300 at once,
    // but the displayed number stays where it was for the subscriber to raise.
    Engine::Subscription presenter = Manager().OnSuccessfulPurchase().Subscribe(
        [&](const std::string&) { Manager().ClaimPresentation(); });
    const double shown = Currency().DisplayedDiamonds();
    const double diamonds = Diamonds();
    Store().QueueCompleted();
    Manager().Purchase("base_chest", Diamonds(300.0));
    Platform().Frames(1);
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds + 300.0);
    EXPECT_DOUBLE_EQ(Currency().DisplayedDiamonds(), shown);
}

TEST_F(PurchaseTest, PriceTextsFollowTheYenRuleAndReadBuyBeforeInitialisationOrForAnUnlistedProduct) {
    // A yen price ends up with exactly one yen sign. The fixture lists one product as a bare 120,
    // which gains the sign, and the other as ¥2,400, which already has it and stays unchanged.
    EXPECT_EQ(Manager().GetLocalizePriceForPack("base_chest"), "$1.99");
    EXPECT_EQ(Manager().GetLocalizePriceForPack("tiny_bonus_offer"), "¥120");
    EXPECT_EQ(Manager().GetLocalizePriceForPack("huge_chest"), "¥2,400");
    EXPECT_EQ(Manager().GetLocalizePriceForPack("big_chest"), "BUY");

    Store().SetInitAnswer(Platform::ScriptedStoreService::InitAnswer::Held);
    session.Launch();
    EXPECT_FALSE(Manager().IsInited());
    EXPECT_EQ(Manager().GetLocalizePriceForPack("base_chest"), "BUY");
    Store().AnswerInitialization(true);
    Platform().Frames(1);
    EXPECT_TRUE(Manager().IsInited());
    EXPECT_EQ(Manager().GetLocalizePriceForPack("base_chest"), "$1.99");
}

TEST_F(PurchaseTest, AFailureClearsTheRunningFlagGrantsNothingAndDropsThePendingRecord) {
    const double diamonds = Diamonds();
    const int count = AnalyticsManager::PurchasesCount();
    Store().QueueFailed("PaymentDeclined", "The card was declined");
    Manager().Purchase("medium_chest", Diamonds(900.0));
    // The record is written when the store is asked, before any answer. The failure then has to
    // remove it, which the last check of this part confirms.
    EXPECT_TRUE(Manager().Ledger().Pending(Id("medium_chest")).has_value());
    Platform().Frames(1);
    EXPECT_FALSE(Manager().itsPaymentTime);
    EXPECT_TRUE(session.Analytics().social.AutoLogEnabled());
    EXPECT_EQ(Events("social:purchase_cancelled"), 1);
    EXPECT_TRUE(Toast().InfoWindowIsShowing());
    EXPECT_EQ(Toast().messageTmp->text, Localization::GetTranslation("something_wrong"));
    EXPECT_TRUE(Platform().HasLogLine("Store specific error code: PaymentDeclined"));
    EXPECT_TRUE(Platform().HasLogLine("Purchase failure description message: The card was declined"));
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
    EXPECT_EQ(AnalyticsManager::PurchasesCount(), count);
    EXPECT_FALSE(Manager().Ledger().Pending(Id("medium_chest")).has_value());

    // A cancel without a message writes no description line.
    Toast().Hide();
    Platform().ClearLogLines();
    // Nothing is queued this time, and the scripted store answers that as a cancel by the user.
    // The log was cleared first because the declined card had already written a description line.
    Manager().Purchase("medium_chest", Diamonds(900.0));
    Platform().Frames(1);
    EXPECT_TRUE(Platform().HasLogLine("Store specific error code: UserCancelled"));
    EXPECT_FALSE(Platform().HasLogLine("Purchase failure description message"));
}

TEST_F(PurchaseTest, RestoringAsksTheStoreAndGrantsNothing) {
    const double diamonds = Diamonds();
    Manager().RestorePurchases();
    // The flag is up from the call until the store's answer arrives with the next frame.
    EXPECT_TRUE(Manager().itsRestoreTime);
    Platform().Frames(1);
    EXPECT_FALSE(Manager().itsRestoreTime);
    EXPECT_EQ(Store().RestoreCount(), 1);
    EXPECT_EQ(Toast().messageTmp->text, Localization::GetTranslation("purchases_restored"));
    EXPECT_DOUBLE_EQ(Diamonds(), diamonds);
}

}  // namespace
}  // namespace SDK
