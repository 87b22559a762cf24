/*
 * Plays the hiring, speed upgrades and booster of the porters in a whole running game, checking
 * slots, prices, texts and balances. The fixture brings the game to the point where porters can be
 * bought and then empties both balances, so each test adds just the money it needs. Some tests go
 * through taps and queued ads, others write the save or the worker speed directly and look at what
 * the screen makes of it. The worker speed is shared by all porters, and the remote settings are
 * reached without the game object.
 */
#include <gtest/gtest.h>

#include "game/RevealPlayer.h"

#include <set>
#include <string>
#include <vector>

#include "game/GameSession.h"
#include "game/TutorialState.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/PorterSlot.h"
#include "game/interface/screens/PortersBoosterScreen.h"
#include "game/interface/screens/PortersScreen.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Interface {
namespace {

using Core::Modules::SaveModule;
using Gameplay::Farm::Worker;

// The whole game, ready and online, with porters buyable: the tutorial at its porter step and field 0
// bought at level 12.
struct PortersScreensTest : ::testing::Test {
    GameTests::GameSession game{GameTests::PastFarmTutorialSave()};

    void SetUp() override {
        // The game has to be ready first, since the accessors below dereference its modules and
        // fields unchecked.
        ASSERT_TRUE(game.RunUntilReady());
        game.Reachability().SetOnline(true);
        // Asks for a check right after the switch, so that the checker takes note of the online
        // state.
        SDK::InternetConnectionChecker::ForceSingleCheck();
        Coins().Add(100.0, true);
        Field().PurchaseForCoins();
        GameTests::PassRevealAndRankUp(game.Platform());
        Field().MathParams()->SetLevel(12);
        // Raised by hand so that whatever listens for level changes learns of level 12.
        Field().MathParams()->OnLevelChange.Raise();
        // Steps of 0.05 up to 1.5.
        SDK::RemoteConfig::MaxPortersSpeed.SetValue(1.5f);
        SDK::RemoteConfig::PortersUpgrades.SetValue(10);
        // What is left after buying the field is cleared, so tests can compare balances with exact
        // numbers.
        Coins().SetCurrent(0.0);
        SetDiamonds(0.0);
        game.Platform().Frames(2);
    }

    static Gameplay::Farm::Field& Field() { return *Core::Game::References()->fields.front().Get(); }
    static Worker& Porter(int index) {
        return *Core::Game::References()->workers.at(static_cast<std::size_t>(index))->GetComponent<Worker>();
    }
    static Core::SoftCurrency& Coins() { return Currencies().Coins(); }
    static Core::Modules::CurrencyModule& Currencies() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    // Spends whatever is there before adding, so the amount is absolute and not added on top. For
    // zero the second step is skipped.
    static void SetDiamonds(double amount) {
        Currencies().SpendDiamonds(Currencies().CurrentDiamonds());
        if (amount > 0.0) {
            Currencies().AddDiamonds("test", amount, false, true);
        }
    }
    static Core::Modules::InterfaceModule& Module() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static PortersScreen& Screen() { return *Module().Get<PortersScreen>(); }
    static PortersBoosterScreen& BoosterScreen() { return *Module().Get<PortersBoosterScreen>(); }
    static PorterSlot& Slot(int index) { return *Screen().slots.at(static_cast<std::size_t>(index)).Get(); }
    static bool Shown(const Engine::Ref<Engine::Node>& node) { return node.Get()->ActiveFlag(); }
    // Gives 'L' for locked, 'S' for on sale and 'B' for bought. Exactly one container may be
    // shown; with none or several the answer is '?', which matches no expected state.
    static char StateOf(int index) {
        const PorterSlot& slot = Slot(index);
        const int shown =
            Shown(slot.lockedContainer) + Shown(slot.unlockedContainer) + Shown(slot.purchasedContainer);
        if (shown != 1) {
            return '?';
        }
        return Shown(slot.lockedContainer) ? 'L' : Shown(slot.unlockedContainer) ? 'S' : 'B';
    }

