/*
 * Checks how time away from the farm turns into coins, by running a whole game session and moving
 * its clock. The fixture writes a rate and a leave date straight into the save, or assigns
 * managers so that the economy prices the rate itself, then lets a load, a city exit or a direct
 * trigger settle the absence. Short city absences go straight to the coin balance, while longer
 * ones open a screen whose amount is paid on claiming. Later tests follow the rate into the
 * economy's maxima, which drive offer thresholds and an analytics heartbeat. Time matters
 * throughout: the session must be ready before anything is settled, and a settled absence must not
 * pay again.
 */
#include "game/core/modules/PassiveIncomeModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/ManagerRecords.h"
#include "game/OfflineEarningsPlayer.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/framework/IRewardedAds.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/offers/rewards/PassiveIncomeRewardRework.h"
#include "game/services/shell/InternetConnectionChecker.h"
#include "game/utils/CalcUtils.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Core::Modules {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Gameplay::Managers::ManagerBoosterType;

// Stands in for the ad service so that a test can say when a video is on screen. DisplayAd drops
// its callback, so no reward is ever reported through this class.
class SwitchableAds : public Interface::IRewardedAds {
public:
    bool playing = false;
    bool IsPlayingAd() const override { return playing; }
    bool IsWatchingAd() const override { return playing; }
    void DisplayAd(const std::string&, std::function<void(bool)>) override {}
};

struct PassiveIncomeTest : ::testing::Test {
    GameTests::GameSession game;

    void SetUp() override { Ready(); }
    // Past the loading gate and the settling on load half a second later.
    void Ready() {
        // A fatal assertion in a helper only leaves that helper. It stops the test body when
        // reached from SetUp, but a test that calls Ready itself runs on after a failure.
        ASSERT_TRUE(game.RunUntilReady());
        game.Platform().Advance(1.0);
    }

    static PassiveIncomeModule& Passive() { return *Game::Get<PassiveIncomeModule>(); }
    static Economy::Configuration::GameEconomy& TheEconomy() { return Game::Economy(); }
    static InterfaceModule& Interface() { return *Game::Get<InterfaceModule>(); }
    static Interface::ConfigurableComponents::Views::PassiveIncomeView& Screen() {
        return GameTests::OfflineEarningsView();
    }
    static double Shown() { return GameTests::OfflineEarningsShown(); }
    static double Coins() { return Game::Get<CurrencyModule>()->Coins().Current(); }
    static Gameplay::Farm::Field& FirstField() { return *Game::References()->fields.front().Get(); }
    static Gameplay::Farm::Farm& TheFarm() {
        return *ReferenceModule::ComponentOn<Gameplay::Farm::Farm>(&ReferenceModule::farm);
    }
    static double SavedRate() { return SaveModule::LoadValue<double>("passive_income", 0.0, false); }
    // Writes the saved rate without going through the economy, so a test can choose a round number
    // with no manager assigned. Assigning a manager or raising a level event afterwards reprices
    // and replaces it.
    static void SetRate(double rate) { SaveModule::SaveValue<double>("passive_income", rate, false); }
    // Puts the leave date the given span before the current clock. A negative span gives a date in
    // the future, which is how a clock set back is imitated.
    static void LeftAgo(TimeSpan span) {
        SaveModule::SaveValue<DateTime>(PassiveIncomeModule::kLocationDateKey, DateTime::Now() - span, false);
    }

    static void ManageField(ManagerBoosterType booster = ManagerBoosterType::IncreaseWorkSpeed) {
        // The purchase is saved before the manager is assigned, so it is already in place when the
        // assignment reprices the rate.
        SaveModule::SaveValue<bool>("field_0_isPurchased", true, false);
        FirstField().ManagersCollection().AssignManager(
            GameTests::ManagerRecord("grower", "fields_managers", booster));
    }
    static void ManageFarm(ManagerBoosterType booster = ManagerBoosterType::IncreaseDrivingSpeed) {
        TheFarm().ManagersCollection().AssignManager(
            GameTests::ManagerRecord("driver", "tractor_managers", booster));
    }
    // The rate of field 0 and the farm as managed now, priced without boosters.
    static double UnboostedRate() {
        const auto& field = *FirstField().MathParams();
        const auto& farm = *TheFarm().MathParams();
        // The slower of field work and farm loading limits the income, a quarter of it counts, and
        // the result is rounded down. With a field speed of 50 and a farm speed of 30 this gives
        // floor(30 / 4) = 7. The 4 has to match the divider the economy is using.
        return std::floor(
            std::min(field.UnboostedWorkSpeed(field.Level()), farm.UnboostedLoadingPerSecond(farm.Level())) /
            4.0);
    }
    // A farm fast enough that the fields limit the rate.
    static void FastFarm() {
        TheFarm().MathParams()->SetLevel(200);
        // SetLevel is followed by the event by hand, because it is the event's listeners that
        // reprice the rate from the new level.
        TheFarm().MathParams()->OnLevelChange.Raise();
    }
    void Collect() { GameTests::CollectOfflineEarnings(game.Platform()); }
};

