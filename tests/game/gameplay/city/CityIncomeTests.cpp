/*
 * Follows the dollars a city earns during an absence, from the saved maximum income and last visit
 * date to the wallet or the offline earnings view. Some tests write those two values directly and
 * call TriggerPassiveIncome; others let built shops raise the maximum while game time advances.
 * The last two cover the single payment made for fields in an old save, which has to be written
 * before Start runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/OfflineEarningsPlayer.h"
#include "game/core/SaveConverter.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/gameplay/city/CityGame.h"

namespace CityTests {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Gameplay::City::CityManager;

// What a new player's wallet holds.
constexpr double kStartingDollars = 10.0;

// SetMax and LeftAgo write the two saved values that the reward is computed from: the maximum in
// dollars per second and the date of the last visit.
struct CityIncomeTest : CityGame {
    static Interface::ConfigurableComponents::Views::PassiveIncomeView& View() {
        return GameTests::OfflineEarningsView();
    }
    static void SetMax(double max) { SaveModule::SaveGlobalValue<double>(CityManager::kMaxIncomeKey, max); }
    // A negative span puts the last visit in the future, which is how a clock set back looks to
    // the city.
    static void LeftAgo(TimeSpan away) {
        SaveModule::SaveGlobalValue<DateTime>(CityManager::kLastOpenDateKey, DateTime::Now() - away);
    }
};

TEST_F(CityIncomeTest, TheRewardForTheTimeAwayIsPaidAtOnceOrOfferedOnTheView) {
    struct Case {
        const char* name;
        TimeSpan away;
        // The ad boost's end after leaving; none when negative.
        double boostMinutes;
        double reward;
        // True when the reward waits on the view to be collected, false when it goes straight to
        // the wallet or there is none.
        bool view;
    };
    const double max = 10.0;
    // The reward is seconds away times the maximum: 30 x 10 = 300 and 90 x 10 = 900. Ten days are
    // cut to seven, giving 6,048,000. The boosted hour splits into 2400 seconds at 10 and 1200 at
    // 20, so 24,000 + 24,000 = 48,000. A negative absence pays nothing.
    const Case cases[] = {
        {"half a minute", TimeSpan::FromSeconds(30), -1, 300.0, false},
        {"a minute and a half", TimeSpan::FromSeconds(90), -1, 900.0, true},
        {"ten days", TimeSpan::FromDays(10), -1, 7.0 * 86400.0 * max, true},
        {"an hour, boosted for 20 minutes", TimeSpan::FromHours(1), 20, 2400.0 * max + 1200.0 * max * 2.0,
         true},
        {"the clock set back", TimeSpan::FromHours(-1), -1, 0.0, false},
    };
    auto* boosters = Core::Game::Get<Core::Modules::BoostersModule>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMax(max);
        LeftAgo(c.away);
        // The boost end is counted from the saved date rather than from now, so that exactly 20
        // minutes of the absence fall under it.
        const DateTime left = City().LastOpenDate();
        // All cases run in one game, so a case without a boost has to clear the one set before it.
        boosters->SetAdBoostTime(c.boostMinutes >= 0 ? left + TimeSpan::FromMinutes(c.boostMinutes)
                                                     : DateTime::Min());
        // The wallet carries over from case to case, so each is measured against its own starting
        // balance.
        const double before = Dollars();
        EXPECT_DOUBLE_EQ(City().CalculatePassiveReward(), c.reward);
        City().TriggerPassiveIncome();
        EXPECT_EQ(View().IsVisible(), c.view);
        if (c.view) {
            ASSERT_TRUE(View().HeldEarnings().has_value());
            EXPECT_TRUE(View().HeldEarnings()->isCity);
            EXPECT_DOUBLE_EQ(GameTests::OfflineEarningsShown(), c.reward);
            EXPECT_DOUBLE_EQ(Dollars(), before);
            // Collecting pays the dollars, and the absence with them.
            GameTests::CollectOfflineEarnings(game.Platform());
            EXPECT_FALSE(View().IsVisible());
            // A small elapsed time shows that collecting moved the last visit date; the margin
            // leaves room for the time that passes while the view is handled.
            EXPECT_LT(City().ElapsedTime().TotalSeconds(), 15.0);
        }
        EXPECT_DOUBLE_EQ(Dollars(), before + c.reward);
    }
}

TEST_F(CityIncomeTest, AnAbsencePaidOnceIsNotPaidAgainInTheSameVisit) {
    SetMax(10.0);
    LeftAgo(TimeSpan::FromSeconds(30));
    // The first call pays 30 x 10 = 300 and closes the absence, so the second finds nothing to
    // pay.
    City().TriggerPassiveIncome();
    City().TriggerPassiveIncome();
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars + 300.0);

    // Whoever pays through the view says so; a resume right after owes nothing.
    LeftAgo(TimeSpan::FromSeconds(90));
    EXPECT_GT(City().CalculatePassiveReward(), 0.0);
    // This closes the absence without adding dollars, so the 90 seconds are neither offered nor
    // paid and the balance stays at 310.
    City().MarkPassiveIncomePaid();
    City().TriggerPassiveIncome();
    EXPECT_FALSE(View().IsVisible());
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars + 300.0);
}

TEST_F(CityIncomeTest, WithoutAShopTheIncomeStaysZeroAndNothingIsEverPaid) {
    Interface().ControlCity(true);
    game.Platform().Advance(5.0);
    Interface().ControlCity(false);
    // Leaving the city and shifting the clock makes a real absence of five minutes, but 300
    // seconds times a maximum of 0 is still nothing.
    game.Platform().ShiftNow(TimeSpan::FromMinutes(5));
    Interface().ControlCity(true);
    game.Platform().Advance(2.0);
    EXPECT_DOUBLE_EQ(City().MaxPassiveIncome(), 0.0);
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars);
    EXPECT_FALSE(View().IsVisible());
}

TEST_F(CityIncomeTest, TheMaximumOnlyRisesOncePerRiseAndSurvivesARelaunch) {
    // The first shop sells the vegetable of this field; without the supply it would earn nothing
    // and the maximum would stay 0.
    BuyField(0, 0, 1);
    int rises = 0;
    auto counting = City().OnMaxPassiveIncomeChange().Subscribe([&rises] { ++rises; });
    Gameplay::City::Shop& shop = Build(0, 0);
    game.Platform().Advance(3.0);
    const double first = City().MaxPassiveIncome();
    EXPECT_GT(first, 0.0);
    EXPECT_EQ(rises, 1);
    // The maximum is the shop's profit per second over the divider, which is 5 here.
    EXPECT_DOUBLE_EQ(first, shop.GetProfitPerSecond() / 5.0);

    // Losing the supply lowers the income, not the maximum.
    SaveModule::SaveNLocationValue<bool>(0, "field_0_isPurchased", false);
    // Game time has to pass before the city takes the changed supply into account.
    game.Platform().Advance(3.0);
    EXPECT_DOUBLE_EQ(City().MaxPassiveIncome(), first);
    EXPECT_EQ(rises, 1);

    // This also sets the purchased flag again, so the supply returns at a level that earns more
    // than the first maximum.
    BuyField(0, 0, 40);
    game.Platform().Advance(3.0);
    EXPECT_GT(City().MaxPassiveIncome(), first);
    EXPECT_EQ(rises, 2);
    const double second = City().MaxPassiveIncome();
    counting.Reset();
    // The maximum has to be in the save file, since the relaunched game reads it from there.
    SaveModule::SyncMemoryFile();
    Relaunch();
    EXPECT_DOUBLE_EQ(City().MaxPassiveIncome(), second);
}

TEST_F(CityIncomeTest, ADividerOfZeroFallsBackToTheDefaultAndNoMaximumIsEverInfinite) {
    BuyField(0, 0, 1);
    // Set before the shop is built, so the first income calculation already meets the zero.
    // Dividing by it would give infinity, and as the maximum only rises, no later income could
    // ever replace that.
    SDK::RemoteConfig::CityPassiveIncomeDivider.SetValue(0.0f);
    Gameplay::City::Shop& shop = Build(0, 0);
    game.Platform().Advance(2.0);
    EXPECT_TRUE(std::isfinite(City().MaxPassiveIncome()));
    EXPECT_DOUBLE_EQ(City().MaxPassiveIncome(), shop.GetProfitPerSecond() / CityManager::kDefaultDivider);
    EXPECT_TRUE(game.Platform().HasLogLine("city_passive_income_divider"));
}

TEST_F(CityIncomeTest, PausingInTheCitySavesItsDateAndResumingThereSettlesTheCity) {
    Interface().ControlCity(true);
    game.Platform().Advance(3.0);
    // The farm keeps a date of its own, which may not exist yet. Pausing in the city must not
    // touch it, so it is compared only if it was there.
    const bool hadFarmDate = SaveModule::LocalKeyExists("location_date");
    const DateTime farmDate = hadFarmDate
                                  ? SaveModule::LoadValue<DateTime>("location_date", DateTime::Min(), false)
                                  : DateTime::Min();
    // A date this old cannot pass the check after the pause, so a recent one proves that pausing
    // wrote it.
    SaveModule::SaveGlobalValue<DateTime>(CityManager::kLastOpenDateKey,
                                          DateTime::Min() + TimeSpan::FromDays(1));
    game.Platform().Pause(true);
    EXPECT_GT(City().LastOpenDate(), DateTime::Now() - TimeSpan::FromSeconds(1));
    if (hadFarmDate) {
        EXPECT_EQ(SaveModule::LoadValue<DateTime>("location_date", DateTime::Min(), false), farmDate);
    }
    // Set during the pause so that the resume has a known rate: 30 seconds x 10 = 300, short
    // enough to be paid without the view.
    SetMax(10.0);
    game.Platform().ShiftNow(TimeSpan::FromSeconds(30));
    game.Platform().Pause(false);
    game.Platform().Frames(2);
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars + 300.0);
}

// The empty SetUp holds back the launch, so a test can write the old save before it calls Start.
struct CityReturningPlayerTest : CityIncomeTest {
    void SetUp() override {}
};

TEST_F(CityReturningPlayerTest, TheLastOldFieldsVegetablePaysTwiceItsShopsBuildPriceOnce) {
    auto& old = Core::SaveConverter::OldSave();
    old.SaveValue<int>("time_elapsed", 100);
    // The first location's field 7 (pepper) is sold by the second shop, the second's field 0 (lettuce)
    // by the fourth; the second location's is the last found.
    old.SaveValue<bool>("0field_7_isPurchased", true);
    old.SaveValue<bool>("1field_0_isPurchased", true);
    old.SyncMemoryFile();
    Start();
    // Shop indices start at 0, so 3 is the fourth shop. Only this last match pays; the second
    // shop's price is not added.
    const double price = Core::Game::Economy().ShopsBuildPrices().at(3);
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars + 2.0 * price);
    EXPECT_TRUE(City().SetInitialDollars());
    SaveModule::SyncMemoryFile();
    // The saved flag keeps the second start from paying again, so the balance must be the same as
    // before.
    Relaunch();
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars + 2.0 * price);
}

TEST_F(CityReturningPlayerTest, ANewPlayerGetsNothingAndTheFlagIsSet) {
    Start();
    EXPECT_DOUBLE_EQ(Dollars(), kStartingDollars);
    // The flag is set even when nothing was owed, so the question is settled at the first start.
    EXPECT_TRUE(City().SetInitialDollars());
}

}  // namespace
}  // namespace CityTests