    void Settle() { game.Platform().Advance(0.5); }
    void Tap(Engine::Component& button) {
        game.Platform().Tap(button.GetNode());
        game.Platform().Frames(2);
    }
    // The screen opens by tapping the first porter itself. As in any helper, a failed ASSERT ends
    // only this method and not the test.
    void OpenScreen() {
        Tap(Porter(0));
        Settle();
        ASSERT_TRUE(Screen().IsVisible());
    }
};

TEST_F(PortersScreensTest, TheFirstPorterCostsOneCoinOnlyOnTheFirstLocationBeforeItsFirstPrestige) {
    EXPECT_EQ(PorterSlot::CoinsPrice(), 1.0);
    EXPECT_EQ(Slot(0).coinsPurchaseButton->PurchasePrice(), 1.0);

    // The new list is a string that the economy reads when it is initiated, so it has to be set
    // before that call.
    SDK::RemoteConfig::CoinsPortersPrices.SetValue("7,2000,12000,300000,53000000");
    Core::Game::InitiateEconomy();
    Core::Game::SetLocationPrestige(0);
    game.Platform().Frames(2);
    // The one-coin offer is over, so the first location now charges the first entry of the list,
    // 7.
    EXPECT_EQ(PorterSlot::CoinsPrice(), 7.0);
    // The coin price follows the location change.
    EXPECT_EQ(Slot(0).coinsPurchaseButton->PurchasePrice(), 7.0);

    SDK::RemoteConfig::CoinsPortersPrices.SetValue(SDK::RemoteConfig::CoinsPortersPrices.DefaultValue());
    Core::Game::InitiateEconomy();
    // Location 2 takes the third entry of the default list, 12000; the one-coin price does not
    // apply there.
    SaveModule::SetCurrentLocation(2);
    EXPECT_EQ(PorterSlot::CoinsPrice(), 12000.0);
}

TEST_F(PortersScreensTest, TheSecondPorterCostsOneHundredFiftyDiamondsAndTheThirdThreeHundred) {
    // Diamond prices are asked of each slot, while the coin price is static, as only the first
    // slot sells for coins.
    EXPECT_EQ(Slot(1).DiamondsPrice(), 150.0);
    EXPECT_EQ(Slot(2).DiamondsPrice(), 300.0);
    EXPECT_EQ(Slot(1).diamondsPrice->text, "<sprite=0>150");
    EXPECT_EQ(Slot(2).diamondsPrice->text, "<sprite=0>300");
    // The first sells for coins, the others for diamonds.
    EXPECT_TRUE(Slot(0).coinsPurchaseButton->GetNode().ActiveFlag());
    EXPECT_FALSE(Slot(0).diamondsPurchaseButton->GetNode().ActiveFlag());
    EXPECT_FALSE(Slot(1).coinsPurchaseButton->GetNode().ActiveFlag());
    EXPECT_TRUE(Slot(1).diamondsPurchaseButton->GetNode().ActiveFlag());
}

TEST_F(PortersScreensTest, EachSlotOpensOnceThePorterBeforeItIsBought) {
    struct Case {
        std::set<int> bought;
        std::string states;
    };
    // A slot looks only at the porter directly before it. With just porter 1 bought, slot 0 is
    // still on sale, slot 1 is bought and slot 2 opens, giving "SBS".
    const std::vector<Case> cases{
        {{}, "SLL"},
        {{0}, "BSL"},
        {{0, 1}, "BBS"},
        // An older save may hold a later porter without the one before it.
        {{1}, "SBS"},
        {{0, 1, 2}, "BBB"},
    };
    for (const Case& c : cases) {
        // All three keys are written for every case, so no purchase is carried over from the case
        // before.
        for (int i = 0; i < 3; ++i) {
            SaveModule::SaveGlobalValue<bool>("worker_" + std::to_string(i) + "_purchased_0",
                                              c.bought.count(i) > 0);
        }
        // The save was written past the screen, which therefore has to be told to read it again.
        Screen().RefreshSlotsState();
        const std::string states{StateOf(0), StateOf(1), StateOf(2)};
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(PortersScreensTest, TheUpgradeSectionWaitsForTheFirstHireAndTheTextShowsTheBonusAndTheNextStep) {
    EXPECT_FALSE(Shown(Screen().upgradesButtonsContainer));
    EXPECT_TRUE(Shown(Screen().hirePorter));
    Porter(0).Purchase();
    EXPECT_TRUE(Shown(Screen().upgradesButtonsContainer));
    EXPECT_FALSE(Shown(Screen().hirePorter));

    Worker::SetSpeed(1.25f);
    // A speed of 1.25 is a bonus of 25%, and the green part is the next step of 0.05.
    EXPECT_EQ(Screen().workSpeed->text, "Work speed bonus 25%<color=green> +5%");
    Settle();
    // 1.25 is halfway from 1 to the maximum of 1.5, and the bar stands at -4.6; when full it
    // stands at 0. It needs the Settle() above to get there.
    EXPECT_NEAR(Screen().speedUpgradeProgress->LocalPosition().x, -4.6f, 1e-3f);
    Worker::SetSpeed(1.0333f);
    // 3.33% is cut to one decimal, while whole numbers such as 25% are shown without any.
    EXPECT_EQ(Screen().workSpeed->text, "Work speed bonus 3.3%<color=green> +5%");

    Worker::SetSpeed(1.5f);
    // At the maximum there is no next step, so the green part is gone and the upgrade buttons give
    // way to the maxed container.
    EXPECT_EQ(Screen().workSpeed->text, "Work speed bonus 50%");
    EXPECT_TRUE(Shown(Screen().maxedContainer));
    EXPECT_FALSE(Shown(Screen().upgradesContainer));
    Settle();
    EXPECT_NEAR(Screen().speedUpgradeProgress->LocalPosition().x, 0.0f, 1e-3f);
}

TEST_F(PortersScreensTest, PortersAreBoughtOnlyWithEnoughCoinsOrDiamondsAndStartWorkingAtOnce) {
    OpenScreen();
    Buttons::PurchaseButton& coins = *Slot(0).coinsPurchaseButton.Get();
    // The balance is zero, one coin short of the price, so this tap must not hire.
    Tap(coins);
    EXPECT_FALSE(Porter(0).IsPurchased());
    Coins().Add(1.0, true);
    Tap(coins);
    EXPECT_TRUE(Porter(0).IsPurchased());
    EXPECT_TRUE(Porter(0).IsActive());
    EXPECT_EQ(Coins().Current(), 0.0);
    EXPECT_EQ(StateOf(0), 'B');
    // Buying the first porter puts the second on sale at once, with the screen still open.
    EXPECT_EQ(StateOf(1), 'S');

    // One diamond short of 150 buys nothing; 200 buys the porter and leaves 50.
    SetDiamonds(149.0);
    Tap(*Slot(1).diamondsPurchaseButton.Get());
    EXPECT_FALSE(Porter(1).IsPurchased());
    SetDiamonds(200.0);
    Tap(*Slot(1).diamondsPurchaseButton.Get());
    EXPECT_TRUE(Porter(1).IsPurchased());
    EXPECT_EQ(Currencies().CurrentDiamonds(), 50.0);
    // A bought porter is never paid for twice.
    Slot(1).PurchaseForDiamonds();
    EXPECT_EQ(Currencies().CurrentDiamonds(), 50.0);
}

TEST_F(PortersScreensTest, DiamondsOrARewardedVideoAddOneStepAndAClosedVideoNothing) {
    Porter(0).Purchase();
    OpenScreen();
    // Enough for one step at 50 but not for two: the first tap leaves 49, and the second must
    // change neither speed nor balance.
    SetDiamonds(99.0);
    Tap(*Screen().diamondsUpgradeButton.Get());
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.05f);
    EXPECT_EQ(Currencies().CurrentDiamonds(), 49.0);
    Tap(*Screen().diamondsUpgradeButton.Get());
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.05f);
    EXPECT_EQ(Currencies().CurrentDiamonds(), 49.0);

    game.Ads().QueueClosed();
    Tap(*Screen().rewardedUpgradeButton.Get());
    game.Platform().Advance(1.0);
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.05f);
    game.Ads().QueueRewarded();
    Tap(*Screen().rewardedUpgradeButton.Get());
    game.Platform().Advance(1.0);
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.1f);
    // The closed video is in the list too. It was shown like the other one, but only the rewarded
    // one raised the speed from 1.05 to 1.1.
    EXPECT_EQ(game.Ads().Shown(), (std::vector<std::string>{"porters_upgrade", "porters_upgrade"}));
}