// ---- The reward ----

TEST_F(PassiveIncomeTest, RewardCountsAtMostTheMaximumDaysAndTheAdBoostsShareTwice) {
    struct Case {
        const char* name;
        TimeSpan away;
        TimeSpan adBoostLeftWhenLeaving;
        double rate;
        double reward;
    };
    // Absences count for at most seven days, so ten days at rate 100 give 604800 * 100. In the
    // second case 1800 of the 7200 seconds are boosted and count double: 54000 + 36000 = 90000. In
    // the third the boost covers all 600 seconds, so rate 3 pays as 6, and the unused 50 minutes
    // of boost add nothing.
    const std::vector<Case> cases{
        {"ten days, no boost", TimeSpan::FromDays(10), TimeSpan::Zero(), 100.0, 7.0 * 86400.0 * 100.0},
        {"two hours, half an hour boosted", TimeSpan::FromHours(2), TimeSpan::FromMinutes(30), 10.0,
         5400.0 * 10.0 + 1800.0 * 20.0},
        {"boost outlasting the absence", TimeSpan::FromMinutes(10), TimeSpan::FromHours(1), 3.0, 600.0 * 6.0},
        {"no rate", TimeSpan::FromHours(5), TimeSpan::Zero(), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SetRate(c.rate);
        LeftAgo(c.away);
        // The boost's end is measured from the leave date read back from the module, so the
        // boosted share is exactly the span in the table.
        const DateTime left = Passive().GetLocationDate(0);
        // A case without a boost sets the earliest possible date, which also clears the boost left
        // over from the case before it.
        Game::Get<BoostersModule>()->SetAdBoostTime(
            c.adBoostLeftWhenLeaving > TimeSpan::Zero() ? left + c.adBoostLeftWhenLeaving : DateTime::Min());
        // Location 0 is the one being played, so asking for it by index and asking for the current
        // reward must agree.
        EXPECT_DOUBLE_EQ(Passive().GetReward(0), c.reward) << c.name;
        EXPECT_DOUBLE_EQ(Passive().Reward(), c.reward) << c.name;
    }
}

TEST_F(PassiveIncomeTest, ALocationNeverLeftHasNoAbsence) {
    EXPECT_EQ(Passive().GetTimeElapsed(3), TimeSpan::Zero());
    // Giving location 3 a rate makes sure the zero reward comes from the missing leave date and
    // not from a missing rate.
    SaveModule::SaveNLocationValue<double>(3, "passive_income", 50.0);
    // Time passes between the two queries to show that merely asking for the elapsed time does not
    // start an absence.
    game.Platform().Advance(5.0);
    EXPECT_EQ(Passive().GetTimeElapsed(3), TimeSpan::Zero());
    EXPECT_EQ(Passive().GetReward(3), 0.0);
}

// ---- Settling: from the city, on load ----

TEST_F(PassiveIncomeTest, LeavingTheCityPaysShortAbsencesAtOnceAndOpensTheScreenForLongerOnes) {
    // The city has its own limit between 40 and 61 seconds. At rate 10 the 40 seconds become 400
    // coins with no screen, while 61 seconds are offered as 610.
    SetRate(10.0);
    // Entering the city starts the farm's absence, so the clock has to be shifted between this
    // call and the one that leaves it.
    Interface().ControlCity(true);
    game.Platform().ShiftNow(TimeSpan::FromSeconds(40));
    const double before = Coins();
    Interface().ControlCity(false);
    EXPECT_DOUBLE_EQ(Coins(), before + 400.0);
    // The displayed balance has to match at once, with no counting up still to come, because no
    // claim animation accompanies a direct payment.
    EXPECT_DOUBLE_EQ(Game::Get<CurrencyModule>()->Coins().Displayed(), Coins());
    EXPECT_FALSE(Screen().IsVisible());

    game.Platform().Advance(1.0);
    Interface().ControlCity(true);
    game.Platform().ShiftNow(TimeSpan::FromSeconds(61));
    Interface().ControlCity(false);
    game.Platform().Advance(1.0);
    EXPECT_TRUE(Screen().IsVisible());
    EXPECT_DOUBLE_EQ(Shown(), 610.0);
    // The 610 coins are only on offer here, so the balance still holds just the 400 from the first
    // visit.
    EXPECT_DOUBLE_EQ(Coins(), before + 400.0);
}

TEST_F(PassiveIncomeTest, ShortAbsencesAndAbsencesWithoutARatePayNothingOnLoad) {
    const double before = Coins();
    SetRate(10.0);
    // Fourteen seconds at rate 10 would be worth 140 coins, yet a load ignores them. The second
    // half turns this round: a long absence of three hours, but with a rate of zero.
    LeftAgo(TimeSpan::FromSeconds(14));
    Game::OnLoad();
    SetRate(0.0);
    LeftAgo(TimeSpan::FromHours(3));
    Game::OnLoad();
    game.Platform().Advance(1.0);
    EXPECT_FALSE(Screen().IsVisible());
    EXPECT_EQ(Coins(), before);
}

TEST_F(PassiveIncomeTest, InTheCityViewTheFarmsIncomeWaitsUntilTheCityIsLeft) {
    SetRate(10.0);
    Interface().ControlCity(true);
    game.Platform().ShiftNow(TimeSpan::FromHours(1));
    const double before = Coins();
    // Clearing the log first ties the line checked below to this load and not to the start of the
    // session.
    game.Platform().ClearLogLines();
    Game::OnLoad();
    game.Platform().Advance(1.0);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Screen().IsVisible());
    // The city settles its own absence instead.
    EXPECT_TRUE(game.Platform().HasLogLine("Base passive income: "));
    // The hour was left untouched by the load, so leaving the city still finds it and opens the
    // screen.
    Interface().ControlCity(false);
    game.Platform().Advance(1.0);
    EXPECT_TRUE(Screen().IsVisible());
}

