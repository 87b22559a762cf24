/*
 * Drives the rank-up, coins plane, passive offer and offline earnings views from showing to
 * closing, and checks which window they pick, what they pay, what they report and how their
 * counters and ranks move. Some tests build a view with MakeView and set its config by hand, while
 * the later ones take the view the scene already holds, with its real reward, buttons and claim
 * pop-up. A typical test changes config or saved values, raises the refresh event, shows the view,
 * runs frames, and then exits by button, back key or window call. Time has to be advanced before a
 * closed view is checked, because closing is animated. Coins, ranks and ad_offer events are
 * compared with values read just before the action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/PassiveIncomeModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/offers/ViewFixture.h"
#include "game/offers/rewards/ClaimAnimation.h"
#include "game/offers/rewards/MultiplicableCoinsReward.h"
#include "game/offers/rewards/PassiveIncomeRewardRework.h"
#include "game/offers/views/CoinsPlaneView.h"
#include "game/offers/views/PassiveIncomeView.h"
#include "game/offers/views/PassiveOfferView.h"
#include "game/offers/views/RankUpView.h"
#include "game/offers/windows/CoinsPlaneWindow.h"
#include "game/offers/windows/PassiveIncomeWindow.h"
#include "game/offers/windows/PassiveOfferWindow.h"
#include "game/offers/windows/RankUpWindow.h"

namespace OffersTests {
namespace {

using namespace Interface::ConfigurableComponents;

class OfferViewsTest : public ViewFixture {
protected:
    Core::Modules::ExperienceModule& Experience() {
        return *Core::Game::Get<Core::Modules::ExperienceModule>();
    }
    // Goes through the interface module, as the back key would, instead of calling the view, so
    // the view's own rules on when it may be left apply.
    void Back() {
        module->BackButtonHide();
        game.Platform().Frames(1);
    }
    void TapExit(Views::RewardView& view) {
        game.Platform().Tap(ExitNode(view));
        game.Platform().Frames(1);
    }
    // The scene's own view of type V, with its templates and backgrounds; null when it has none.
    template <class V>
    V* SceneView() {
        // Returns the first screen that can be cast to V, so the order of the module's screens
        // decides if two would match.
        for (const auto& screen : module->screens) {
            if (auto* view = dynamic_cast<V*>(screen.Get())) {
                return view;
            }
        }
        return nullptr;
    }
    // Returns copies of the matching events in the order they were recorded. Tests compare the
    // list's size before and after an action, and read the newest event from its back.
    std::vector<Platform::AnalyticsCall> AdOffers() {
        std::vector<Platform::AnalyticsCall> found;
        for (const auto& call : game.Analytics().record.Calls()) {
            if (call.IsEvent() && call.service == "backend" && call.name == "ad_offer") {
                found.push_back(call);
            }
        }
        return found;
    }
    static std::string Text(const Platform::AnalyticsCall& call, const std::string& name) {
        const Platform::AnalyticsParameter* param = call.Find(name);
        // A missing parameter becomes a visible text, so the comparison fails with a readable
        // message instead of a null dereference. A parameter that is not a string makes std::get
        // throw.
        return param != nullptr ? std::get<std::string>(param->value) : std::string("(missing)");
    }
    static double Coins() { return Core::Game::Get<Core::Modules::CurrencyModule>()->Coins().Current(); }
    // Waits until the claim pop-up is idle, for at most 10 seconds of game time. With no pop-up it
    // stops straight away. The outcome is not returned, so what follows has to check the effect.
    void PlayOut() {
        auto* popUp = module->claimAnimation.Get();
        game.Platform().RunUntil([popUp] { return popUp == nullptr || !popUp->IsBusy(); }, 10.0);
    }
    // The farm earning rate coins a second, left that long ago, and the return settled as on a resume.
    void ReturnAfter(Engine::TimeSpan away, double rate = 10.0) {
        // The rate and the leave date must both be saved before OnLoad, which settles the absence
        // from them. For example, two hours at the default rate is 7200 s times 10, or 72000
        // coins.
        Core::Modules::SaveModule::SaveValue<double>("passive_income", rate, false);
        Core::Modules::SaveModule::SaveValue<Engine::DateTime>(
            Core::Modules::PassiveIncomeModule::kLocationDateKey, Engine::DateTime::Now() - away, false);
        Core::Game::OnLoad();
        game.Platform().Advance(1.0);
    }
    // Gives the node of a button by its position in the window, which follows the order of the
    // buttons in the loaded variant.
    Engine::Node& ButtonNode(Views::RewardView& view, std::size_t index) {
        EXPECT_GT(view.window->buttons.size(), index);
        return view.window->buttons.at(index)->GetNode();
    }
};

TEST_F(OfferViewsTest, ARankUpViewRanksUpOnceHoweverManyExitsMeet) {
    auto& view = MakeView<Views::RankUpView, Windows::RankUpWindow>("RankUpView");
    Experience().SetRank(1);
    Experience().SetIsRankRewardClaimed(false);
    view.Show();
    game.Platform().Frames(2);
    ASSERT_TRUE(view.IsVisible());
    EXPECT_EQ(view.window->ActiveVariant().name, "coins_multiplicable_purple");
    // The title names the rank being reached, not the current one: the saved rank is 1, so the
    // window says 2.
    EXPECT_EQ(view.window->title->text, "Rank 2!");
    // The window's delay is 2 s; the button fades in over the last half second.
    game.Platform().Advance(1.4);
    // The fade starts at 2.0 - 0.5 = 1.5 s, and only about 1.4 s have passed, so the button is
    // still hidden and the back key below must be refused too. The next 0.7 s bring the total to
    // about 2.1 s, past the full delay.
    EXPECT_FALSE(view.IsExitButtonVisible());
    Back();
    EXPECT_TRUE(view.IsVisible());
    game.Platform().Advance(0.7);
    ASSERT_TRUE(view.IsExitButtonVisible());
    EXPECT_FLOAT_EQ(ExitAlpha(view), 1.0f);

    // Button and back key are mixed in quick succession, so several exits arrive while the view is
    // already leaving. The rank must end at 2; counting each exit would push it further.
    TapExit(view);
    TapExit(view);
    Back();
    TapExit(view);
    game.Platform().Advance(1.0);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(Experience().Rank(), 2);
    // The view is already closed here, so neither a direct Hide nor another back key may raise the
    // rank again.
    view.Hide();
    Back();
    EXPECT_EQ(Experience().Rank(), 2);
}

TEST_F(OfferViewsTest, AShowOnAnOpenViewReloadsNothingAndOneInterruptingTheShrinkEndsTheOldShowingFirst) {
    auto& view = MakeView<Views::RankUpView, Windows::RankUpWindow>("RankUpView");
    // The module keeps the view open once its window is declined.
    SDK::RemoteConfig::RankUpCycle.SetValue(
        R"([{"window": "coins_multiplicable_purple", "module": "coins"}])");
    // The new value is set first and the event raised after it, so listeners that read the config
    // on a refresh find the new cycle.
    SDK::RemoteConfig::OnConfigRefreshed.Raise();
    Experience().SetRank(3);
    Experience().SetIsRankRewardClaimed(false);
    view.Show();
    game.Platform().Frames(2);
    ASSERT_TRUE(view.IsVisible());
    view.window->Cancel();
    game.Platform().Frames(2);
    ASSERT_TRUE(view.IsVisible());
    view.Show();
    game.Platform().Frames(2);
    // A reload would give a fresh, unprocessed window. The window declined above still being
    // processed shows that the second Show left the open view as it was.
    EXPECT_TRUE(view.window->IsProcessed());

    // Goes past the window's 2 s delay, so the exit button can be tapped.
    game.Platform().Advance(2.5);
    TapExit(view);
    TapExit(view);
    ASSERT_TRUE(view.IsExiting());
    // Cleared again so that the showing started during the shrink has an unclaimed rank reward, as
    // the first one had.
    Experience().SetIsRankRewardClaimed(false);
    view.Show();
    game.Platform().Frames(2);
    // The interrupted showing raised its rank; the new one shows the next.
    EXPECT_EQ(Experience().Rank(), 4);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_FALSE(view.window->IsProcessed());
    // Gives the interrupted shrink time to have finished. If its ending still ran, the rank would
    // go from 4 to 5.
    game.Platform().Advance(1.0);
    EXPECT_EQ(Experience().Rank(), 4);
}

TEST_F(OfferViewsTest, ADelayOfMinusOneHasNoExitButtonAndTheBackKeyDoesNothing) {
    auto& view = MakeView<Views::CoinsPlaneView, Windows::CoinsPlaneWindow>("CoinsPlaneView");
    SDK::RemoteConfig::CoinsPlanePresets.SetValue(
        R"([{"type": "coins_multiplicable", "name": "coins_multiplicable", "delay": -1, "buttons": [{"type": "claim"}]}])");
    SDK::RemoteConfig::OnConfigRefreshed.Raise();
    view.Show();
    // Waits well beyond an ordinary delay, to show that -1 means no exit button at all and not a
    // late one.
    game.Platform().Advance(3.0);
    EXPECT_FALSE(ExitNode(view).ActiveFlag());
    EXPECT_FALSE(view.IsExitButtonVisible());
    Back();
    EXPECT_TRUE(view.IsVisible());
    // The refused back key must not count as a finished showing, so the counter stays at its
    // start.
    EXPECT_EQ(Views::CoinsPlaneView::Counter(), 0);
}

TEST_F(OfferViewsTest, AnEmptyOrBrokenCycleUsesItsCompiledDefault) {
    auto& view = MakeView<Views::CoinsPlaneView, Windows::CoinsPlaneWindow>("CoinsPlaneView");
    // Three ways a cycle can be unusable: a list with no entries, text that is not valid JSON, and
    // an entry that names a module but no window.
    for (const char* cycle : {"[]", "{", R"([{"module": "gift"}])"}) {
        // The log is emptied on each pass, so the error found below belongs to this cycle and not
        // to the one before.
        game.Platform().ClearLogLines();
        SDK::RemoteConfig::CoinsPlaneCycle.SetValue(cycle);
        SDK::RemoteConfig::OnConfigRefreshed.Raise();
        view.Show();
        game.Platform().Frames(2);
        EXPECT_TRUE(view.IsVisible()) << cycle;
        EXPECT_EQ(view.window->ActiveVariant().name, "coins_multiplicable") << cycle;
        EXPECT_TRUE(
            game.Platform().Log().Has(Engine::LogLevel::Error, "\"coins_plane_cycle\" cannot be used"))
            << cycle;
        // Closing and waiting a second lets the shrink end, so the next pass starts from a closed
        // view and not from an interrupted one.
        view.Hide(nullptr);
        game.Platform().Advance(1.0);
    }
}

TEST_F(OfferViewsTest, TheModuleSitsBelowTheWindowAndAGiftModuleIsDoneAtOnce) {
    auto& view = MakeView<Views::CoinsPlaneView, Windows::CoinsPlaneWindow>("CoinsPlaneView");
    ASSERT_NE(view.Module(), nullptr);
    // The module's offset below the window is compared exactly, which works because both sides are
    // the same float literal and not a computed value.
    EXPECT_EQ(view.Module()->GetNode().LocalPosition().y, -10.18f);
    // The cycle's first entry names an unsupported module: the module's default.
    Core::Modules::SaveModule::SaveGlobalValue<int>(Views::CoinsPlaneView::kCounterKey, 0);
    view.Show();
    game.Platform().Frames(2);
    // The view sits at 2.75 when a module is shown below the window and at 1.0 when the window
    // stands alone, as the third showing here confirms.
    EXPECT_EQ(view.GetNode().LocalPosition().y, 2.75f);
    EXPECT_EQ(view.Module()->ActiveVariant().name, "coins");
    EXPECT_FALSE(view.window->IsGiftActive());
    view.Hide(nullptr);
    game.Platform().Advance(1.0);

    // The counter picks the cycle entry. Writing it before each Show makes the chosen entry
    // independent of whether the previous showing was counted.
    Core::Modules::SaveModule::SaveGlobalValue<int>(Views::CoinsPlaneView::kCounterKey, 1);
    view.Show();
    game.Platform().Frames(2);
    EXPECT_EQ(view.Module()->ActiveVariant().name, "gift");
    // A gift has nothing for the player to decide in the module, so it counts as processed from
    // the start. The window's success alone is then enough for Reload to close the view.
    EXPECT_TRUE(view.Module()->IsProcessed());
    EXPECT_TRUE(view.window->IsGiftActive());
    view.window->HandleSuccess();
    view.Reload();
    game.Platform().Advance(1.0);
    EXPECT_FALSE(view.IsVisible());
    // A showing finished through its window moves the counter one step, from the 1 saved above to
    // 2.
    EXPECT_EQ(Views::CoinsPlaneView::Counter(), 2);

    Core::Modules::SaveModule::SaveGlobalValue<int>(Views::CoinsPlaneView::kCounterKey, 3);
    view.Show();
    game.Platform().Frames(2);
    EXPECT_EQ(view.GetNode().LocalPosition().y, 1.0f);
    // This entry has no module: the node is switched off, yet it reports itself processed.
    // Otherwise the view would wait for a choice that cannot be made.
    EXPECT_FALSE(view.Module()->GetNode().ActiveFlag());
    EXPECT_TRUE(view.Module()->IsProcessed());
}

TEST_F(OfferViewsTest, ThePlaneOfferTakesTheThresholdAtOrBelowTheLastRewardAndNamesItsOffer) {
    auto& view = MakeView<Views::PassiveOfferView, Windows::PassiveOfferWindow>("PassiveOfferView");
    // Exactly on a threshold, to show that the comparison includes equality: a last reward of 40
    // takes the offer listed at 40.
    Core::Game::Economy().SetLastReward(40.0);
    view.Show();
    game.Platform().Frames(2);
    EXPECT_EQ(view.window->ActiveVariant().name, "hc_rv_coins_10min");
    EXPECT_EQ(view.Offer().offerName, "passive_offer_coins");
    view.Hide(nullptr);
    game.Platform().Advance(1.0);

    // Between 1e3 ("hc_rv_booster_2x_5min") and 2e4.
    Core::Game::Economy().SetLastReward(5000.0);
    view.Show();
    game.Platform().Frames(2);
    EXPECT_EQ(view.window->ActiveVariant().name, "hc_rv_booster_2x_5min");
    // The offer name follows the chosen window, so it changes from coins to booster between two
    // showings of the same view.
    EXPECT_EQ(view.Offer().offerName, "passive_offer_booster");
    view.Hide(nullptr);
    game.Platform().Advance(1.0);

    // Below every threshold: the window's default, logged.
    EXPECT_EQ(view.SettingsFor(1.0).window, "booster");
    EXPECT_TRUE(game.Platform().Log().Has(Engine::LogLevel::Error, "[Passive offer] No offer at or below 1"));
    // The diamond table's thresholds join the coin table's.
    EXPECT_EQ(view.SettingsFor(3.0e4).window, "booster_10x_20min");
    // The size of the merged table, so an entry lost or added while joining the two shows up here.
    EXPECT_EQ(view.Offers().size(), 69u);
}

TEST_F(OfferViewsTest, AThresholdInBothTablesKeepsTheCoinOffer) {
    auto& view = MakeView<Views::PassiveOfferView, Windows::PassiveOfferWindow>("PassiveOfferView");
    // One key repeats a coin threshold and the other lies above the rest. The second proves that
    // this replaced table was really read, so the coin result at 40 comes from precedence and not
    // from a table that was ignored.
    SDK::RemoteConfig::DiamondPassiveOffers.SetValue(
        R"({"4.00e+01": {"window": "coins_4h"}, "1.00e+80": {"window": "coins_4h"}})");
    // The economy is set up again before the refresh event, so the view rebuilds its offers from
    // the new values.
    Core::Game::InitiateEconomy();
    SDK::RemoteConfig::OnConfigRefreshed.Raise();
    EXPECT_EQ(view.SettingsFor(40.0).window, "hc_rv_coins_10min");
    // 2e80 is at or above the added 1e80 threshold, so the entry from the diamond table wins.
    EXPECT_EQ(view.SettingsFor(2.0e80).window, "coins_4h");
    EXPECT_TRUE(game.Platform().Log().Has(Engine::LogLevel::Error,
                                          "[Passive offer] Threshold 40 is in both offer tables"));
}

TEST_F(OfferViewsTest, AfterAShortAbsenceTheOfflineEarningsViewShowsThePlainWindowAndKeepsItsCounter) {
    auto& view = MakeView<Views::PassiveIncomeView, Windows::PassiveIncomeWindow>("PassiveIncomeView");
    game.Platform().ClearLogLines();
    view.Show();
    game.Platform().Frames(2);
    EXPECT_TRUE(game.Platform().HasLogLine("Show() - passive income view"));
    EXPECT_EQ(view.window->ActiveVariant().name, "coins_multiplicable_passive_income");
    EXPECT_EQ(view.window->description->text, "Multiply your reward x2!");
    EXPECT_EQ(view.GetNode().LocalPosition().y, 1.0f);
    // With no module in play, declining the window settles the whole showing, and Reload then lets
    // the view close.
    view.window->Cancel();
    view.Reload();
    game.Platform().Advance(1.0);
    EXPECT_FALSE(view.IsVisible());
    // A short absence does not use the cycle, so it must not move the cycle on either.
    EXPECT_EQ(Views::PassiveIncomeView::Counter(), 0);
}

TEST_F(OfferViewsTest, AfterALongAbsenceTheOfflineEarningsViewTakesItsCycleAndAdvancesItsCounter) {
    auto& view = MakeView<Views::PassiveIncomeView, Windows::PassiveIncomeWindow>("PassiveIncomeView");
    SDK::RemoteConfig::PassiveIncomeCycle.SetValue(
        R"([{"window": "coins_multiplicable_passive_income", "module": "coins_free"}, {"window": "coins_multiplicable_passive_income"}])");
    SDK::RemoteConfig::OnConfigRefreshed.Raise();
    // Saves the leave date first and then moves the clock, so the view finds an absence of five
    // hours, long enough for the cycle.
    Core::Game::Get<Core::Modules::PassiveIncomeModule>()->SaveLocationDate();
    game.Platform().ShiftNow(Engine::TimeSpan::FromHours(5.0));
    view.Show();
    game.Platform().Frames(2);
    // The counter starts at 0, so the first of the two entries is taken: the one with a module,
    // which also lifts the view to 2.75.
    EXPECT_EQ(view.Module()->ActiveVariant().name, "coins_free");
    EXPECT_EQ(view.GetNode().LocalPosition().y, 2.75f);
    // Paying moves the leave date to now: the counter still follows what the view showed.
    Core::Game::Get<Core::Modules::PassiveIncomeModule>()->SaveLocationDate();
    // Window and module each hold an offer of their own, so both are declined before Reload is
    // asked to close the view.
    view.Module()->Cancel();
    view.window->Cancel();
    view.Reload();
    game.Platform().Advance(1.0);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(Views::PassiveIncomeView::Counter(), 1);
}

TEST_F(OfferViewsTest, TheScenesRankUpWindowShowsItsRewardPaysItOnceAndReportsTheChoice) {
    auto* found = SceneView<Views::RankUpView>();
    ASSERT_NE(found, nullptr);
    Views::RankUpView& view = *found;
    Experience().SetRank(1);
    GoOnline();
    // Both choices of one showing: the declined one pays the plain amount and reports "free", the video
    // pays the multiplied amount and reports nothing.
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "declined");
        Experience().SetIsRankRewardClaimed(false);
        // Read anew in each pass because the first pass raises it: the passes go from 1 to 2 and
        // from 2 to 3.
        const int rank = Experience().Rank();
        view.Show();
        game.Platform().Advance(0.5);
        ASSERT_TRUE(view.IsVisible());
        EXPECT_EQ(view.window->ActiveVariant().name, "coins_multiplicable_purple");
        EXPECT_EQ(view.window->background->sprite, "offer_bg_purple");
        // The scene's view builds a real reward object. The cast yields null for another reward
        // type, so this also checks which kind the variant created.
        auto* reward = dynamic_cast<Rewards::MultiplicableCoinsReward*>(view.window->LiveReward());
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(reward->GetNode().ActiveInTree());

        // Baselines taken just before the tap, so payments and reports of the first pass do not
        // count in the second.
        const double coins = Coins();
        const std::size_t reports = AdOffers().size();
        // The buttons are "free" (a video) then "no_thanks".
        game.Platform().Tap(ButtonNode(view, watch ? 0 : 1));
        game.Platform().Frames(1);
        if (watch) {
            ASSERT_TRUE(ads.watching);
            EXPECT_EQ(ads.placements.back(), "rank_up");
            // The reward is paid once the video is answered, so the answer and another frame come
            // before the coins are read.
            ads.Answer(true);
            game.Platform().Frames(1);
        }
        // The amount is measured and not predicted, and then serves as the reference for the
        // checks that nothing more is paid.
        const double paid = Coins() - coins;
        EXPECT_GT(paid, 0.0);
        const std::vector<Platform::AnalyticsCall> sent = AdOffers();
        ASSERT_EQ(sent.size(), reports + (watch ? 0u : 1u));
        if (!watch) {
            EXPECT_EQ(Text(sent.back(), "chosen_variant"), "free");
            EXPECT_EQ(Text(sent.back(), "offer_id"), "window_coins_multiplicable_purple");
            EXPECT_EQ(Text(sent.back(), "offer_name"), "rank_up");
        }
        // Nothing pays or reports twice in one showing.
        view.window->HandleSuccess();
        view.window->Cancel();
        PlayOut();
        EXPECT_DOUBLE_EQ(Coins(), coins + paid);
        EXPECT_EQ(AdOffers().size(), sent.size());

        // Both offers of the showing taken, the view closes on its own.
        game.Platform().Advance(1.0);
        EXPECT_FALSE(view.IsVisible());
        EXPECT_EQ(Experience().Rank(), rank + 1);
        EXPECT_DOUBLE_EQ(Coins(), coins + paid);
    }
}

TEST_F(OfferViewsTest, TheScenesOfflineEarningsViewTakesItsCycleOnlyAfterALongAbsenceAndCountsOnlyThat) {
    auto* view = SceneView<Views::PassiveIncomeView>();
    ASSERT_NE(view, nullptr);
    struct Case {
        double hours;
        int counterAfter;
    };
    // The cases run in this order because the counter carries over: 3 hours leaves it at 0, 5
    // hours makes it 1, and exactly 4 hours makes it 2, so the limit itself already counts as a
    // long absence.
    for (const Case c : {Case{3.0, 0}, Case{5.0, 1}, Case{4.0, 2}}) {
        SCOPED_TRACE(c.hours);
        ReturnAfter(Engine::TimeSpan::FromHours(c.hours));
        ASSERT_TRUE(view->IsVisible());
        // The compiled cycle holds the plain window alone, so both show it, where the scene put the view.
        EXPECT_EQ(view->window->ActiveVariant().name, "coins_multiplicable_passive_income");
        EXPECT_FALSE(view->Module()->GetNode().ActiveFlag());
        // Compared with the view's own position field and not a fixed number, because the scene
        // decides where this view rests.
        EXPECT_EQ(view->GetNode().LocalPosition().y, view->position);
        // Lets the exit button come in before it is tapped, since a tap on a hidden button would
        // not leave the view.
        game.Platform().Advance(0.6);
        TapExit(*view);
        PlayOut();
        game.Platform().Advance(1.0);
        EXPECT_FALSE(view->IsVisible());
        EXPECT_EQ(Views::PassiveIncomeView::Counter(), c.counterAfter);
    }
}

TEST_F(OfferViewsTest, TheScenesOfflineEarningsViewDoublesByTheVideoOrPaysPlainlyAndReportsFreeThenCloses) {
    auto* view = SceneView<Views::PassiveIncomeView>();
    ASSERT_NE(view, nullptr);
    GoOnline();
    enum class Way { Video, Exit, Back };
    for (const Way way : {Way::Video, Way::Exit, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        ReturnAfter(Engine::TimeSpan::FromHours(2));
        ASSERT_TRUE(view->IsVisible());
        // Copied before any choice is made, so the expected payment does not depend on what the
        // view still holds after paying.
        const double earnings = view->HeldEarnings().value().reward;
        // 2 h is 7200 s, which at 10 coins a second gives 72000. The tolerance of 30 coins allows
        // for three seconds of game time around the return.
        EXPECT_NEAR(earnings, 72000.0, 30.0);
        // The place, the time away and the earnings on the window; its one button plays the video.
        EXPECT_EQ(view->window->title->text, "Offline Bonus");
        auto* reward = dynamic_cast<Rewards::PassiveIncomeRewardRework*>(view->window->LiveReward());
        ASSERT_NE(reward, nullptr);
        EXPECT_NE(reward->locationName->text.find(
                      Core::Game::Localization().GetTranslation(Core::Game::GetCurrentLocation().i2Key)),
                  std::string::npos);
        // rfind with start 0 can match only at the beginning, so the text must start with "2h"
        // while smaller units may follow.
        EXPECT_EQ(reward->elapsedTime->text.rfind("2h", 0), 0u) << reward->elapsedTime->text;
        ASSERT_EQ(view->window->buttons.size(), 1u);

        const double coins = Coins();
        const std::size_t reports = AdOffers().size();
        game.Platform().Advance(0.6);
        switch (way) {
            case Way::Video:
                game.Platform().Tap(ButtonNode(*view, 0));
                game.Platform().Frames(1);
                ASSERT_TRUE(ads.watching);
                EXPECT_EQ(ads.placements.back(), "passive_income");
                ads.Answer(true);
                break;
            case Way::Exit:
                TapExit(*view);
                break;
            case Way::Back:
                Back();
                break;
        }
        game.Platform().Frames(1);
        // With earnings of 72000 the video adds 144000, while the exit button and the back key
        // both add 72000.
        EXPECT_DOUBLE_EQ(Coins(), coins + earnings * (way == Way::Video ? 2.0 : 1.0));
        const std::vector<Platform::AnalyticsCall> sent = AdOffers();
        if (way == Way::Video) {
            EXPECT_EQ(sent.size(), reports);
        } else {
            // Leaving by button or back key counts as choosing the free variant and sends one
            // event. The video path sends none, as checked above.
            ASSERT_EQ(sent.size(), reports + 1);
            EXPECT_EQ(Text(sent.back(), "chosen_variant"), "free");
            EXPECT_EQ(Text(sent.back(), "offer_name"), "passive_income");
            EXPECT_EQ(Text(sent.back(), "offer_id"), "window_coins_multiplicable_passive_income");
        }
        // The pop-up plays, then the view closes; a resume at once has nothing left to show.
        EXPECT_TRUE(module->claimAnimation->IsBusy());
        PlayOut();
        game.Platform().Advance(1.0);
        EXPECT_FALSE(view->IsVisible());
        // The log is cleared just before the resume, so a "shown" line found afterwards could come
        // only from a second showing.
        game.Platform().ClearLogLines();
        Core::Game::OnLoad();
        game.Platform().Advance(1.0);
        EXPECT_FALSE(view->IsVisible());
        EXPECT_FALSE(game.Platform().HasLogLine("Offline earnings shown"));
        EXPECT_DOUBLE_EQ(Coins(), coins + earnings * (way == Way::Video ? 2.0 : 1.0));
    }
}

TEST_F(OfferViewsTest, OfflineEarningsShownDuringTheClosingShrinkAreTheOnesTheNextShowingPays) {
    auto* view = SceneView<Views::PassiveIncomeView>();
    ASSERT_NE(view, nullptr);
    // Called directly with an amount and a duration, so the test controls both showings without
    // saved dates or rates.
    view->ShowPassiveIncome(300.0, Engine::TimeSpan::FromHours(1));
    game.Platform().Advance(0.6);
    TapExit(*view);
    PlayOut();
    // The overlap under test needs the shrink to be still running after the pop-up has ended.
    // Without this check the second call could be an ordinary showing on a closed view.
    ASSERT_TRUE(view->IsExiting());
    view->ShowPassiveIncome(500.0, Engine::TimeSpan::FromHours(2));
    game.Platform().Frames(1);
    ASSERT_TRUE(view->IsVisible());
    ASSERT_TRUE(view->HeldEarnings().has_value());
    // The 500 must replace the 300 in the view and also reach the new reward object, since the
    // reward is what pays.
    EXPECT_DOUBLE_EQ(view->HeldEarnings()->reward, 500.0);
    auto* reward = dynamic_cast<Rewards::PassiveIncomeRewardRework*>(view->window->LiveReward());
    ASSERT_NE(reward, nullptr);
    EXPECT_DOUBLE_EQ(reward->Amount(), 500.0);
    // Read after the first showing has paid, so the expected gain is the second amount alone. If
    // the reward had kept the old earnings, this would come out as 300.
    const double coins = Coins();
    game.Platform().Advance(0.6);
    TapExit(*view);
    EXPECT_DOUBLE_EQ(Coins(), coins + 500.0);
}

}  // namespace
}  // namespace OffersTests