TEST_F(PortersScreensTest, AtTheMaximumNeitherUpgradeTakesDiamondsOrShowsAVideo) {
    Porter(0).Purchase();
    Worker::SetSpeed(1.5f);
    SetDiamonds(100.0);
    // The upgrade buttons are hidden at the maximum, so the handlers are called directly to show
    // that they check the limit themselves.
    Screen().UpgradeForDiamonds();
    EXPECT_EQ(Currencies().CurrentDiamonds(), 100.0);
    game.Ads().QueueRewarded();
    Screen().rewardedUpgradeButton->OnTap();
    game.Platform().Advance(1.0);
    EXPECT_TRUE(game.Ads().Shown().empty());
    // Even a reward that arrives at full speed must not push it past 1.5.
    Screen().UpgradeForRewarded(true);
    EXPECT_FLOAT_EQ(Worker::Speed(), 1.5f);
}

TEST_F(PortersScreensTest, TheBoosterScreenSellsFourMinutesForDiamondsOrAVideoAndCloses) {
    const std::string minutes = Core::Game::Localization().GetTranslation("min", 4.0);
    // Makes sure the translated text really carries the number, as the comparison below would also
    // hold for a text without it.
    EXPECT_NE(minutes.find('4'), std::string::npos);
    EXPECT_EQ(BoosterScreen().boosterDuration->text, minutes);
    EXPECT_EQ(BoosterScreen().diamondsPrice->text, "<sprite=0>50");
    auto& boosters = *Core::Game::Get<Core::Modules::BoostersModule>();

    ASSERT_TRUE(PortersBoosterScreen::Open());
    Settle();
    ASSERT_TRUE(BoosterScreen().IsVisible());
    // One diamond short, followed by a video closed early: neither may start the booster, close
    // the screen or take any of the 49.
    SetDiamonds(49.0);
    Tap(*BoosterScreen().diamondsButton.Get());
    game.Ads().QueueClosed();
    Tap(*BoosterScreen().rewardedButton.Get());
    game.Platform().Advance(1.0);
    EXPECT_FALSE(boosters.IsPortersBoosterActive());
    EXPECT_TRUE(BoosterScreen().IsVisible());
    EXPECT_EQ(Currencies().CurrentDiamonds(), 49.0);

    SetDiamonds(50.0);
    Tap(*BoosterScreen().diamondsButton.Get());
    EXPECT_TRUE(boosters.IsPortersBoosterActive());
    EXPECT_FALSE(BoosterScreen().IsVisible());
    EXPECT_EQ(Currencies().CurrentDiamonds(), 0.0);

    // Ending the booster now lets the video be tried on its own. Were it still running, the last
    // check for an active booster would pass without any reward, hence the ASSERT two lines down.
    boosters.SetPortersBoosterTime(Engine::DateTime::Now());
    game.Platform().Frames(2);
    ASSERT_FALSE(boosters.IsPortersBoosterActive());
    Settle();
    ASSERT_TRUE(PortersBoosterScreen::Open());
    Settle();
    game.Ads().QueueRewarded();
    Tap(*BoosterScreen().rewardedButton.Get());
    game.Platform().Advance(1.0);
    EXPECT_TRUE(boosters.IsPortersBoosterActive());
    EXPECT_FALSE(BoosterScreen().IsVisible());
    // Both the closed and the rewarded video were shown under the same placement name; the
    // purchase with diamonds adds no entry.
    EXPECT_EQ(game.Ads().Shown(),
              (std::vector<std::string>{"ad_reward_porters_booster", "ad_reward_porters_booster"}));
}

}  // namespace
}  // namespace Interface