TEST_F(PassiveIncomeTest, EveryWayOfClosingTheViewPaysTheAmountShownOnce) {
    auto& platform = game.Platform();
    // The connection is switched on and checked before the first offer opens, so the video closer
    // runs with the online state already known.
    game.Reachability().SetOnline(true);
    SDK::InternetConnectionChecker::ForceSingleCheck();
    struct Closer {
        const char* name;
        std::function<void()> close;
        double times;
    };
    // Each closer carries the factor it pays on the amount shown. Exit and back key pay it once;
    // the video queues a rewarded ad before tapping, and pays double.
    const std::vector<Closer> closers{
        {"exit button", [&] { platform.Tap(Screen().exitButton->GetNode()); }, 1.0},
        {"back key", [&] { platform.PressKey(Engine::Key::Escape); }, 1.0},
        {"video",
         [&] {
             game.Ads().QueueRewarded();
             platform.Tap(GameTests::OfflineEarningsMultiplierButton());
         },
         2.0},
    };
    // One hour at rate 2 is 7200 coins. The tolerance of 10 coins allows for five further seconds
    // of running time.
    SetRate(2.0);
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        LeftAgo(TimeSpan::FromHours(1));
        Game::OnLoad();
        platform.Advance(1.0);
        ASSERT_TRUE(Screen().IsVisible());
        // The amount is read from the open screen, and the payment is compared with it, so time
        // passing while the offer is open must not alter what is paid.
        const double shown = Shown();
        EXPECT_NEAR(shown, 7200.0, 10.0);
        const double before = Coins();
        // The backdrop does not close an offer: the player chooses.
        platform.PointerDown(0, {20.0f, 20.0f});
        platform.Frames(1);
        platform.PointerUp(0, {20.0f, 20.0f});
        platform.Frames(1);
        EXPECT_TRUE(Screen().IsVisible());
        EXPECT_EQ(Coins(), before);
        closer.close();
        GameTests::PlayOutOfflineClaim(platform);
        EXPECT_FALSE(Screen().IsVisible());
        EXPECT_DOUBLE_EQ(Coins(), before + shown * closer.times);
        // Claiming renews the leave date. If the old one stayed, the next load would find the same
        // hour again and offer it twice.
        EXPECT_LT(Passive().TimeElapsed().TotalSeconds(), 15.0);
        // Settled: a resume at once has nothing to show.
        Game::OnLoad();
        platform.Advance(1.0);
        EXPECT_FALSE(Screen().IsVisible());
        EXPECT_DOUBLE_EQ(Coins(), before + shown * closer.times);
    }
}

