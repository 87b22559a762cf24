/*
 * Reads the counters of the running game's HUD after changing the values behind them: currencies,
 * boosters, experience, passive income and timers. Some tests call Refresh by hand after a change,
 * others leave the call out to show that the counter follows by itself. Where a test lends the HUD
 * an object of its own, it takes the pointer back before the object goes out of scope, because the
 * game lives on in the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/text/InvariantNumber.h"
#include "engine/time/DateTime.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/particles/DollarsEffect.h"
#include "game/interface/InterfaceTestDoubles.h"
#include "game/interface/framework/GameColors.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/hud/DiamondsDisplay.h"
#include "game/interface/hud/IFarmIncome.h"
#include "game/interface/hud/PassiveIncomeDisplay.h"
#include "game/interface/hud/PortersBoosterTimer.h"
#include "game/interface/hud/RankDisplay.h"
#include "game/interface/hud/SoftCurrencyDisplay.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/EffectsContent.h"
#include "game/utils/CalcUtils.h"

namespace InterfaceTests {
namespace {

// An income source with a rate the test sets. Changing the rate does not raise the event, so the
// display has to be refreshed by hand.
struct FixedIncome : Interface::IFarmIncome {
    double rate = 0.0;
    // Mutable because the interface hands out a non-const event from a const method.
    mutable Engine::Event<> changed;
    double PassiveIncome() const override { return rate; }
    Engine::Event<>& OnPassiveIncomeChange() const override { return changed; }
};

struct ClosedOrOpenGate : Interface::IShopGate {
    bool open = false;
    bool IsShopUnlocked() const override { return open; }
};

// The counters of the running game's HUD.
struct HudCountersTest : ::testing::Test {
    GameTests::GameSession game;

    void SetUp() override { ASSERT_TRUE(game.RunUntilReady()); }

    static Core::Modules::InterfaceModule& Interface() {
        return *Core::Game::Get<Core::Modules::InterfaceModule>();
    }
    static Core::Modules::BoostersModule& Boosters() {
        return *Core::Game::Get<Core::Modules::BoostersModule>();
    }
    static Core::Modules::CurrencyModule& Currencies() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    template <class T>
    T& On(const Engine::Ref<Engine::Node>& node) {
        return *node->GetComponent<T>();
    }
    // The result is dereferenced at once, so the name must exist in the scene.
    Engine::Node& Find(const char* name) { return *game.App().GetScene().Find(name); }

    // The ad boost (x2 by default) with a timed booster of x3 on top: x6 in all.
    static void BoostSixTimes() {
        // The ad boost is given as the moment it ends, so an hour from now keeps it on for the
        // whole test. The factors multiply: 2 * 3 = 6.
        Boosters().SetAdBoostTime(Engine::DateTime::Now() + Engine::TimeSpan::FromHours(1.0));
        Boosters().SetCurrentBoostersMultiplier(3.0f);
        ASSERT_FLOAT_EQ(Boosters().CurrentGlobalMultiplier(), 6.0f);
    }
};

TEST_F(HudCountersTest, CurrencyCountersShowTheGlobalMultiplierTheCoinsWithoutTheAdBoostInTheCity) {
    auto& coins = On<Interface::SoftCurrencyDisplay>(Interface().coinsDisplay);
    auto& dollars = On<Interface::SoftCurrencyDisplay>(Interface().dollarsDisplay);
    // Hidden on the farm; the city's bars show it.
    Interface().dollarsDisplay->SetActive(true);
    game.Platform().Frames(1);
    // With no boost running the amount is white and the label's node is switched off, not just
    // left empty.
    coins.Refresh();
    EXPECT_EQ(coins.amount->color, Engine::Color::White());
    EXPECT_FALSE(coins.multiplier->GetNode().ActiveFlag());

    BoostSixTimes();
    // In the city the coins leave out the ad boost, 6 / 2 = 3, while on the farm they show the
    // full 6. The dollars show 6 in both views.
    const struct {
        bool city;
        const char* coinsLabel;
    } views[] = {{false, "6x"}, {true, "3x"}};
    for (const auto& view : views) {
        Core::Game::SetCityActive(view.city);
        coins.Refresh();
        dollars.Refresh();
        EXPECT_EQ(coins.multiplier->text, view.coinsLabel) << view.city;
        EXPECT_TRUE(coins.multiplier->GetNode().ActiveFlag());
        EXPECT_EQ(coins.amount->color, Interface::GameColors::ActiveBooster);
        EXPECT_EQ(dollars.multiplier->text, "6x") << view.city;
    }
    // Back to the farm view, where the ad boost counts for the coins again: 2 * 1.5 makes the 3x
    // below.
    Core::Game::SetCityActive(false);

    Boosters().SetCurrentBoostersMultiplier(1.5f);
    coins.Refresh();
    EXPECT_EQ(coins.multiplier->text, "3x");
    // An end time of now switches the ad boost off. The 1.5 set above is not taken back by the
    // test, and the counter still shows itself as unboosted.
    Boosters().SetAdBoostTime(Engine::DateTime::Now());
    coins.Refresh();
    EXPECT_EQ(coins.amount->color, Engine::Color::White());
    EXPECT_FALSE(coins.multiplier->GetNode().ActiveFlag());
}

TEST_F(HudCountersTest, TheCoinsCounterFollowsTheDisplayedAmount) {
    auto& coins = On<Interface::SoftCurrencyDisplay>(Interface().coinsDisplay);
    // There is no Refresh here: setting the displayed amount must update the text by itself.
    Currencies().Coins().SetDisplayed(12345.0);
    EXPECT_EQ(coins.amount->text, Utils::CalcUtils::FormatNumber(12345.0, false));
}

TEST_F(HudCountersTest, DiamondsShowInTheInvariantFormWithoutAbbreviation) {
    auto& diamonds = On<Interface::DiamondsDisplay>(Interface().diamondsDisplay);
    // Whole amounts show no decimal point, fractions keep theirs, and a seven-digit amount is
    // written out in full.
    for (const auto& [value, text] :
         {std::pair{1250.0, "1250"}, {12.5, "12.5"}, {0.0, "0"}, {1234567.0, "1234567"}}) {
        Currencies().SetDisplayedDiamonds(value);
        EXPECT_EQ(diamonds.diamondsDisplay->text, text);
    }
}

TEST_F(HudCountersTest, ADiamondsTapOpensTheShopOnlyOnceTheShopGateIsOpen) {
    Engine::Node& shopNode = game.App().GetScene().CreateNode("FakeShop");
    auto& shop = shopNode.AddComponent<FakeShopScreen>();
    // The tap looks for the shop among the module's screens, so the fake has to be added there to
    // receive the call.
    Interface().screens.emplace_back(&shop);
    ClosedOrOpenGate gate;
    Interface().services.shopGate = &gate;
    Engine::Node& counter = *Interface().diamondsDisplay;
    // Earlier play may already have made sounds and pulses, so the closed gate is judged by these
    // counts not growing.
    const std::size_t sounds = game.Platform().Sounds().Played().size();
    const std::size_t pulses = game.Haptics().Pulses().size();

    game.Platform().Tap(counter);
    game.Platform().Advance(0.2);
    EXPECT_EQ(shop.showShopCalls, 0);
    EXPECT_EQ(game.Platform().Sounds().Played().size(), sounds);
    EXPECT_EQ(game.Haptics().Pulses().size(), pulses);

    // The gate is asked at the time of the tap, so opening it is enough; nothing has to be
    // refreshed.
    gate.open = true;
    game.Platform().Tap(counter);
    EXPECT_EQ(shop.showShopCalls, 1);
    EXPECT_EQ(game.Platform().Sounds().CountOf("button_clicked"), 1);
    // The gate is a local of this test and is destroyed before the game, so the module must not
    // keep pointing at it.
    Interface().services.shopGate = nullptr;
}

TEST_F(HudCountersTest, TheRankBarFollowsProgressAndPulsesOnActivity) {
    auto& rank = *Find("RankDisplay").GetComponent<Interface::RankDisplay>();
    auto& experience = *Core::Game::Get<Core::Modules::ExperienceModule>();
    const float max = static_cast<float>(experience.MaxExperiencePoints());
    // The bar slides in from the left: its x is -2.95 * (1 - progress), so half the points give
    // -1.475 and a full bar stands at 0.
    for (const auto& [progress, x] : {std::pair{0.0f, -2.95f}, {0.5f, -1.475f}, {1.0f, 0.0f}}) {
        experience.SetExperience(max * progress);
        rank.RefreshProgressBar();
        // Gives the bar time to reach its new place before it is measured.
        game.Platform().Advance(0.15);
        EXPECT_NEAR(rank.progressBar->LocalPosition().x, x, 1e-4f) << progress;
    }
    EXPECT_EQ(rank.rank->text, "Rank " + std::to_string(experience.Rank()));
    // Clears what the progress changes above may have triggered, so a call found afterwards comes
    // from the activity event.
    game.Platform().ClearAnimatorCalls();
    experience.OnActivity.Raise();
    EXPECT_TRUE(game.Platform().HasAnimatorCall("Progress", "SetTrigger", "rank_progress"));
}

TEST_F(HudCountersTest, TheFarmIncomeShowsItsRateWithTheAdBoost) {
    auto& income = On<Interface::PassiveIncomeDisplay>(Interface().farmPassiveIncome);
    FixedIncome source;
    source.rate = 12.5;
    income.source = &source;
    income.Refresh();
    EXPECT_EQ(income.income->text, Utils::CalcUtils::FormatNumber(12.5, false) + "/s");
    EXPECT_EQ(income.income->color, Engine::Color::White());
    EXPECT_FALSE(income.multiplier->GetNode().ActiveFlag());

    // Only the ad boost is on here, so the shown rate doubles from 12.5 to 25 and the label reads
    // 2x. The source still reports 12.5; the display does the multiplying.
    Boosters().SetAdBoostTime(Engine::DateTime::Now() + Engine::TimeSpan::FromHours(1.0));
    income.Refresh();
    EXPECT_EQ(income.income->text, Utils::CalcUtils::FormatNumber(25.0, false) + "/s");
    EXPECT_EQ(income.income->color, Interface::GameColors::ActiveBooster);
    EXPECT_TRUE(income.multiplier->GetNode().ActiveFlag());
    EXPECT_EQ(income.multiplier->text, "2x");
    // The source is a local too, so the display lets go of it before the test returns.
    income.source = nullptr;
}

TEST_F(HudCountersTest, TheFarmIncomeFollowsTheEconomysRateWhenNothingElseIsGiven) {
    auto& income = On<Interface::PassiveIncomeDisplay>(Interface().farmPassiveIncome);
    // No source is set in this test, so the rate comes from the economy, and the text must follow
    // the change without a Refresh.
    Core::Game::Economy().SetPassiveIncome(40.0);
    EXPECT_EQ(income.income->text, Utils::CalcUtils::FormatNumber(40.0, false) + "/s");
}

TEST_F(HudCountersTest, ThePortersTimerShowsExactlyWhileTheBoosterRuns) {
    auto& timer = *Find("PortersBoosterTimer").GetComponent<Interface::PortersBoosterTimer>();
    game.Platform().Advance(1.1);
    EXPECT_FALSE(timer.shown->ActiveFlag());
    Boosters().SetPortersBoosterTime(Engine::DateTime::Now() + Engine::TimeSpan::FromSeconds(90.0));
    game.Platform().Advance(1.1);
    EXPECT_TRUE(timer.shown->ActiveFlag());
    EXPECT_FALSE(timer.time->text.empty());
    // Together with the 1.1 seconds above this makes 91.1, just past the booster's 90. It relies
    // on DateTime::Now moving along with the platform's clock.
    game.Platform().Advance(90.0);
    EXPECT_FALSE(timer.shown->ActiveFlag());
}

TEST_F(HudCountersTest, TheDollarsPopUpShowsItsAmountGoldWhileBoosted) {
    Engine::Node& node = game.App().GetScene().Spawn(
        Scenes::EffectTemplates::DollarsPopUp(Scenes::EffectsContent().dollarsParticle));
    auto& popUp = *node.GetComponent<Particles::DollarsEffect>();
    popUp.SetAmount(1500.0, true);
    EXPECT_EQ(popUp.amount->text, "<sprite=0>" + Utils::CalcUtils::FormatNumber(1500.0, false));
    EXPECT_EQ(popUp.amount->color, Interface::GameColors::ActiveBooster);
    EXPECT_TRUE(popUp.effect->IsPlaying());
    // The same pop-up is used again, so the white colour shows that an unboosted amount undoes the
    // gold of the one before.
    popUp.SetAmount(2.0, false);
    EXPECT_EQ(popUp.amount->color, Engine::Color::White());
}

}  // namespace
}  // namespace InterfaceTests
