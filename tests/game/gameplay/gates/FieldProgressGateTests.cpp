/*
 * Plays a full game session to check the progress gates in front of fields 4 and 8. Paying a
 * gate's coins starts a countdown, which a video shortens and diamonds end, and a finished gate
 * hides its object and shows the road behind it. With the default tables the gate of field 4 is
 * already open, so most tests work on field 8. ShiftNow jumps the clock, and running the game or
 * tapping a button afterwards lets the gate act on the new time.
 */
#include "game/gameplay/farm/FieldProgressGate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/time/TimeSpan.h"
#include "game/GameSession.h"
#include "game/RevealPlayer.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/gates/ProgressGateTimer.h"
#include "game/services/shell/InternetConnectionChecker.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;
using Engine::TimeSpan;

struct FieldProgressGateTest : ::testing::Test {
    GameTests::GameSession game{true};
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        // The connection is set to online before the check is forced, since a check made earlier
        // would see the old state. The two frames give its result time to arrive.
        game.Reachability().SetOnline(true);
        SDK::InternetConnectionChecker::ForceSingleCheck();
        game.Platform().Frames(2);
    }
    static Field& At(int number) {
        return *Core::Game::References()->fields.at(static_cast<std::size_t>(number)).Get();
    }
    static FieldProgressGate& GateOf(int number) { return *At(number).ProgressGate(); }
    static Core::Modules::CurrencyModule& Currency() {
        return *Core::Game::Get<Core::Modules::CurrencyModule>();
    }
    // Until the farm camera scrolls, the test moves it over the node as a player's drag would.
    static void LookAt(const Engine::Node& node) {
        Engine::Node& camera = Core::Game::References()->scrollCamera->GetNode();
        Engine::Vector3 position = camera.Position();
        // Just the height changes; the camera keeps its sideways position and its depth.
        position.y = node.Position().y;
        camera.SetPosition(position);
    }
    // The camera moves first so that the node is in view when the tap lands.
    void TapOn(const Engine::Node& node) {
        LookAt(node);
        game.Platform().Tap(node);
    }
    // The last number is included. Counting starts at 0 on every call, so BuyUpTo(7) after
    // BuyUpTo(3) calls PurchaseForAds again on fields 0 to 3, which are already bought. The reveal
    // and rank-up are passed after each field, before the next one is bought.
    void BuyUpTo(int last) {
        for (int number = 0; number <= last; ++number) {
            At(number).PurchaseForAds();
            GameTests::PassRevealAndRankUp(game.Platform());
        }
    }
    // Counts calls to the backend service alone, so the same event sent to another service does
    // not raise the number.
    int EventCount(const std::string& name) {
        int count = 0;
        for (const auto& call : game.Analytics().record.Calls()) {
            count += call.IsEvent() && call.service == "backend" && call.name == name ? 1 : 0;
        }
        return count;
    }
    // Pays the second gate's coins through its button.
    void PaySecondGate() {
        FieldProgressGate& gate = GateOf(8);
        // Adds exactly the gate's price, so once the payment is taken the balance is back where it
        // started. The countdown test relies on this when it compares coins before and after.
        Currency().Coins().Add(gate.Params().coinsPrice, true);
        TapOn(gate.purchaseButton->GetNode());
    }
};

TEST_F(FieldProgressGateTest, WithTheDefaultTablesTheFirstGateIsOpenAndTheSecondWaitsForItsPrice) {
    FieldProgressGate& first = GateOf(4);
    EXPECT_TRUE(first.IsFinished());
    EXPECT_FALSE(first.gateObject->ActiveFlag());
    EXPECT_TRUE(first.gatedRoad.front()->ActiveFlag());

    FieldProgressGate& second = GateOf(8);
    EXPECT_FALSE(second.IsFinished());
    EXPECT_TRUE(second.gateObject->ActiveFlag());
    EXPECT_FALSE(second.gatedRoad.front()->ActiveFlag());
    EXPECT_TRUE(second.lockedContainer->ActiveFlag());
    EXPECT_FALSE(second.unlockedContainer->ActiveFlag());
    EXPECT_EQ(second.requiredTime->text, "30m");
    EXPECT_EQ(second.adButtonTime->text, "-15m");
    // The price is below 2 to the power of 53, so a double holds this whole number exactly.
    EXPECT_DOUBLE_EQ(second.purchaseButton->PurchasePrice(), 4885722328172639.0);
    EXPECT_FALSE(second.IsRefreshing());

    BuyUpTo(3);
    EXPECT_TRUE(At(4).View()->inactiveContainer->ActiveFlag());
    // Field 4 was offered as soon as field 3 was bought, because its gate is open. Field 8 is not
    // offered even with field 7 bought, as its own gate is still closed.
    BuyUpTo(7);
    EXPECT_FALSE(At(8).View()->inactiveContainer->ActiveFlag());
    EXPECT_TRUE(second.background->GetNode().ActiveFlag());
}