// ---- The rate ----

TEST_F(PassiveIncomeTest, OnlyAManagedFieldAndAManagedFarmTogetherEarn) {
    ManageFarm();
    EXPECT_EQ(SavedRate(), 0.0) << "a farm manager alone";
    // The farm manager is removed and the change event raised by hand, so the rate is priced again
    // before the field's manager is tested alone.
    TheFarm().ManagersCollection().UnassignManager();
    TheFarm().ManagersCollection().OnAssignedManagerChange.Raise();
    ManageField();
    EXPECT_EQ(SavedRate(), 0.0) << "a field manager alone";
    ManageFarm();
    EXPECT_GT(SavedRate(), 0.0);
    // Exact equality is intended: the saved rate is a whole number after rounding down, and no
    // booster may have crept into it.
    EXPECT_EQ(SavedRate(), UnboostedRate());

    // A level bought on the managed field is priced at once.
    FastFarm();
    // The rate is read after the farm has been made fast. With a slow farm the farm would be the
    // smaller side, and a better field would leave the rate where it was.
    const double before = SavedRate();
    FirstField().MathParams()->SetLevel(40);
    FirstField().MathParams()->OnLevelChange.Raise();
    EXPECT_GT(SavedRate(), before);
    EXPECT_EQ(SavedRate(), UnboostedRate());
    // The rate has only risen in this test, so the maximum is the latest rate.
    EXPECT_EQ(TheEconomy().MaxPassiveIncome(), SavedRate());
}

TEST_F(PassiveIncomeTest, RunningManagerBoostersLeaveTheRateUnboosted) {
    ManageField(ManagerBoosterType::MoreCrops);
    ManageFarm(ManagerBoosterType::FasterLoading);
    FastFarm();
    // The boosters are started after the farm's level is raised, and the rate is then recalculated
    // while both are running.
    FirstField().ManagersCollection().ActivateBooster();
    TheFarm().ManagersCollection().ActivateBooster();
    const auto& field = *FirstField().MathParams();
    // These two checks keep the test meaningful: if the boosters did not raise the real speeds, an
    // unboosted rate would prove nothing.
    ASSERT_GT(field.WorkSpeed(), field.UnboostedWorkSpeed(field.Level()));
    ASSERT_GT(TheFarm().MathParams()->LoadingPerSecond(),
              TheFarm().MathParams()->UnboostedLoadingPerSecond(TheFarm().MathParams()->Level()));
    TheEconomy().CalculatePassiveIncome();
    EXPECT_EQ(SavedRate(), UnboostedRate());
    EXPECT_EQ(TheEconomy().MaxPassiveIncome(), UnboostedRate());
    // The field's unboosted speed is the one the older saves are priced with.
    EXPECT_DOUBLE_EQ(
        field.UnboostedWorkSpeed(field.Level()),
        Economy::FieldMath::BaseWorkSpeed(0, TheEconomy().CurrentPrestigeMultiplier(), field.Level()));
}

TEST_F(PassiveIncomeTest, ADividerOfZeroOrNotANumberPricesWithFourAndWarns) {
    ManageField();
    ManageFarm();
    // This rate is priced with the divider in force before the loop. It equals the later results
    // only if the fallback is the same number.
    const double rate = SavedRate();
    ASSERT_GT(rate, 0.0);
    // Zero would make the rate infinite, a negative divider would make it negative, and NaN would
    // spread into the save. All three must fall back in the same way.
    for (float divider : {0.0f, -2.0f, std::nanf("")}) {
        SDK::RemoteConfig::PassiveIncomeDivider.SetValue(divider);
        game.Platform().ClearLogLines();
        TheEconomy().CalculatePassiveIncome();
        EXPECT_EQ(SavedRate(), rate) << divider;
        // The reward for older saves is priced separately, so it is checked too for staying finite
        // under the same divider.
        EXPECT_TRUE(std::isfinite(SaveConverter::CalculateLegacyReward())) << divider;
        EXPECT_TRUE(game.Platform().HasLogLine("passive_income_divider")) << divider;
    }
}

