/*
 * Exercises the specialised buttons: who gets called on a tap, in what order, and what stops it.
 * Most cases build a button in the fixture's scene, subscribe counting or recording handlers, tap
 * through the platform and compare what was recorded. The ad and store buttons talk to fakes
 * placed in the module's services, which record requests and let a test deliver the answer later
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/TextRenderer.h"
#include "game/interface/InterfaceFixture.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ClaimButton.h"
#include "game/interface/buttons/IapButton.h"
#include "game/interface/buttons/InterfaceButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/screens/ErrorScreen.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace InterfaceTests {
namespace {

using namespace Interface::Buttons;

class ButtonKindsTest : public InterfaceFixture {
protected:
    // Sets reachability, forces a check and gives it two frames to complete before asserting the
    // answer. A failed assertion here leaves this helper but not the calling test, which carries
    // on.
    void GoOnline() {
        game.Reachability().SetOnline(true);
        SDK::InternetConnectionChecker::ForceSingleCheck();
        Platform().Frames(2);
        ASSERT_TRUE(SDK::InternetConnectionChecker::CheckInternetConnection(false));
    }
};

// The tutorial hook runs before the owners, and owners run in the order they were added. A
// disabled button silences the tutorial hook as well as the owners.
TEST_F(ButtonKindsTest, AnActionButtonTellsItsOwnersUnlessDisabled) {
    auto& button = MakeButton<ActionButton>("Action");
    std::vector<std::string> calls;
    button.OnTutorialTap.Add([&calls] { calls.push_back("tutorial"); });
    button.onTap.Add([&calls] { calls.push_back("first"); });
    button.onTap.Add([&calls] { calls.push_back("second"); });
    Platform().Tap(button.GetNode());
    EXPECT_EQ(calls, (std::vector<std::string>{"tutorial", "first", "second"}));

    calls.clear();
    // Set discards both handlers added before it, but the tutorial hook is a separate event and
    // stays.
    button.onTap.Set([&calls] { calls.push_back("only"); });
    button.OnTap();
    EXPECT_EQ(calls, (std::vector<std::string>{"tutorial", "only"}));

    calls.clear();
    button.SetDisabled(true);
    Platform().Tap(button.GetNode());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonKindsTest, AClaimButtonShowsItsReward) {
    auto& button = MakeButton<ClaimButton>("Claim");
    button.SetRewardText(2500.0);  // no text: nothing to write
    button.rewardAmount = &Scene().CreateNode("Amount").AddComponent<Engine::TextRenderer>();
    button.SetRewardText(2500.0);
    // The amount is shortened, 2500 to 2.5K, and follows a sprite tag and a plus sign.
    EXPECT_EQ(button.rewardAmount->text, "<sprite=0> +2.5K");
}

// The event order matters: A must report hidden before B reports shown.
TEST_F(ButtonKindsTest, AScreenControlButtonHidesItsScreensThenShowsTheOthers) {
    auto& a = MakeScreen("A");
    auto& b = MakeScreen("B");
    auto& button = MakeButton<ScreenControlButton>("Control");
    // Drawn over the backdrop that lies behind the open screen.
    button.GetNode().AddComponent<Engine::SpriteRenderer>("button").SetSortingLayerName("TopUI");
    button.screensToHide.emplace_back(&a);
    button.screensToShow.emplace_back(&b);
    a.Show();
    Advance(0.3);
    // Throws away the events from opening A, so the next list holds just what the tap caused.
    TakeEvents();

    Platform().Tap(button.GetNode());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A:false", "B:true"}));
    EXPECT_EQ(module->ActiveScreens(), (std::vector<Interface::InterfaceScreen*>{&b}));
    // Its own click, then the base reaction's.
    EXPECT_EQ(Clicks(), 2);
    // The flag silences the base reaction's click but not the button's own, so the count goes from
    // 2 to 3 rather than 4.
    button.disableSound = true;
    button.OnTap();
    EXPECT_EQ(Clicks(), 3);
}

// This kind does not wait for a release, so neither the length of the hold nor the release point,
// here the screen's corner, can cancel or repeat the click.
TEST_F(ButtonKindsTest, AnInterfaceButtonClicksOnThePressItself) {
    auto& button = MakeButton<InterfaceButton>("Press");
    int clicks = 0;
    button.onButtonClicked.Add([&clicks] { ++clicks; });
    Platform().PointerDown(0, Platform().ScreenPointOf(button.GetNode()));
    Platform().Frames(1);
    EXPECT_EQ(clicks, 1);
    Platform().Advance(2.0);  // held far past any tap
    Platform().PointerUp(0, {0.0f, 0.0f});
    Platform().Frames(1);
    EXPECT_EQ(clicks, 1);
}

// The first tap is made offline: the tutorial hook still runs, but no video is requested and no
// finish is reported.
TEST_F(ButtonKindsTest, ARewardedButtonShowsItsVideoOnlyOnline) {
    module->services.ads = &ads;
    auto& button = MakeButton<RewardedButton>("Rewarded");
    std::vector<bool> finishes;
    button.OnAdFinish.Add([&finishes](bool success) { finishes.push_back(success); });
    int tutorialTaps = 0;
    button.OnTutorialTap.Add([&tutorialTaps] { ++tutorialTaps; });

    Platform().Tap(button.GetNode());
    EXPECT_EQ(tutorialTaps, 1);
    EXPECT_TRUE(ads.placements.empty());
    EXPECT_TRUE(finishes.empty());
    // The no-internet toast covers the view until its time is up.
    auto* toast = module->Get<Interface::Screens::ErrorScreen>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->InfoWindowIsShowing());
    Platform().Advance(2.0);
    EXPECT_FALSE(toast->IsVisible());

    GoOnline();
    Platform().Tap(button.GetNode());
    // The first online tap uses the placement the button starts with, "reward"; the change applies
    // from the next tap.
    button.SetPlacement("gift");
    Platform().Tap(button.GetNode());
    EXPECT_EQ(ads.placements, (std::vector<std::string>{"reward", "gift"}));
    // One result is delivered, so there is one finish although two videos were requested. A failed
    // video is still reported, as false, leaving the owner to withhold the reward.
    ads.pending(false);
    EXPECT_EQ(finishes, (std::vector<bool>{false}));

    // While a video is being watched, taps do nothing at all.
    ads.watching = true;
    Platform().Tap(button.GetNode());
    EXPECT_EQ(ads.placements.size(), 2u);
    // One offline tap and two online ones make three; the tap during the video did not even reach
    // the tutorial hook.
    EXPECT_EQ(tutorialTaps, 3);
}

// Purchase notices go to the buttons by product id, not to the one that was tapped, so two buttons
// offering the same product both respond.
TEST_F(ButtonKindsTest, AnIapButtonPricesAndBuysItsProductAndAnswersToItsIds) {
    module->services.store = &store;
    auto& button = MakeButton<IapButton>("Pack");
    auto& twin = MakeButton<IapButton>("Twin", {4.0f, 0.0f, 0.0f});
    auto& other = MakeButton<IapButton>("Other", {-4.0f, 0.0f, 0.0f});
    button.price = &Scene().CreateNode("Price").AddComponent<Engine::TextRenderer>();
    const auto pack = SDK::PurchaseGrant::Of({SDK::GrantItem::Diamonds(300.0)});
    button.SetId("diamonds_pack_1", pack);
    twin.SetId("diamonds_pack_1", pack);
    other.SetId("diamonds_pack_10", {});
    EXPECT_EQ(button.price->text, "$15.99");

    Platform().Tap(button.GetNode());
    EXPECT_EQ(store.purchases, (std::vector<std::string>{"diamonds_pack_1"}));
    // The seller's goods travel with the purchase.
    EXPECT_EQ(store.grants, (std::vector<SDK::PurchaseGrant>{pack}));

    int bought = 0;
    int twinBought = 0;
    int otherBought = 0;
    button.OnPurchase.Add([&bought] { ++bought; });
    twin.OnPurchase.Add([&twinBought] { ++twinBought; });
    other.OnPurchase.Add([&otherBought] { ++otherBought; });
    // An id counts with or without the store's prefix, so these two notices bring both matching
    // buttons to 2. The comparison takes the whole id: "diamonds_pack_10" begins with the same
    // text as "diamonds_pack_1" and must still stay at 0.
    store.notice.Raise(std::string(FakeStore::kPrefix) + "diamonds_pack_1");
    store.notice.Raise("diamonds_pack_1");
    store.notice.Raise("starter_bundle");
    store.notice.Raise("");
    store.notice.Raise("   ");
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(twinBought, 2);
    EXPECT_EQ(otherBought, 0);

    // Made before the scene hands the store over, it listens from its start.
    module->services.store = nullptr;
    auto& late = MakeButton<IapButton>("Late");
    module->services.store = &store;
    late.SetId("starter_bundle", {});
    int lateBought = 0;
    late.OnPurchase.Add([&lateBought] { ++lateBought; });
    Platform().Frames(1);
    store.notice.Raise("starter_bundle");
    EXPECT_EQ(lateBought, 1);

    // A button that was never given an id must not take a notice consisting of the prefix alone
    // for its own purchase.
    auto& blank = MakeButton<IapButton>("Blank");
    int blankBought = 0;
    blank.OnPurchase.Add([&blankBought] { ++blankBought; });
    store.notice.Raise(FakeStore::kPrefix);
    EXPECT_EQ(blankBought, 0);
}

}  // namespace
}  // namespace InterfaceTests
