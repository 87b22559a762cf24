/*
 * Drives the field upgrade screen through real taps and checks the offer it shows, what a press
 * charges, and the event it sends when closed. The tests set level, amount and wallet on the live
 * game, open the screen, then change that state while it is open. What is shown may lag behind the
 * game until the next load, which a coin change brings about, while a press is charged at the
 * price of that moment. Several tests rest on this difference between shown and live values.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/text/InvariantNumber.h"
#include "game/ManagerRecords.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/UpgradeMethod.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/framework/Backdrop.h"
#include "game/interface/framework/GameColors.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/hud/DiamondsDisplay.h"
#include "game/screens/ScreensGame.h"

namespace ScreensTests {
namespace {

using Core::Economy::UpgradeMethod;

// The screen reference is bound while the fixture is constructed, before SetUp runs. This works
// because the base class, with its game session, is constructed first.
struct UpgradeScreenTest : ScreensGame {
    Interface::Screens::FieldUpgradeScreen& screen = FieldScreen();

    Interface::Buttons::PurchaseButton& Buy() { return *screen.upgradeButton.Get(); }
    bool ShortLook() { return Buy().insufficientFundsBackground.Get()->ActiveFlag(); }
    Engine::Node& MultiplierGroup() { return *screen.upgradeMultiplier.Get()->GetNode().Parent(); }
    Engine::Node& RewardGroup() { return *screen.nextRewardMessage.Get()->GetNode().Parent(); }
    Engine::Node& Switch() { return screen.upgradeMethodSwitch.Get()->GetNode(); }
    void PressBuy() { game.Platform().Tap(Buy().GetNode()); }

    // The manager has to be assigned before its booster can be activated. Tests end the discount
    // by removing the manager under the same id, "saver". The open screen is not told here, so its
    // price can stay old until the next load.
    static void DiscountField0() {
        auto& managers = Field(0).ManagersCollection();
        managers.AssignManager(GameTests::ManagerRecord(
            "saver", "fields_managers", Gameplay::Managers::ManagerBoosterType::UpgradesDiscount));
        managers.ActivateBooster();
    }
};

// One open screen is taken through three states without being reopened, so the later checks also
// prove that it follows changes.
TEST_F(UpgradeScreenTest, TheOfferShownFollowsTheSavedAmountTheWalletAndTheCap) {
    auto& math = Math(0);
    // Ten with three levels left before the cap.
    math.SetLevel(math.MaxLevel() - 3);
    math.SetUpgradeMethod(UpgradeMethod::Ten);
    // With this much money the wallet sets no limit, so the cap alone cuts the ten down to the
    // three levels left.
    Coins().SetCurrent(1e300);
    OpenField(0);
    EXPECT_EQ(Text(screen.upgradeMultiplier), "x3");
    EXPECT_DOUBLE_EQ(Buy().PurchasePrice(), math.GetSpecificUpgradePrice(3).price);
    EXPECT_FALSE(ShortLook());

    // Max with not even one level affordable: one level, its price, the short look.
    math.SetLevel(5);
    math.SetUpgradeMethod(UpgradeMethod::Max);
    // The wallet is set last: its change makes the open screen load again, and by then the new
    // level and amount are in place.
    Coins().SetCurrent(0.0);
    EXPECT_EQ(Text(screen.upgradeMultiplier), "x1");
    EXPECT_DOUBLE_EQ(Buy().PurchasePrice(), math.GetUpgradePrice(5));
    EXPECT_TRUE(ShortLook());
    PressBuy();
    // A refused press counts as an attempt but not as a purchase. The two flags stay apart because
    // the exit event reports attempts and is left out after a purchase.
    EXPECT_TRUE(screen.UpgradeAttempt());
    EXPECT_FALSE(screen.PurchasedUpgrade());
    EXPECT_EQ(math.Level(), 5);
    EXPECT_EQ(Coins().Current(), 0.0);

    // At the cap: no multiplier, a disabled button, and the reward group by the milestones alone.
    math.SetLevel(math.MaxLevel());
    // Raised by hand so that the open screen hears of the new level, as no coin change follows
    // here to make it load.
    math.OnLevelChange.Raise();
    EXPECT_FALSE(MultiplierGroup().ActiveFlag());
    EXPECT_TRUE(Buy().IsDisabled());
    // Compared with the milestone data rather than a fixed value, since the cap alone does not
    // decide whether a reward is left.
    EXPECT_EQ(RewardGroup().ActiveFlag(), math.RewardsHandler().HasAnyRewardsLeft());
}

TEST_F(UpgradeScreenTest, ThePriceIsTintedWhileADiscountRuns) {
    OpenField(0);
    EXPECT_EQ(screen.upgradePrice.Get()->color, Engine::Color::White());
    DiscountField0();
    ASSERT_TRUE(Math(0).IsDiscountActive());
    // One coin is enough to make the open screen load again and pick up the discount. The ASSERT
    // before it tells a booster that did not start from a wrong colour.
    Coins().Add(1.0, true);
    EXPECT_EQ(screen.upgradePrice.Get()->color, Interface::GameColors::ActiveBooster);
}

TEST_F(UpgradeScreenTest, TheSwitchShowsOnTheFirstLocationOnceTheThirdFieldIsBought) {
    // Enough for two more fields; field 0 was bought in SetUp, so field 2 is the third.
    Coins().SetCurrent(1e12);
    OpenField(0);
    EXPECT_FALSE(Switch().ActiveFlag());
    Field(1).PurchaseForCoins();
    Field(2).PurchaseForCoins();
    EXPECT_FALSE(Switch().ActiveFlag()) << "shown from the next load on";
    // The two purchases leave the switch as it was. This coin change brings the next load, which
    // finds three fields bought.
    Coins().Add(1.0, true);
    EXPECT_TRUE(Switch().ActiveFlag());
}

TEST_F(UpgradeScreenTest, ASwitchIndexPastTheFieldsShowsTheSwitchAndWarnsOnce) {
    // Set before the screen opens, so that the first load already meets the index.
    SDK::RemoteConfig::UpgradeSwitchUnlockIndex.SetValue(40);
    OpenField(0);
    EXPECT_TRUE(Switch().ActiveFlag());
    Coins().Add(1.0, true);
    // The screen has loaded twice by now, at the opening and at the added coin, so a warning per
    // load would give 2 here.
    int warnings = 0;
    for (const auto& line : game.Platform().LogLines()) {
        warnings += line.text.find("upgrade_switch_unlock_index") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(UpgradeScreenTest, CoinsEarnedUnderAnotherScreenShowWhenItComesBack) {
    Math(0).SetUpgradeMethod(UpgradeMethod::Max);
    // An empty wallet gives "x1" as the starting point. If the screen came back without loading
    // again, it would still show it and the last checks would fail.
    Coins().SetCurrent(0.0);
    OpenField(0);
    ASSERT_EQ(Text(screen.upgradeMultiplier), "x1");
    FarmScreen().Show();
    Settle();
    ASSERT_FALSE(screen.IsVisible());
    Coins().SetCurrent(1e12);
    FarmScreen().Hide();
    Settle();
    ASSERT_TRUE(screen.IsVisible());
    EXPECT_NE(Text(screen.upgradeMultiplier), "x1");
    EXPECT_FALSE(ShortLook());
}

TEST_F(UpgradeScreenTest, APressPaysFirstThenGrantsTheMilestoneOnceThenRaisesTheLevel) {
    auto& math = Math(0);
    const auto& rewards = math.RewardsHandler();
    const int milestone = rewards.NextRewardLevel();
    // One level below the milestone, so a press that buys a single level lands exactly on it.
    math.SetLevel(milestone - 1);
    Coins().SetCurrent(1e12);
    OpenField(0);
    // Declared before the subscriptions whose callbacks write to it, so it is destroyed after
    // them.
    std::vector<std::string> order;
    auto coins = Coins().OnCurrentAmountChange.Subscribe([&] { order.push_back("spend"); });
    auto diamonds = Currencies().OnDiamondAmountChanged.Subscribe([&] { order.push_back("milestone"); });
    auto level = math.OnLevelChange.Subscribe([&] { order.push_back("level"); });
    const double diamondsBefore = Currencies().CurrentDiamonds();
    // Price and reward are read before the press, while the milestone is still ahead. The price
    // argument is the level being left: going from milestone - 1 to milestone costs
    // GetUpgradePrice(milestone - 1).
    const double price = math.GetUpgradePrice(milestone - 1);
    const double reward = rewards.GetReward(milestone);

    PressBuy();
    EXPECT_EQ(order, (std::vector<std::string>{"spend", "milestone", "level"}));
    EXPECT_EQ(math.Level(), milestone);
    EXPECT_DOUBLE_EQ(Coins().Current(), 1e12 - price);
    EXPECT_DOUBLE_EQ(Currencies().CurrentDiamonds(), diamondsBefore + reward);
    EXPECT_EQ(Sent("upgrade_reward").size(), 1u);
    // The next load shows the following milestone; nothing is owed on the diamond counter.
    EXPECT_EQ(Text(screen.nextRewardMessage),
              "Next gift at level " + std::to_string(rewards.NextRewardLevel()));
    EXPECT_GT(rewards.NextRewardLevel(), milestone);
    // The diamonds fly to their counter, which ends on the real amount.
    EXPECT_LT(Currencies().DisplayedDiamonds(), Currencies().CurrentDiamonds());
    EXPECT_TRUE(game.Platform().RunUntil(
        [&] { return Currencies().DisplayedDiamonds() == Currencies().CurrentDiamonds(); }, 3.0));
    // Another half second shows that the counter stays on the amount instead of running past it.
    game.Platform().Advance(0.5);
    EXPECT_DOUBLE_EQ(Currencies().DisplayedDiamonds(), Currencies().CurrentDiamonds());
    Engine::Node* counter = game.App().GetScene().Find("DiamondsDisplay");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<Interface::DiamondsDisplay>()->diamondsDisplay->text,
              Engine::InvariantNumber::ToString(Currencies().CurrentDiamonds()));

    // Cleared so that the second press is judged alone. It buys the level after the milestone, so
    // the check needs the next milestone to lie further away than that.
    order.clear();
    PressBuy();
    EXPECT_EQ(order, (std::vector<std::string>{"spend", "level"})) << "no second grant";
}

TEST_F(UpgradeScreenTest, ADiscountThatStartsOrEndsWhileOpenIsChargedAtItsLivePrice) {
    auto& math = Math(0);
    Coins().SetCurrent(1e6);
    OpenField(0);
    const double fullPrice = Buy().PurchasePrice();
    DiscountField0();
    // The live price, taken after the discount began. The screen still holds the full price, and
    // the press must charge this lower one.
    const double discounted = math.GetUpgradePrice(math.Level());
    ASSERT_LT(discounted, fullPrice);
    PressBuy();
    EXPECT_EQ(math.Level(), 2);
    EXPECT_DOUBLE_EQ(Coins().Current(), 1e6 - discounted);

    const double before = Coins().Current();
    // Read while the discount still runs. Removing the manager raises the live price above it, and
    // the next press, from level 2 to 3, must charge the live one.
    const double shown = Buy().PurchasePrice();
    Field(0).ManagersCollection().RemoveManager("saver");
    ASSERT_FALSE(math.IsDiscountActive());
    const double live = math.GetUpgradePrice(2);
    ASSERT_GT(live, shown);
    PressBuy();
    EXPECT_EQ(math.Level(), 3);
    EXPECT_DOUBLE_EQ(Coins().Current(), before - live);
}

TEST_F(UpgradeScreenTest, AnUnaffordableLivePriceGivesNoLevel) {
    auto& math = Math(0);
    DiscountField0();
    // Exactly the discounted price of the first upgrade. The button therefore looks affordable at
    // opening, but once the discount is gone the wallet is short and the press must be refused.
    Coins().SetCurrent(math.GetUpgradePrice(1));
    OpenField(0);
    ASSERT_FALSE(ShortLook());
    Field(0).ManagersCollection().RemoveManager("saver");
    PressBuy();
    EXPECT_EQ(math.Level(), 1);
    EXPECT_TRUE(screen.UpgradeAttempt());
    EXPECT_FALSE(screen.PurchasedUpgrade());
}

enum class CloseBy { CloseButton, BackKey, Backdrop };

// The purchase flag also picks the wallet, 1e6 or 0 coins. A refused press therefore needs
// purchase to be false; with both set, the press would buy.
struct ExitCase {
    const char* name;
    CloseBy by;
    bool refusedPress;
    bool purchase;
    bool closeTwice;

    // googletest finds this function by argument-dependent lookup and prints the case's name
    // instead of its raw bytes.
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from UpgradeScreenTest.
class ExitEventTest : public UpgradeScreenTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitEventTest, OneExitWithoutUpgradeEventPerShowingWithoutAPurchase) {
    const ExitCase& c = GetParam();
    Coins().SetCurrent(c.purchase ? 1e6 : 0.0);
    OpenField(0);
    if (c.refusedPress || c.purchase) {
        PressBuy();
    }
    auto close = [&] {
        switch (c.by) {
            case CloseBy::CloseButton:
                game.Platform().Tap(screen.exitButton.Get()->GetNode());
                break;
            case CloseBy::BackKey:
                game.Platform().PressKey(Engine::Key::Escape);
                break;
            case CloseBy::Backdrop:
                // A press in a corner of the view, beside the card.
                game.Platform().PointerDown(0, {4.0f, 4.0f});
                // The frame in between lets the game see the press before the release arrives.
                game.Platform().Frames(1);
                game.Platform().PointerUp(0, {4.0f, 4.0f});
                break;
        }
    };
    close();
    // Two frames start the closing but do not finish it, so the second close below falls inside
    // the shrink.
    game.Platform().Frames(2);
    if (c.closeTwice) {
        // Within the shrink: the screen is already closing.
        screen.Hide();
        Interface().backdrop.Get()->OnPointerDown({});
    }
    Settle();
    EXPECT_FALSE(screen.IsVisible());
    const auto sent = Sent("exit_without_upgrade");
    if (c.purchase) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    // An ASSERT, because sent[0] below must not be read from an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(*sent[0].Param("type"), ParamValue{std::string("field_0")});
    // The flag travels as the text "true" or "false", not as a bool, so the expected value has to
    // be a string too.
    EXPECT_EQ(*sent[0].Param("upgrade_attempt"), ParamValue{std::string(c.refusedPress ? "true" : "false")});
    EXPECT_EQ(*sent[0].Param("available_upgrades"), ParamValue{std::int64_t{0}});
    EXPECT_NE(sent[0].Param("location"), nullptr);
    EXPECT_NE(sent[0].Param("prestige"), nullptr);
}

// The last argument turns the case name into the test's suffix. googletest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Closes, ExitEventTest,
                         ::testing::Values(ExitCase{"NoPress", CloseBy::CloseButton, false, false, false},
                                           ExitCase{"RefusedPress", CloseBy::CloseButton, true, false, false},
                                           ExitCase{"Purchase", CloseBy::CloseButton, false, true, false},
                                           ExitCase{"BackKey", CloseBy::BackKey, true, false, false},
                                           ExitCase{"Backdrop", CloseBy::Backdrop, false, false, false},
                                           ExitCase{"DoubleClose", CloseBy::CloseButton, false, false, true},
                                           ExitCase{"DoubleBackdrop", CloseBy::Backdrop, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeScreenTest, TheExitCountsTheLevelsTheMostAffordableAmountWouldBuy) {
    Coins().SetCurrent(1e6);
    OpenField(0);
    const int available = Math(0).GetUpgradeInformation(UpgradeMethod::Max).levels;
    // With more than one level affordable, a count that stopped at a single level could not pass.
    ASSERT_GT(available, 1);
    screen.Hide();
    Settle();
    ASSERT_EQ(Sent("exit_without_upgrade").size(), 1u);
    // The temporary list returned by Sent lives until the comparison has finished, so the pointer
    // from Param is still good here.
    EXPECT_EQ(*Sent("exit_without_upgrade")[0].Param("available_upgrades"),
              ParamValue{std::int64_t{available}});
}

TEST_F(UpgradeScreenTest, ABuyTapWhileTheScreenShrinksBuysNothing) {
    Coins().SetCurrent(1e6);
    OpenField(0);
    screen.Hide();
    game.Platform().Frames(1);
    // Called directly, so the refusal must come from the closing screen itself and not from a
    // button that no longer takes taps.
    screen.TryUpgrade();
    Settle();
    EXPECT_EQ(Math(0).Level(), 1);
    EXPECT_DOUBLE_EQ(Coins().Current(), 1e6);
}

}  // namespace
}  // namespace ScreensTests