TEST_F(PassiveIncomeTest, PrestigeReturnsTheRateToZeroAndTheMaximumToOne) {
    ManageField();
    ManageFarm();
    FastFarm();
    FirstField().MathParams()->SetLevel(40);
    FirstField().MathParams()->OnLevelChange.Raise();
    // Rate and maximum are both shown to be above their reset values first, so the checks after
    // the prestige see a real change.
    ASSERT_GT(SavedRate(), 0.0);
    ASSERT_GT(TheEconomy().MaxPassiveIncome(), 1.0);
    Game::SetLocationPrestige(0);
    EXPECT_EQ(SavedRate(), 0.0);
    // The maximum goes back to 1 and not to 0, unlike the rate.
    EXPECT_EQ(TheEconomy().MaxPassiveIncome(), 1.0);
    EXPECT_EQ(TheEconomy().GetPassiveIncome(0), 0.0);
}

// ---- Maxima, offer thresholds and the heartbeat ----

struct PassiveOffersTest : PassiveIncomeTest {
    // Records the offers in the order they fire: false for one from the coin table, true for one
    // from the diamond table.
    std::vector<bool> rewards;
    // Kept in the fixture so that the subscription lasts longer than the call that makes it.
    Engine::Subscription listening;

    // The order counts: the tables are set first so that InitiateEconomy can build its thresholds
    // from them, and the listener is attached afterwards, to the economy the test goes on to use.
    void UseTables(const char* coins, const char* diamonds) {
        SDK::RemoteConfig::PassiveOffers.SetValue(coins);
        SDK::RemoteConfig::DiamondPassiveOffers.SetValue(diamonds);
        Game::InitiateEconomy();
        listening = TheEconomy().OnPassiveIncomeReward.Subscribe(
            [this](bool isDiamond) { rewards.push_back(isDiamond); });
    }
};

TEST_F(PassiveOffersTest, OnlyTheLastThresholdBelowTheMaximumFiresAndEarlierOnesNeverLater) {
    UseTables(R"({"40": {"window": "a"}, "200": {"window": "b"}})",
              R"({"100": {"window": "c"}, "300": {"window": "d"}})");
    TheEconomy().SetPassiveIncome(30.0);
    EXPECT_TRUE(rewards.empty());
    // A jump from 30 to 250 passes 40, 100 and 200 at once. Only the highest, the coin offer at
    // 200, fires; the other two are used up without a signal.
    TheEconomy().SetPassiveIncome(250.0);
    EXPECT_EQ(rewards, (std::vector<bool>{false}));
    EXPECT_EQ(TheEconomy().LastReward(), 200.0);
    // The diamond 100 lies below the coin 200 already reached; 300 lies above it.
    TheEconomy().SetPassiveIncome(350.0);
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
    EXPECT_EQ(TheEconomy().LastReward(), 300.0);
    // Falling to 41 does not lower the maximum, so climbing again does not repeat 200 or 300. The
    // rise to 360 sets a new maximum but crosses no further threshold.
    TheEconomy().SetPassiveIncome(41.0);
    TheEconomy().SetPassiveIncome(360.0);
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(TheEconomy().MaxPassiveIncome(), 360.0);
    EXPECT_EQ(TheEconomy().MaxGlobalPassiveIncome(), 360.0);
}

