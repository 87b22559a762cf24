/*
 * Runs a whole game on a virtual platform and works its manager screens by tapping, as a player
 * would, then compares what they show with the workplace's manager collection and with the coin
 * and diamond balances. The tests first shape a collection, open the list through the workplace's
 * button and read tabs, rows and views back from the screen. Screens open and close over virtual
 * time, so each change of screen is followed by an Advance before the next check. Some methods are
 * also called directly, to show that they refuse what their button no longer offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ManagerBadgeGame.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/ManagerListTypeSelector.h"
#include "game/interface/buttons/OpenManagersScreenButton.h"
#include "game/interface/buttons/PurchaseButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/cards/SelectableManagerView.h"
#include "game/interface/framework/GameColors.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/screens/CurrentManagerScreen.h"
#include "game/interface/screens/ManagersScreen.h"
#include "game/interface/screens/SelectFarmerScreen.h"
#include "game/interface/screens/SellManagerScreen.h"
#include "game/interface/scroll/VerticalElementScroll.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Interface {
namespace {

using Gameplay::Managers::FarmManager;
using GameTests::ManagerBadgeGame;

struct ManagersScreensTest : ManagerBadgeGame {
    void SetUp() override {
        StartWithFieldZeroAt(20);
        SetDiamonds(1000.0);
    }
    // The flag belongs to no fixture object, so a value left set by one test would carry over into
    // the next one in the same process.
    void TearDown() override { SDK::RemoteConfig::ManagersBoostersForAds.SetValue(false); }

    static ManagersScreen& List() { return *Module().Get<ManagersScreen>(); }
    static SellManagerScreen& Sale() { return *Module().Get<SellManagerScreen>(); }
    static CurrentManagerScreen& Current() { return *Module().Get<CurrentManagerScreen>(); }
    // The result is dereferenced unchecked, so the workplace passed in must have such a button
    // somewhere below its node.
    static Buttons::OpenManagersScreenButton& OpenButtonOf(const Engine::Component& workplace) {
        return *workplace.GetNode().FindInChildren<Buttons::OpenManagersScreenButton>(true);
    }
    static bool Shown(const Engine::Ref<Engine::Node>& node) { return node.Get()->ActiveFlag(); }
    // A manager hired into field 0's list without a price paid, as an earlier session left it.
    static FarmManager Hired(double price = 100.0) {
        // The list gets its own copy of the manager. Later edits have to go through the
        // collection, since changing the returned value leaves the listed one as it was; its Id
        // still serves to find the entry.
        auto& collection = CollectionOf(0);
        FarmManager manager = collection.CreateManager(price);
        collection.List()->push_back(manager);
        collection.Save();
        return manager;
    }
    // The half second lets the opening finish. A failed ASSERT here leaves only this helper, not
    // the calling test, which then runs on with a hidden list.
    void OpenListOfFieldZero() {
        Tap(OpenButtonOf(FieldAt(0)));
        game.Platform().Advance(0.5);
        ASSERT_TRUE(List().IsVisible());
    }
};

TEST_F(ManagersScreensTest, TheListOpensOnTheAssignedManagersTabOrElseOnTheFirstBoosterType) {
    OpenListOfFieldZero();
    EXPECT_EQ(List().CurrentCollection(), &CollectionOf(0));
    EXPECT_EQ(List().header->text, FieldAt(0).ManagersWindowHeader());
    // With nobody at work there is no manager to take the tab from, so the first booster type
    // decides.
    EXPECT_EQ(List().CurrentListType(), CollectionOf(0).PossibleBoosters().front().first);
    EXPECT_FALSE(List().assignedManagerView->GetNode().ActiveFlag());
    List().Hide();
    game.Platform().Advance(0.5);

    AssignManagerTo(0);
    // The last type is chosen on purpose: the first is also the fallback, so a list that ignored
    // the assigned manager would still pass with it.
    CollectionOf(0).AssignedManager()->BoosterType = CollectionOf(0).PossibleBoosters().back().first;
    CollectionOf(0).Save();
    OpenListOfFieldZero();
    EXPECT_EQ(List().CurrentListType(), CollectionOf(0).PossibleBoosters().back().first);
    EXPECT_TRUE(List().assignedManagerView->GetNode().ActiveFlag());
    EXPECT_EQ(List().assignedManagerView->ManagerId(), CollectionOf(0).AssignedManagerId());
    // The tabs follow the collection's booster types, the shown one raised.
    const auto& boosters = CollectionOf(0).PossibleBoosters();
    // The last type is the shown one here, so with three types the sorting orders would read 5, 5,
    // 25.
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        EXPECT_EQ(List().typeSelectors[i]->stateRenderer->sortingOrder, i + 1 == boosters.size() ? 25 : 5);
    }
}

TEST_F(ManagersScreensTest, TheFirstHireGoesToWorkAndTheNextJoinsTheListOnItsTab) {
    OpenListOfFieldZero();
    // Read before any hire, because the balance check further down needs the price charged for the
    // first manager.
    const double price = CollectionOf(0).HirePrice();
    // Half a coin short: the tap must neither hire nor take anything.
    Coins().SetCurrent(price - 0.5);
    Tap(*List().hireButton.Get());
    EXPECT_TRUE(CollectionOf(0).List()->empty());
    EXPECT_DOUBLE_EQ(Coins().Current(), price - 0.5);

    Coins().SetCurrent(1e9);
    Tap(*List().hireButton.Get());
    ASSERT_EQ(CollectionOf(0).List()->size(), 1u);
    EXPECT_TRUE(CollectionOf(0).HasAssignedManager());
    EXPECT_DOUBLE_EQ(Coins().Current(), 1e9 - price);
    // The first hire is put to work at once. It counts in the collection's list but gets no row,
    // as rows are for unassigned managers.
    EXPECT_TRUE(List().Rows().empty());

    Tap(*List().hireButton.Get());
    ASSERT_EQ(CollectionOf(0).List()->size(), 2u);
    ASSERT_EQ(List().Rows().size(), 1u);
    const std::string second = List().Rows().front()->ManagerId();
    EXPECT_NE(second, CollectionOf(0).AssignedManagerId());
    // The expected tab is read from the row, because the test does not fix which booster type a
    // hire gets.
    EXPECT_EQ(List().CurrentListType(), List().Rows().front()->AssignedManager()->BoosterType);
}

TEST_F(ManagersScreensTest, RowsStandForTheUnassignedManagersOfTheTabWithTheScrollSizedToThem) {
    AssignManagerTo(0);
    // None, one and several rows cover the empty notice, the lower bound of the scroll limit and
    // its growth.
    for (int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        // Another type's manager never shows on this tab.
        FarmManager other = CollectionOf(0).CreateManager(10.0);
        // The type has to be set before the push, which copies the manager into the list.
        other.BoosterType = CollectionOf(0).PossibleBoosters().front().first;
        CollectionOf(0).List()->push_back(other);
        for (int i = 0; i < count; ++i) {
            Hired();
        }
        OpenListOfFieldZero();
        const auto type = CollectionOf(0).AssignedManager()->BoosterType;
        // Built from the collection in list order, so the comparison below checks the order of the
        // rows as well as their number.
        std::vector<std::string> expected;
        for (const FarmManager& manager : *CollectionOf(0).List()) {
            if (!manager.IsAssigned && manager.BoosterType == type) {
                expected.push_back(manager.Id);
            }
        }
        // Guards the setup: it fails if Hired() made managers of another type than the assigned
        // one, or if the extra manager fell on this tab, and the row checks would then prove
        // little.
        ASSERT_EQ(static_cast<int>(expected.size()), count);
        ASSERT_EQ(List().Rows().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(List().Rows()[i]->ManagerId(), expected[i]);
            // Rows hang downwards 3.75 apart, so the fourth sits at -11.25.
            EXPECT_FLOAT_EQ(List().Rows()[i]->GetNode().LocalPosition().y, static_cast<float>(i) * -3.75f);
        }
        const float n = static_cast<float>(count);
        // Four rows give 3 * 3.75 + 0.45 = 11.7. One row gives 0.45, and for none the formula
        // would fall to -3.3, so the limit is held at 0.45.
        EXPECT_FLOAT_EQ(List().listContainer->scrollAreaLimitBottomY,
                        std::max((n - 1.0f) * 3.75f + 0.45f, 0.45f));
        const auto* area = List().listContainer->GetNode().GetComponent<Engine::TapBox>();
        // The touch area is two rows taller than the content: 22.5 for four rows, and still 7.5
        // for none. Its offset moves down by 2 for each row, to -8 for four.
        EXPECT_FLOAT_EQ(area->Size().y, (n + 2.0f) * 3.75f);
        EXPECT_FLOAT_EQ(area->Offset().y, n * -2.0f);
        // The notice goes by the rows of this tab, not by the whole list, which holds the other
        // type's manager even when count is 0.
        EXPECT_EQ(Shown(List().noManagersInfo), count == 0);
        List().Hide();
        game.Platform().Advance(0.5);
        auto& list = *CollectionOf(0).List();
        // Only the manager at work is kept, so the next count starts from the same list as the
        // first one did.
        std::erase_if(list, [](const FarmManager& m) { return !m.IsAssigned; });
        CollectionOf(0).Save();
    }
}

TEST_F(ManagersScreensTest, UnassignShowsOnlyBesideAManagerAtWorkAndMovesTheListToItsTab) {
    AssignManagerTo(0);
    OpenListOfFieldZero();
    // Alone in the list: the notice, and nobody to swap in.
    EXPECT_TRUE(Shown(List().noManagersInfo));
    EXPECT_FALSE(List().unassignButton->GetNode().ActiveFlag());
    List().Hide();
    game.Platform().Advance(0.5);

    // Field 0 is looked at twice in this test. In between come managers for workplaces 1 and 2 and
    // the visit to collection 3, and the button goes from hidden to shown.
    AssignManagerTo(1);
    AssignManagerTo(2);
    // Collection 3 has nobody at work. It is put into the screen directly instead of through a
    // workplace's button.
    List().SetCollection(CollectionOf(3), FieldAt(3).ManagersWindowHeader());
    List().Show();
    game.Platform().Advance(0.5);
    EXPECT_FALSE(List().unassignButton->GetNode().ActiveFlag());
    const std::size_t before = CollectionOf(3).List()->size();
    // The button is hidden here, so the method is called directly: with nobody assigned it must
    // leave the list as long as it was.
    List().UnassignCurrentManager(true);
    EXPECT_FALSE(CollectionOf(3).HasAssignedManager());
    EXPECT_EQ(CollectionOf(3).List()->size(), before);
    List().Hide();
    game.Platform().Advance(0.5);

    OpenListOfFieldZero();
    ASSERT_TRUE(List().unassignButton->GetNode().ActiveFlag());
    // Id and type are noted before the tap, since afterwards the collection has no assigned
    // manager to ask.
    const std::string id = CollectionOf(0).AssignedManagerId();
    const auto type = CollectionOf(0).AssignedManager()->BoosterType;
    Tap(*List().unassignButton.Get());
    EXPECT_FALSE(CollectionOf(0).HasAssignedManager());
    EXPECT_EQ(List().CurrentListType(), type);
    // Searched by id, so the test does not depend on where in the list the freed manager lands.
    bool listed = false;
    for (const auto& row : List().Rows()) {
        listed = listed || row->ManagerId() == id;
    }
    EXPECT_TRUE(listed);
    EXPECT_FALSE(List().assignedManagerView->GetNode().ActiveFlag());
}

TEST_F(ManagersScreensTest, ASalePaysHalfTheHirePriceOrAllOfItAfterTheVideoAndOnlyOnce) {
    AssignManagerTo(0);
    // Both cost 1000, so it doesn't matter which row comes first: a plain sale pays 500 and one
    // after a video 1000.
    const FarmManager first = Hired(1000.0);
    const FarmManager second = Hired(1000.0);
    // Starting from zero makes the balance equal to what the sales have paid so far.
    Coins().SetCurrent(0.0);
    OpenListOfFieldZero();
    ASSERT_EQ(List().Rows().size(), 2u);
    Tap(*List().Rows().front()->sellButton.Get());
    game.Platform().Advance(0.5);
    ASSERT_TRUE(Sale().IsVisible());
    EXPECT_EQ(Sale().sellPrice->text, "+500");
    EXPECT_EQ(Sale().rewardedButtonCaption->text, "YES x2");
    const std::string sold = Sale().ManagerId();
    Tap(*Sale().sellButton.Get());
    // A second tap during the close pays nothing more.
    game.Platform().Tap(Sale().sellButton->GetNode());
    // A direct call gets past the button as well, and the balance must still be 500.
    Sale().Sell(1.0);
    game.Platform().Advance(3.0);
    EXPECT_DOUBLE_EQ(Coins().Current(), 500.0);
    // Three managers less the sold one: the one at work and the one remaining row.
    EXPECT_EQ(CollectionOf(0).List()->size(), 2u);
    ASSERT_EQ(List().Rows().size(), 1u);
    EXPECT_NE(List().Rows().front()->ManagerId(), sold);

    Tap(*List().Rows().front()->sellButton.Get());
    game.Platform().Advance(0.5);
    // A video closed early pays nothing and sells nobody. The sale screen stays usable, as the
    // next tap goes to the same button without opening it again.
    game.Ads().QueueClosed();
    Tap(*Sale().rewardedSellButton.Get());
    game.Platform().Advance(3.0);
    EXPECT_DOUBLE_EQ(Coins().Current(), 500.0);
    EXPECT_EQ(CollectionOf(0).List()->size(), 2u);
    game.Ads().QueueRewarded();
    Tap(*Sale().rewardedSellButton.Get());
    game.Platform().Advance(3.0);
    // The 500 from the first sale plus the full 1000 for this one.
    EXPECT_DOUBLE_EQ(Coins().Current(), 1500.0);
    EXPECT_EQ(CollectionOf(0).List()->size(), 1u);
    (void)first;
    (void)second;
}

TEST_F(ManagersScreensTest, ARowsBoosterButtonsFollowTheVideoRuleTheTutorialAndItsOwnManager) {
    AssignManagerTo(0);
    Hired();
    OpenListOfFieldZero();
    ManagerView& assigned = *List().assignedManagerView.Get();
    ManagerView& row = *List().Rows().front().Get();
    // The first four fields set the scene; plain and video say which of the two booster buttons
    // must then be enabled.
    struct Case {
        bool ads;
        bool tutorialDone;
        bool running;
        bool assignedRow;
        bool plain;
        bool video;
    };
    // A running booster or an unassigned row disables both buttons. Otherwise the video button is
    // on only with ads set and the tutorial done: {true, false, false, true} still gives the plain
    // one, {true, true, false, true} the video one.
    const std::vector<Case> cases{
        {false, true, false, true, true, false},   {false, true, true, true, false, false},
        {true, false, false, true, true, false},   {true, true, false, true, false, true},
        {true, true, true, true, false, false},    {true, true, false, false, false, false},
        {false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ads) + std::to_string(c.tutorialDone) + std::to_string(c.running) +
                     std::to_string(c.assignedRow));
        SDK::RemoteConfig::ManagersBoostersForAds.SetValue(c.ads);
        CollectionOf(0).SetTutorialComplete(c.tutorialDone);
        // The end date alone puts the manager into either state: a minute ahead means running,
        // while the earliest date leaves a booster that can be started.
        CollectionOf(0).AssignedManager()->boosterEndDate =
            c.running ? Engine::DateTime::Now().AddMinutes(1.0) : Engine::DateTime::Min();
        ManagerView& view = c.assignedRow ? assigned : row;
        // The inputs were changed behind the view's back and no time passes in the loop, so the
        // view has to be refreshed by hand.
        view.RefreshProgress();
        EXPECT_EQ(!view.enableBooster->IsDisabled(), c.plain);
        EXPECT_EQ(!view.rewardedEnableBooster->IsDisabled(), c.video);
        EXPECT_EQ(Shown(view.adIcon), c.video);
    }
    // During the first-time tutorial with videos on, a plain tap starts the booster and shows no mark.
    SDK::RemoteConfig::ManagersBoostersForAds.SetValue(true);
    CollectionOf(0).SetTutorialComplete(false);
    CollectionOf(0).AssignedManager()->boosterEndDate = Engine::DateTime::Min();
    assigned.RefreshProgress();
    Tap(*assigned.enableBooster.Get());
    EXPECT_TRUE(CollectionOf(0).AssignedManager()->IsActive());
    // An unassigned row's booster never starts the workplace's manager.
    CollectionOf(0).AssignedManager()->boosterEndDate = Engine::DateTime::Min();
    row.EnableManagerBooster();
    EXPECT_FALSE(CollectionOf(0).AssignedManager()->IsActive());
}

TEST_F(ManagersScreensTest, TheBoosterTextsFollowTheClockWhileActiveCoolingDownAndIdle) {
    AssignManagerTo(0);
    OpenListOfFieldZero();
    ManagerView& view = *List().assignedManagerView.Get();
    auto& texts = Core::Game::Localization();
    const FarmManager& manager = *CollectionOf(0).AssignedManager();
    using Utils::Extensions::TimeSpanExtensions;
    EXPECT_EQ(view.duration->text,
              texts.GetTranslation("effect") + " " +
                  texts.GetTranslation("min", static_cast<double>(manager.EffectDuration())));
    EXPECT_FALSE(Shown(view.progressContainer));

    Tap(*view.enableBooster.Get());
    // Longer than one second, so the row has refreshed itself at least once since the tap.
    game.Platform().Advance(1.1);
    const FarmManager& running = *CollectionOf(0).AssignedManager();
    ASSERT_TRUE(running.IsActive());
    // The row refreshes itself every second.
    const std::string earlier = view.duration->text;
    game.Platform().Advance(1.05);
    EXPECT_NE(view.duration->text, earlier);
    // Refreshed at the very moment of comparison. The text may otherwise be up to a second older
    // than the TimeLeft() it is compared with.
    view.RefreshProgress();
    EXPECT_EQ(view.duration->text, texts.GetTranslation("effect") + " " +
                                       TimeSpanExtensions::ToGameFormat(running.TimeLeft(), true));
    EXPECT_EQ(view.effectDescription->color, GameColors::ActiveBooster);
    EXPECT_TRUE(Shown(view.boosterProgress));
    EXPECT_FALSE(Shown(view.cooldownProgress));
    EXPECT_NEAR(view.boosterProgress->LocalScale().x, running.BoosterProgress(), 0.02f);

    // The clock jumps the full effect time plus 0.05 minutes, which is 3 seconds past the end, so
    // the booster is surely over while its cooldown has barely begun.
    game.Platform().ShiftNow(
        Engine::TimeSpan::FromMinutes(static_cast<double>(running.EffectDuration()) + 0.05));
    game.Platform().Advance(1.1);
    const FarmManager& cooling = *CollectionOf(0).AssignedManager();
    ASSERT_TRUE(cooling.HasCooldown());
    view.RefreshProgress();
    std::string ready = texts.GetTranslation("ready_in_time");
    // The translation must contain the word "time", whose four letters give way to the remaining
    // cooldown. Without it find() returns npos and replace() throws.
    ready.replace(ready.find("time"), 4, TimeSpanExtensions::ToGameFormat(cooling.CooldownLeft(), true));
    EXPECT_EQ(view.duration->text, ready);
    EXPECT_EQ(view.effectDescription->color, GameColors::ActiveCooldown);
    EXPECT_TRUE(Shown(view.cooldownProgress));
    EXPECT_FALSE(Shown(view.boosterProgress));
}

TEST_F(ManagersScreensTest, TheBadgeOfAWorkplaceWithAManagerOpensItsCardAndARedrawCostsOnce) {
    AssignManagerTo(0);
    Tap(*BadgeOf(FieldAt(0)).openManagersScreenButton.Get());
    game.Platform().Advance(0.5);
    ASSERT_TRUE(Current().IsVisible());
    EXPECT_EQ(Current().card->id, CollectionOf(0).AssignedManagerId());
    EXPECT_EQ(Current().diamondsCost->text, "<sprite=0> 50");

    // Below the price of 50, so the redraw must be refused and all 20 diamonds stay.
    SetDiamonds(20.0);
    Tap(*Current().diamondsButton.Get());
    game.Platform().Advance(0.5);
    EXPECT_EQ(Currencies().CurrentDiamonds(), 20.0);
    // The short balance may have opened the shop over it; the screen itself stays.
    Module().CloseAllScreens();
    game.Platform().Advance(0.5);
    Tap(*BadgeOf(FieldAt(0)).openManagersScreenButton.Get());
    game.Platform().Advance(0.5);
    game.Ads().QueueClosed();
    Tap(*Current().rewardedButton.Get());
    game.Platform().Advance(3.0);
    EXPECT_TRUE(Current().IsVisible());

    SetDiamonds(200.0);
    Tap(*Current().diamondsButton.Get());
    // Both repeats come before any time is advanced, while the card is still closing. Together
    // with the first tap they may cost 50 only once, so 200 becomes 150.
    game.Platform().Tap(Current().diamondsButton->GetNode());
    Current().RedrawForDiamonds();
    EXPECT_EQ(Currencies().CurrentDiamonds(), 150.0);
    auto* draw = Module().Get<SelectFarmerScreen>();
    // The draw screen waits for the card to close: it is still hidden right after the payment and
    // visible half a second later.
    EXPECT_FALSE(draw->IsVisible());
    game.Platform().Advance(0.5);
    EXPECT_FALSE(Current().IsVisible());
    EXPECT_TRUE(draw->IsVisible());
    EXPECT_EQ(draw->CurrentCollection(), &CollectionOf(0));
}

}  // namespace
}  // namespace Interface
