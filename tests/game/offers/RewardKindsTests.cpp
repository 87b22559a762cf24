/*
 * Takes the reward window through the kinds in its preset and checks the amounts, texts, payments,
 * analytics events and view reloads that result. The usual path is to load a variant, note the
 * balances, accept with HandleSuccess or decline with Cancel, and compare. Amounts are settled at
 * load, so saved income, city state and best income have to be arranged before it. Payment and
 * reporting happen inside the accepting or declining call, whereas the reload after a paid showing
 * waits for the pop-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/core/Game.h"
#include "game/core/ICityOfflineIncome.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceSettings.h"
#include "game/offers/RewardFixture.h"
#include "game/offers/rewards/BoosterReward.h"
#include "game/offers/rewards/CoinsReward.h"
#include "game/offers/rewards/DiamondsIapReward.h"
#include "game/offers/rewards/DiamondsReward.h"
#include "game/offers/rewards/MultiplicableCoinsReward.h"
#include "game/offers/rewards/PassiveIncomeRewardRework.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/TimeSpanExtensions.h"

namespace OffersTests {
namespace {

namespace Rewards = Interface::ConfigurableComponents::Rewards;
using Engine::DateTime;
using Engine::TimeSpan;

Core::Modules::PassiveIncomeModule& Passive() {
    return *Core::Game::Get<Core::Modules::PassiveIncomeModule>();
}
// Creates an absence by writing the income rate, and a last date that lies span before now,
// straight into the save. The module then derives what is owed, so call this before reading Reward
// or loading the variant.
void AwayFor(TimeSpan span, double rate) {
    Core::Modules::SaveModule::SaveValue<double>("passive_income", rate, false);
    Core::Modules::SaveModule::SaveValue<DateTime>(Core::Modules::PassiveIncomeModule::kLocationDateKey,
                                                   DateTime::Now() - span, false);
}

using RewardKindsTest = RewardFixture;

TEST_F(RewardKindsTest, AmountsAndTextsAreFixedWhenTheVariantLoads) {
    auto& coins = Load<Rewards::CoinsReward>("coins");
    EXPECT_DOUBLE_EQ(coins.Amount(), 1800.0);
    EXPECT_EQ(coins.amountTmp->text, "1.8K");
    EXPECT_EQ(coins.bar->sprite, "offer_bar_blue");

    auto& multiplicable = Load<Rewards::MultiplicableCoinsReward>("coins_multiplicable");
    EXPECT_DOUBLE_EQ(multiplicable.Amount(), 1800.0);
    // 1800 times the preset's multiplier of 4; the same 4 goes into the row label and the
    // translated description.
    EXPECT_DOUBLE_EQ(multiplicable.MultipliedReward(), 7200.0);
    EXPECT_EQ(multiplicable.multiplier->text, "x4");
    EXPECT_EQ(window->description->text, Core::Game::Localization().GetTranslation("multiply_reward", 4));
    EXPECT_EQ(multiplicable.regularBar->sprite, "offer_bar_orange");
    EXPECT_EQ(multiplicable.multipliedBar->sprite, "offer_bar_gold");
    // Both rows start at the plain amount; the multiplied one counts up once the view has grown in.
    EXPECT_EQ(multiplicable.multipliedAmount->text, "1.8K");
    // Stops 0.05 short of three quarters of the UI animation time, when the count-up must not have
    // begun; the further 0.45 carries it past its start and on to its end at 7.2K.
    game.Platform().Advance(Interface::InterfaceSettings::UiAnimationTime() * 0.75 - 0.05);
    EXPECT_EQ(multiplicable.multipliedAmount->text, "1.8K");
    game.Platform().Advance(0.45);
    EXPECT_EQ(multiplicable.multipliedAmount->text, "7.2K");
    EXPECT_EQ(multiplicable.regularAmount->text, "1.8K");

    auto& plain = Load<Rewards::MultiplicableCoinsReward>("no_multiplier");
    // A multiplier that is absent from the details reads as 0, not 1, so the multiplied reward is
    // 1800 * 0 = 0.
    EXPECT_EQ(plain.multiplier->text, "x0");
    EXPECT_DOUBLE_EQ(plain.MultipliedReward(), 0.0);
    EXPECT_EQ(window->description->text, Core::Game::Localization().GetTranslation("multiply_reward", 0));

    auto& diamonds = Load<Rewards::DiamondsReward>("diamonds");
    EXPECT_DOUBLE_EQ(diamonds.Amount(), 20.0);
    EXPECT_EQ(diamonds.amountTmp->text, "20");

    auto& booster = Load<Rewards::BoosterReward>("booster");
    EXPECT_EQ(booster.duration->text, "20min");
    EXPECT_EQ(booster.multiplier->text, "2x");
    EXPECT_EQ(booster.icon->sprite, Core::Game::Get<Core::Modules::BoostersModule>()->GetBoosterIcon(2.0f));
    EXPECT_EQ(window->description->text, "x2 income from everything for 20m");

    // The reward of the last load is the only one left.
    game.Platform().Frames(1);
    EXPECT_EQ(Scene().FindAll<Rewards::Reward>().size(), 1u);

    // Income that rises while the view is open does not change what the showing pays.
    auto& loaded = Load<Rewards::CoinsReward>("coins");
    // A load made now would give 0.3 * 500 * 60 = 9000 coins, so the 1800 below shows that the
    // payment uses the amount kept from the load.
    Core::Game::Economy().SetMaxGlobalPassiveIncome(500.0);
    const double before = Coins();
    window->HandleSuccess();
    EXPECT_DOUBLE_EQ(Coins(), before + 1800.0);
    EXPECT_DOUBLE_EQ(loaded.Amount(), 1800.0);
}

// Runs the rows on the same window, one showing after another, so expectations are differences
// from values read just after the load. Whichever way a showing is closed, it ends with exactly
// one more reload; the rows differ in when that reload comes.
TEST_F(RewardKindsTest, EachKindPaysAndReportsAsItsTableSaysOncePerShowing) {
    struct Case {
        const char* variant;
        bool accept;
        const char* method;  // what the button that succeeded wrote
        double coins;
        double diamonds;
        const char* reported;  // null: nothing
        // Reloads counted before the pop-up plays: 1 where a decline pays nothing and the view
        // reloads immediately, 0 where the pop-up brings the reload later.
        int reloadsAtOnce;
    };
    // The kind decides what is reported as well as the method: an accepted ad sends an event for
    // coins but none for diamonds or the multiplied coins. Declining coins_multiplicable still
    // pays the plain 1800 and reports free, while declining coins, diamonds or booster pays
    // nothing and reports close.
    const std::vector<Case> cases = {
        {"coins_multiplicable", false, nullptr, 1800.0, 0.0, "free", 0},
        {"coins_multiplicable", true, "ad", 7200.0, 0.0, nullptr, 0},
        {"coins", true, "ad", 1800.0, 0.0, "ad", 0},
        {"coins", false, nullptr, 0.0, 0.0, "close", 1},
        {"diamonds", true, "ad", 0.0, 20.0, nullptr, 0},
        {"diamonds", false, nullptr, 0.0, 0.0, "close", 1},
        // The purchase itself granted the chest.
        {"chest", true, "IAP", 0.0, 0.0, nullptr, 0},
        {"booster", true, "HC", 0.0, 0.0, "HC", 0},
        {"booster", false, nullptr, 0.0, 0.0, "close", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + (c.accept ? " accepted" : " declined"));
        window->LoadVariant(c.variant);
        game.Platform().Frames(1);
        const double coins = Coins();
        const double diamonds = Diamonds();
        const std::size_t reports = AdOffers().size();
        const int reloads = view->reloads;
        if (c.accept) {
            // Written before HandleSuccess because the report sent during that call repeats it,
            // such as HC for the booster.
            window->SetProcessingMethod(c.method);
            window->HandleSuccess();
        } else {
            window->Cancel();
        }
        EXPECT_TRUE(window->IsProcessed());
        EXPECT_DOUBLE_EQ(Coins(), coins + c.coins);
        EXPECT_DOUBLE_EQ(Diamonds(), diamonds + c.diamonds);
        const std::vector<Platform::AnalyticsCall> sent = AdOffers();
        // An ASSERT, since sent.back() below needs at least one event.
        ASSERT_EQ(sent.size(), reports + (c.reported != nullptr ? 1u : 0u));
        if (c.reported != nullptr) {
            EXPECT_EQ(Text(sent.back(), "chosen_variant"), c.reported);
            EXPECT_EQ(Text(sent.back(), "offer_id"), std::string("window_") + c.variant);
            EXPECT_EQ(Text(sent.back(), "offer_name"), "passive_income");
            EXPECT_EQ(Text(sent.back(), "trigger_id"), "passive_income");
        }
        EXPECT_EQ(view->reloads, reloads + c.reloadsAtOnce);
        // A second success or decline of the same showing does nothing.
        window->HandleSuccess();
        window->Cancel();
        EXPECT_DOUBLE_EQ(Coins(), coins + c.coins);
        EXPECT_DOUBLE_EQ(Diamonds(), diamonds + c.diamonds);
        EXPECT_EQ(AdOffers().size(), sent.size());
        // The pop-up has to finish before the reload is checked, and before the next row uses the
        // same pop-up.
        PlayOut();
        // A paid reward's pop-up ends with the view's reload.
        EXPECT_EQ(view->reloads, reloads + 1);
    }
}

// No time passes between HandleSuccess and the first checks: the recording view completes its
// hiding at once, so the pop-up is already up. Its caption is the multiplied amount, 1800 * 4.
TEST_F(RewardKindsTest, AClaimShrinksTheViewThenPlaysThePopUpThatReloadsIt) {
    Load<Rewards::MultiplicableCoinsReward>("coins_multiplicable");
    window->HandleSuccess();
    EXPECT_EQ(view->visibility, std::vector<bool>({false}));
    EXPECT_TRUE(PopUp().GetNode().ActiveInTree());
    EXPECT_EQ(PopUp().caption->text, "7.2K");
    // The coins are in, and the counter waits for their flight.
    EXPECT_LT(Currencies().Coins().Displayed(), Coins());
    EXPECT_EQ(view->reloads, 0);
    PlayOut();
    EXPECT_EQ(view->reloads, 1);
}

// The inventory is asked by value: multiplier 2 and duration 20 match the preset's details.
// Comparing with the earlier count keeps the check independent of what the inventory held before.
TEST_F(RewardKindsTest, ABoosterGoesToTheInventoryWithoutStarting) {
    auto& boosters = *Core::Game::Get<Core::Modules::BoostersModule>();
    const Core::Modules::BoostersModule::Booster booster(2.0f, 20.0f);
    const int before = boosters.UnitsOf(booster);
    Load<Rewards::BoosterReward>("booster");
    window->SetProcessingMethod("ad");
    window->HandleSuccess();
    EXPECT_EQ(boosters.UnitsOf(booster), before + 1);
    EXPECT_FALSE(boosters.IsAnyBoosterActive());
    EXPECT_EQ(PopUp().caption->text, "20m");
}

// The module's own figure is read before the load and used as the expectation, so the test does
// not depend on how two hours at a rate of 1.0 turn into coins.
TEST_F(RewardKindsTest, TheOfflineRewardOnTheFarmIsTheModulesAndSettlesTheAbsenceAsItPays) {
    AwayFor(TimeSpan::FromHours(2), 1.0);
    const double owed = Passive().Reward();
    // With nothing owed, the comparisons below would hold even if nothing were paid.
    ASSERT_GT(owed, 0.0);
    auto& reward = Load<Rewards::PassiveIncomeRewardRework>("passive_income");
    EXPECT_FALSE(reward.IsCity());
    EXPECT_DOUBLE_EQ(reward.Amount(), owed);
    EXPECT_DOUBLE_EQ(reward.MultipliedReward(), owed * 2.0);
    EXPECT_EQ(reward.rewardBar->sprite, reward.coinsBar);
    EXPECT_EQ(window->description->spriteSet, reward.coinsSpriteAsset);
    EXPECT_EQ(reward.locationName->text, "<sprite=0>" + Core::Game::Localization().GetTranslation(
                                                            Core::Game::GetCurrentLocation().i2Key));
    EXPECT_EQ(reward.elapsedTime->text,
              Utils::Extensions::TimeSpanExtensions::ToGameFormat(Passive().TimeElapsed(), true));
    // Looks only for the coloured amount, so the rest of the translated sentence can change
    // freely.
    EXPECT_NE(window->description->text.find("<color=green>" + Utils::CalcUtils::FormatNumber(owed, false) +
                                             "<color=white>"),
              std::string::npos);

    const double coins = Coins();
    window->Cancel();
    EXPECT_DOUBLE_EQ(Coins(), coins + owed);
    EXPECT_EQ(Text(AdOffers().back(), "chosen_variant"), "free");
    // Paid: the absence is over, so nothing is owed any more.
    EXPECT_LT(Passive().TimeElapsed().TotalSeconds(), 1.0);
    EXPECT_EQ(PopUp().rewardBar->sprite, PopUp().coinsBar);
}

// The city's offline dollars, as the city root will report them.
struct CityStandIn : Engine::Component, Core::ICityOfflineIncome {
    double reward = 900.0;
    int paid = 0;
    void TriggerPassiveIncome() override {}
    void SetLastOpenDate() override {}
    double CalculatePassiveReward() const override { return reward; }
    // A fixed span, so the expected elapsed text does not depend on the clock.
    Engine::TimeSpan ElapsedTime() const override { return Engine::TimeSpan::FromSeconds(90); }
    void MarkPassiveIncomePaid() override { ++paid; }
};

// The city node is registered and the interface switched to the city before the load, because the
// load fixes the amount and its source. Accepting pays 900 * 2 = 1800 dollars and must leave the
// coins alone.
TEST_F(RewardKindsTest, InTheCityTheOfflineRewardPaysTheCitysDollars) {
    Engine::Node& cityNode = Scene().CreateNode("CityStandIn");
    auto& city = cityNode.AddComponent<CityStandIn>();
    Core::Game::References()->cityManager = &cityNode;
    Interface().ControlCity(true);
    ASSERT_TRUE(Interface().IsCityActive());

    auto& reward = Load<Rewards::PassiveIncomeRewardRework>("passive_income");
    EXPECT_TRUE(reward.IsCity());
    EXPECT_DOUBLE_EQ(reward.Amount(), 900.0);
    EXPECT_EQ(reward.rewardBar->sprite, reward.dollarsBar);
    EXPECT_EQ(window->description->spriteSet, reward.dollarsSpriteAsset);
    // The city's icon index follows those of the locations: with 3 locations, numbered 0 to 2, it
    // would be sprite 3.
    EXPECT_EQ(reward.locationName->text, "<sprite=" + std::to_string(Core::Game::Locations().size()) + ">" +
                                             Core::Game::Localization().GetTranslation("city"));
    EXPECT_EQ(reward.elapsedTime->text,
              Utils::Extensions::TimeSpanExtensions::ToGameFormat(TimeSpan::FromSeconds(90), true));

    const double coins = Coins();
    const double dollars = Dollars();
    const std::size_t dollarFlights =
        Core::Game::Get<Core::Modules::PoolModule>()->DollarsEffectPool().ActiveCount();
    window->SetProcessingMethod("ad");
    window->HandleSuccess();
    EXPECT_DOUBLE_EQ(Dollars(), dollars + 1800.0);
    EXPECT_DOUBLE_EQ(Coins(), coins);
    EXPECT_EQ(city.paid, 1);
    EXPECT_EQ(PopUp().rewardBar->sprite, PopUp().dollarsBar);
    // At 0.6 of the pop-up's length, with 0.05 more as margin, the dollar flight has started and
    // has not yet ended.
    game.Platform().Advance(PopUp().AnimationLength() * 0.6 + 0.05);
    EXPECT_EQ(Core::Game::Get<Core::Modules::PoolModule>()->DollarsEffectPool().ActiveCount(),
              dollarFlights + 1);
}

// Uses LoadVariant directly because Load expects a live reward. With none there is nothing to pay
// and no pop-up to wait for, so the reload is already counted when HandleSuccess returns.
TEST_F(RewardKindsTest, ATypeWithoutATemplateShowsAndPaysNothingAndTheViewGoesOn) {
    window->LoadVariant("gift");
    EXPECT_EQ(window->LiveReward(), nullptr);
    const double coins = Coins();
    window->SetProcessingMethod("ad");
    window->HandleSuccess();
    EXPECT_DOUBLE_EQ(Coins(), coins);
    EXPECT_EQ(view->reloads, 1);
}

}  // namespace
}  // namespace OffersTests