TEST_F(PassiveOffersTest, GlobalOffersFollowTheGlobalMaximum) {
    SDK::RemoteConfig::GlobalPassiveOffers.SetValue(true);
    UseTables(R"({"40": {"window": "a"}, "200": {"window": "b"}, "400": {"window": "c"}})",
              R"({"350": {"window": "d"}})");
    // Of the four thresholds 40 and 200 lie below 300, so the coin offer at 200 is the one that
    // fires.
    TheEconomy().SetMaxGlobalPassiveIncome(300.0);
    ASSERT_EQ(rewards, (std::vector<bool>{false}));  // 200, below the global 300
    rewards.clear();
    // This location's own maximum rises, but stays below the global one: nothing is checked.
    TheEconomy().SetPassiveIncome(250.0);
    EXPECT_TRUE(rewards.empty());
    // Going from 300 to 500 passes the diamond 350 and the coin 400. The higher one wins, which
    // gives false and not true.
    TheEconomy().SetPassiveIncome(500.0);
    EXPECT_EQ(rewards, (std::vector<bool>{false}));
    EXPECT_EQ(TheEconomy().LastReward(), 400.0);
    // The flag is a static configuration value, so it is put back to false at the end.
    SDK::RemoteConfig::GlobalPassiveOffers.SetValue(false);
}

TEST(PassiveIncomeHeartbeat, ANewOrderOfMagnitudeOfTheGlobalMaximumReportsTheHeartbeat) {
    GameTests::GameSession game(true);
    ASSERT_TRUE(game.RunUntilReady());
    auto& economy = Game::Economy();
    // Order 2 covers incomes from 100 to 999, so saved order and maximum agree before the test
    // begins. Otherwise the first call could already report a change.
    SaveModule::SaveGlobalValue<double>("ips_max_order_of_magnitude", 2.0);
    economy.SetMaxGlobalPassiveIncome(999.0);
    auto& record = game.Analytics().record;
    // Events recorded during the start and the setup are dropped, so a heartbeat found later
    // belongs to the calls below.
    record.Clear();
    economy.SetPassiveIncome(999.0);
    EXPECT_EQ(record.LastEvent("backend", "ips_heartbeat"), nullptr);
    economy.SetPassiveIncome(1000.0);
    EXPECT_EQ(economy.MaxOrderOfMagnitude(), 3.0);
    const auto* beat = record.LastEvent("backend", "ips_heartbeat");
    ASSERT_NE(beat, nullptr);
    ASSERT_FALSE(beat->params.empty());
    EXPECT_EQ(beat->params.front(), (Platform::AnalyticsParameter{"ips", std::string("3")}));
    record.Clear();
    // 9999 is a new maximum but still of order 3, so no second heartbeat is sent.
    economy.SetPassiveIncome(9999.0);
    EXPECT_EQ(record.LastEvent("backend", "ips_heartbeat"), nullptr);
}

// ---- The mends ----

TEST_F(PassiveIncomeTest, TwoTriggersWaitingBehindTheClaimAnimationPayOnce) {
    // An active claim animation holds a trigger back. The node stays active until the test
    // switches it off, which decides exactly when the waiting ends.
    Engine::Node& claim = game.App().GetScene().CreateNode("ClaimAnimation");
    Interface().claimAnimation =
        &claim.AddComponent<Interface::ConfigurableComponents::Rewards::ClaimAnimation>();
    SetRate(10.0);
    LeftAgo(TimeSpan::FromSeconds(40));
    const double before = Coins();
    Passive().TriggerPassiveIncome(1, true);
    // The routine count is taken after the first trigger. A second trigger that started its own
    // wait would raise it, and both would pay once the animation ended.
    const int routines = game.Platform().RunningRoutines();
    Passive().TriggerPassiveIncome(1, true);
    EXPECT_TRUE(Passive().IsTriggerWaiting());
    EXPECT_EQ(game.Platform().RunningRoutines(), routines);
    game.Platform().Advance(1.0);
    EXPECT_EQ(Coins(), before);
    claim.SetActive(false);
    game.Platform().Advance(1.0);
    EXPECT_FALSE(Passive().IsTriggerWaiting());
    // The waiting trigger read the reward when it ran: the second of waiting counts too.
    EXPECT_NEAR(Coins(), before + 410.0, 10.0 + 1e-9);
    const double paid = Coins();
    // The payment renewed the leave date, so a trigger straight afterwards finds nothing left to
    // pay.
    Passive().TriggerPassiveIncome(1, true);
    game.Platform().Advance(1.0);
    EXPECT_EQ(Coins(), paid);
}