TEST_F(FieldProgressGateTest, TooFewCoinsSendOneNoMoneyEventAndChangeNothing) {
    FieldProgressGate& gate = GateOf(8);
    const double coins = Currency().Coins().Current();
    // Events recorded during startup are dropped here, so the count of 1 below comes from this
    // tap.
    game.Analytics().record.Clear();
    TapOn(gate.purchaseButton->GetNode());
    game.Platform().Frames(2);
    ASSERT_EQ(EventCount("tap_button_no_money"), 1);
    const auto* event = game.Analytics().record.LastEvent("backend", "tap_button_no_money");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::get<std::string>(event->params.at(0).value), "field_progress_gate");
    EXPECT_FALSE(gate.IsUnlocked());
    EXPECT_TRUE(gate.lockedContainer->ActiveFlag());
    // A gate that has not been paid for has the latest possible date as its finish date, so it
    // cannot run out by itself.
    EXPECT_EQ(gate.FinishDate(), Engine::DateTime::Max());
    EXPECT_DOUBLE_EQ(Currency().Coins().Current(), coins);
}

TEST_F(FieldProgressGateTest, APaidGateCountsDownEachSecondAndOpensOnTimeWithOneRoutine) {
    FieldProgressGate& gate = GateOf(8);
    // The width is read before payment, while the bar is full, and serves as the whole when the
    // fill is measured at half time.
    const float fullFill = gate.progressFill->size.x;
    const double coins = Currency().Coins().Current();
    PaySecondGate();
    ASSERT_TRUE(gate.IsUnlocked());
    EXPECT_DOUBLE_EQ(Currency().Coins().Current(), coins);
    EXPECT_TRUE(gate.unlockedContainer->ActiveFlag());
    EXPECT_FALSE(gate.lockedContainer->ActiveFlag());
    EXPECT_EQ(gate.diamondsPrice->text, "<sprite=0>100");
    EXPECT_TRUE(gate.IsRefreshing());
    // The count is taken once the countdown is running, so it already includes the gate's routine
    // and any extra one would show.
    const int routines = game.Platform().RunningRoutines();

    // Every refresh of the view sets the gate's state again; the gate keeps its one routine.
    for (int i = 0; i < 5; ++i) {
        At(8).View()->Refresh();
        Core::Game::OnLanguageChange.Raise();
    }
    EXPECT_EQ(game.Platform().RunningRoutines(), routines);

    game.Platform().ShiftNow(TimeSpan::FromMinutes(15));
    // Slightly more than one second, so that the once-a-second update runs after the clock has
    // jumped.
    game.Platform().Advance(1.1);
    EXPECT_EQ(gate.diamondsPrice->text, "<sprite=0>50");
    // A search from position 0 that returns 0 means the text starts with these words. A little
    // over 15 of the 30 minutes have passed, so 14 minutes and some seconds remain; the seconds
    // are left open.
    EXPECT_EQ(gate.timeLeft->text.rfind("0h 14m ", 0), 0u) << gate.timeLeft->text;
    const std::string early = gate.timeLeft->text;
    game.Platform().Advance(1.0);
    EXPECT_NE(gate.timeLeft->text, early);
    EXPECT_NEAR(gate.progressBar->LocalPosition().x, -3.875f, 0.05f);
    // The fill follows the bar: half the time left, half the bar.
    EXPECT_NEAR(gate.progressFill->size.x, fullFill * 0.5f, fullFill * 0.01f);

    int finishes = 0;
    gate.OnGateFinish.Add([&] { ++finishes; });
    game.Platform().ShiftNow(TimeSpan::FromMinutes(15));
    game.Platform().Advance(1.1);
    // Here the finish event may be raised more than once; what counts is that it came and that the
    // countdown routine has stopped.
    EXPECT_GE(finishes, 1);
    EXPECT_TRUE(gate.IsFinished());
    EXPECT_FALSE(gate.gateObject->ActiveFlag());
    EXPECT_TRUE(gate.gatedRoad.front()->ActiveFlag());
    EXPECT_FALSE(gate.IsRefreshing());
}