TEST_F(PassiveIncomeTest, AResumeAfterAPauseThatSavedNoDatePaysOnlyTheNewAbsence) {
    SwitchableAds ads;
    Interface().services.ads = &ads;
    SetRate(1.0);
    // A first absence of two hours is settled and collected, so there is an old leave date that a
    // careless resume could count from again.
    LeftAgo(TimeSpan::FromHours(2));
    Game::OnLoad();
    game.Platform().Advance(1.0);
    Collect();
    // Paused while a video plays: no leave date is saved.
    ads.playing = true;
    game.Platform().Pause(true);
    game.Platform().ShiftNow(TimeSpan::FromHours(1));
    ads.playing = false;
    game.Platform().Pause(false);
    game.Platform().Advance(1.0);
    ASSERT_TRUE(Screen().IsVisible());
    // Only the hour of the pause may show. Counting from the original date would give about three
    // hours, 10800 coins at rate 1.
    EXPECT_NEAR(Shown(), 3600.0, 5.0);
    // The ad service is local to this test while the session belongs to the fixture, so the
    // pointer is dropped before the object goes.
    Interface().services.ads = nullptr;
}

TEST_F(PassiveIncomeTest, AClockSetBackPaysNothingAndShowsNoNegativeReward) {
    SetRate(10.0);
    LeftAgo(TimeSpan::FromDays(-1));
    const double before = Coins();
    EXPECT_EQ(Passive().GetTimeElapsed(0), TimeSpan::Zero());
    EXPECT_EQ(Passive().GetReward(0), 0.0);
    // The boost ends an hour from now, 23 hours before the leave date. The boosted share must not
    // come out negative and turn the reward into a charge.
    Game::Get<BoostersModule>()->SetAdBoostTime(DateTime::Now().AddHours(1));
    EXPECT_EQ(Passive().GetReward(0), 0.0);
    Game::OnLoad();
    Interface().ControlCity(true);
    // Entering the city has just written a fresh leave date, so the future date has to be set
    // again to reach the city's way of settling.
    LeftAgo(TimeSpan::FromDays(-1));
    Interface().ControlCity(false);
    game.Platform().Advance(1.0);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(Screen().IsVisible());
}

// ---- A relaunch ----

TEST_F(PassiveIncomeTest, TwoHoursAwayArePaidOnceWhenThePlayerReturns) {
    ManageField();
    ManageFarm();
    const double rate = SavedRate();
    ASSERT_GT(rate, 0.0);
    game.Platform().Advance(1.0);

    game.Launch();
    // The clock moves after the relaunch but before the game is ready, so the settling on load is
    // what finds the two hours.
    game.Platform().ShiftNow(TimeSpan::FromHours(2));
    Ready();
    ASSERT_TRUE(Screen().IsVisible());
    const TimeSpan away = Passive().TimeElapsed();
    // The two hours, and the seconds the start took.
    EXPECT_GT(away.TotalSeconds(), 7200.0);
    EXPECT_LT(away.TotalSeconds(), 7215.0);
    const double shown = Shown();
    // The reward counts whole seconds, so it is an exact multiple of the rate. Dividing it by the
    // rate gives the seconds back, within two of the time measured here.
    EXPECT_EQ(std::fmod(shown, rate), 0.0);
    EXPECT_NEAR(shown / rate, away.TotalSeconds(), 2.0);
    auto* reward = dynamic_cast<Interface::ConfigurableComponents::Rewards::PassiveIncomeRewardRework*>(
        Screen().window->LiveReward());
    ASSERT_NE(reward, nullptr);
    // Searching backwards from position 0 can only match at the start, so this tests that the text
    // begins with 2h.
    EXPECT_EQ(reward->elapsedTime->text.rfind("2h", 0), 0u) << reward->elapsedTime->text;
    EXPECT_EQ(reward->regularAmount->text, Utils::CalcUtils::FormatNumber(shown, false));

    const double before = Coins();
    // A load while the offer is open must neither pay it nor recalculate the amount.
    Game::OnLoad();
    game.Platform().Advance(1.0);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Shown(), shown);
    Collect();
    EXPECT_DOUBLE_EQ(Coins(), before + shown);
    EXPECT_FALSE(Screen().IsVisible());

    game.Launch();
    // One second away is too short to be offered, so anything shown after this relaunch would be
    // the claimed two hours coming back.
    game.Platform().ShiftNow(TimeSpan::FromSeconds(1));
    Ready();
    EXPECT_FALSE(Screen().IsVisible());
    EXPECT_DOUBLE_EQ(Coins(), before + shown);
}

}  // namespace
}  // namespace Core::Modules