TEST_F(FieldProgressGateTest, SpeedUps) {
    FieldProgressGate& gate = GateOf(8);
    PaySecondGate();

    // A closed video changes nothing.
    const Engine::DateTime finish = gate.FinishDate();
    // The outcome of the next video is queued before the tap that asks for it.
    game.Ads().QueueClosed();
    TapOn(gate.adButton->GetNode());
    game.Platform().Frames(3);
    EXPECT_EQ(gate.FinishDate(), finish);

    // Diamonds at 15 of 30 minutes left cost 50 and open the gate at once.
    game.Platform().ShiftNow(TimeSpan::FromMinutes(15));
    Currency().SetCurrentDiamonds(120);
    TapOn(gate.diamondsButton->GetNode());
    // 120 diamonds less the price of 50 leaves 70. No frame is run between the tap and these
    // checks.
    EXPECT_DOUBLE_EQ(Currency().CurrentDiamonds(), 70);
    EXPECT_TRUE(gate.IsFinished());
    EXPECT_FALSE(gate.gateObject->ActiveFlag());
}

TEST_F(FieldProgressGateTest, AVideoWithTenMinutesLeftOpensTheGateAndOffersTheField) {
    BuyUpTo(7);
    FieldProgressGate& gate = GateOf(8);
    PaySecondGate();
    // After 20 of 30 minutes, 10 are left. A video takes off 15, more than what remains, so the
    // gate finishes at once. The clock is not moved again, so the opening comes from the video and
    // not from the countdown.
    game.Platform().ShiftNow(TimeSpan::FromMinutes(20));
    int finishes = 0;
    gate.OnGateFinish.Add([&] { ++finishes; });
    game.Ads().QueueRewarded();
    TapOn(gate.adButton->GetNode());
    game.Platform().Frames(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(gate.IsFinished());
    EXPECT_TRUE(At(8).View()->inactiveContainer->ActiveFlag());
    EXPECT_TRUE(gate.gatedRoad.front()->ActiveFlag());
}

TEST_F(FieldProgressGateTest, AtPrestigeOneThePrestigeTableApplies) {
    // Location 1 after its first prestige, whose keys start afresh.
    SaveModule::SetCurrentLocation(1);
    SaveModule::SaveNLocationValue<int>(1, "prestige", 1);
    // Raised by hand after both values are saved, so that the gates take their parameters from the
    // new location and prestige.
    Core::Game::OnLocationChange.Raise();
    // Row 1 belongs to prestige 1; its entry 0 goes to the gate of field 4 and entry 1 to that of
    // field 8.
    const auto& expected = Core::Game::Economy().PrestigeGatingParameters().at(1);
    EXPECT_EQ(GateOf(4).Params(), expected.at(0));
    EXPECT_EQ(GateOf(8).Params(), expected.at(1));
    // The first gate now has a timer of its own.
    EXPECT_FALSE(GateOf(4).IsFinished());
    EXPECT_TRUE(GateOf(4).gateObject->ActiveFlag());
    EXPECT_EQ(GateOf(8).requiredTime->text, "2h");
}

TEST_F(FieldProgressGateTest, AFieldBoughtAnotherWayCountsAsFinished) {
    FieldProgressGate& gate = GateOf(8);
    // The field is bought directly while its gate is unpaid, and that alone must finish the gate.
    At(8).PurchaseForAds();
    GameTests::PassReveal(game.Platform());
    EXPECT_TRUE(gate.IsFinished());
    EXPECT_FALSE(gate.gateObject->ActiveFlag());
    EXPECT_TRUE(gate.gatedRoad.front()->ActiveFlag());
}

TEST_F(FieldProgressGateTest, ARelaunchMidCountdownResumesAndOpensOnTime) {
    PaySecondGate();
    game.Platform().ShiftNow(TimeSpan::FromMinutes(10));
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    // The gate is fetched after the relaunch, so the checks read the state restored from the save.
    FieldProgressGate& gate = GateOf(8);
    EXPECT_TRUE(gate.IsUnlocked());
    EXPECT_TRUE(gate.unlockedContainer->ActiveFlag());
    EXPECT_TRUE(gate.IsRefreshing());
    // 30 minutes less the 10 that passed leaves 20; the half minute of tolerance covers the time
    // the relaunch takes.
    EXPECT_NEAR(gate.TimeLeft().TotalMinutes(), 20.0, 0.5);
    game.Platform().ShiftNow(TimeSpan::FromMinutes(20));
    game.Platform().Advance(1.1);
    EXPECT_TRUE(gate.IsFinished());
    EXPECT_FALSE(gate.gateObject->ActiveFlag());
}

}  // namespace
}  // namespace Gameplay::Farm
