/*
 * Tests the card draw in which the player picks a manager for field 0, may retry for diamonds or a
 * rewarded video, and then claims the pick. The tests run a whole game and mostly act through
 * taps, advancing time so that card moves and screen changes finish. The usual path is open, pick,
 * then retry or claim, and a retry goes back to the picking step unless only one card is left.
 * After a claim the draw closes, the unlock screen reveals the manager, and the field starts to
 * work by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/ManagerBadgeGame.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/buttons/ScreenControlButton.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/framework/ScreenFrame.h"
#include "game/interface/screens/SelectFarmerScreen.h"
#include "game/interface/screens/TutorialFarmerScreen.h"
#include "game/interface/screens/UnlockFieldScreen.h"

namespace Interface {
namespace {

using GameTests::ManagerBadgeGame;

// The draw opened from field 0's badge at level 4, through the player's taps.
struct SelectFarmerScreenTest : ManagerBadgeGame {
    void SetUp() override {
        StartWithFieldZeroAt(4);
        SetDiamonds(1000.0);
    }
    // The remote setting is reached statically and outlives a single test, so a test that turns it
    // on would otherwise change the draws of those that follow.
    void TearDown() override { SDK::RemoteConfig::ResetManagersCardsOnRetry.SetValue(false); }

    static SelectFarmerScreen& Draw() { return *Module().Get<SelectFarmerScreen>(); }
    static FarmerCardDisplay& Card(std::size_t index) { return *Draw().cards.at(index).Get(); }
    static bool Shown(const Engine::Ref<Engine::Node>& node) { return node.Get()->ActiveFlag(); }
    // Returns the cards still in play, in the order of the screen's list. Retries without the
    // reset switch cards off, so the size of this list tells how many candidates are left.
    static std::vector<FarmerCardDisplay*> ActiveCards() {
        std::vector<FarmerCardDisplay*> active;
        for (const auto& card : Draw().cards) {
            if (card->GetNode().ActiveFlag()) {
                active.push_back(card.Get());
            }
        }
        return active;
    }
    // A set drops duplicates, so a size of 4 also proves that the four candidates differ.
    static std::set<std::string> CandidateIds() {
        std::set<std::string> ids;
        for (const auto& manager : Draw().CurrentCharacters()) {
            ids.insert(manager.Id);
        }
        return ids;
    }
    // Compares x, y and the horizontal scale with a small tolerance, since the cards arrive by
    // animation. Depth is not compared.
    static bool OnPlace(const Engine::Node& card, const Engine::Node& place) {
        const Engine::Vector3 a = card.LocalPosition();
        const Engine::Vector3 b = place.LocalPosition();
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
               std::abs(card.LocalScale().x - place.LocalScale().x) < 1e-3f;
    }
    // Each card must lie on the place with its own index, so cards shuffled among the right places
    // do not count as home.
    static bool OnHomePlaces() {
        for (std::size_t i = 0; i < Draw().cards.size(); ++i) {
            if (!OnPlace(Card(i).GetNode(), *Draw().cardsPositions4.at(i).Get())) {
                return false;
            }
        }
        return true;
    }

    void OpenDraw() {
        Tap(*BadgeOf(FieldAt(0)).openManagersScreenButton.Get());
        game.Platform().Advance(0.5);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(Draw().IsVisible());
    }
    void Pick(std::size_t index) {
        Tap(*Card(index).button.Get());
        // Long enough for the picked card to reach the centre and finish turning, so the claim
        // step is ready when this returns.
        game.Platform().Advance(1.3);
    }
    // For use after a retry, when it is not known in advance which indexes are still active.
    void PickFirstActive() {
        auto active = ActiveCards();
        ASSERT_FALSE(active.empty());
        Tap(*active.front()->button.Get());
        game.Platform().Advance(1.3);
    }
    void RetryWithDiamonds() {
        Tap(*Draw().diamondsButton.Get());
        game.Platform().Advance(0.2);
    }
};

TEST_F(SelectFarmerScreenTest, TheDrawOpensWithFourFaceDownCandidatesAndThePickTurnsInTheCentre) {
    OpenDraw();
    EXPECT_EQ(ActiveCards().size(), 4u);
    EXPECT_EQ(CandidateIds().size(), 4u);
    EXPECT_TRUE(OnHomePlaces());
    EXPECT_EQ(Draw().diamondRetryCost->text, "<sprite=0> 50");
    for (std::size_t i = 0; i < 4; ++i) {
        // cardFront is the cover: while it is active the card lies face down, and a turned card
        // has it switched off.
        EXPECT_TRUE(Card(i).cardFront->ActiveFlag());
        EXPECT_EQ(Card(i).id, Draw().CurrentCharacters()[i].Id);
    }
    EXPECT_TRUE(Shown(Draw().firstStepContainer));
    EXPECT_FALSE(Shown(Draw().secondStepContainer));

    Tap(*Card(2).button.Get());
    game.Platform().Advance(0.3);
    // Half way through the turn the cover stands edge on.
    EXPECT_FALSE(Shown(Draw().secondStepContainer));
    game.Platform().Advance(1.0);
    EXPECT_TRUE(OnPlace(Card(2).GetNode(), *Draw().selectedPosition.Get()));
    EXPECT_FALSE(Card(2).cardFront->ActiveFlag());
    EXPECT_FLOAT_EQ(Card(2).cardBack->LocalEulerAngles().y, 0.0f);
    EXPECT_TRUE(Card(2).rays->ActiveFlag());
    EXPECT_TRUE(Card(2).GetNode().GetComponent<Engine::DrawGroup>()->Enabled());
    // The cards not chosen are uncovered too, but only the pick has rays.
    for (std::size_t i : {0u, 1u, 3u}) {
        EXPECT_FALSE(Card(i).cardFront->ActiveFlag());
        EXPECT_FALSE(Card(i).rays->ActiveFlag());
    }
    // The three cards may take the side places in any order, so the x positions are compared as
    // sets. They are rounded to hundredths because sets compare exactly and animated floats may
    // not.
    std::set<float> asideX;
    for (std::size_t i : {0u, 1u, 3u}) {
        asideX.insert(std::round(Card(i).GetNode().LocalPosition().x * 100.0f));
    }
    std::set<float> placesX;
    for (const auto& place : Draw().positions3Remaining) {
        placesX.insert(std::round(place->LocalPosition().x * 100.0f));
    }
    EXPECT_EQ(asideX, placesX);
    EXPECT_FALSE(Shown(Draw().firstStepContainer));
    EXPECT_TRUE(Shown(Draw().secondStepContainer));

    // Further cards are ignored until the next step.
    Tap(*Card(0).button.Get());
    game.Platform().Advance(1.0);
    // The tap on card 0 must change neither the selection nor the card in the centre.
    EXPECT_EQ(Draw().SelectedCard(), &Card(2));
    EXPECT_TRUE(OnPlace(Card(2).GetNode(), *Draw().selectedPosition.Get()));
}

TEST_F(SelectFarmerScreenTest, WithoutTheResetThreeRetriesLeaveOneCardThatCanOnlyBeClaimed) {
    OpenDraw();
    Pick(0);
    RetryWithDiamonds();
    EXPECT_EQ(ActiveCards().size(), 3u);
    // One retry costs 50, so the balance goes from 1000 to 950, and after three retries it is 850.
    EXPECT_EQ(Currencies().CurrentDiamonds(), 950.0);
    // The three left lie face down, shuffled among the three places.
    std::set<float> placesX;
    for (const auto& place : Draw().cardsPositions3) {
        placesX.insert(std::round(place->LocalPosition().x * 100.0f));
    }
    std::set<float> cardsX;
    for (FarmerCardDisplay* card : ActiveCards()) {
        EXPECT_TRUE(card->cardFront->ActiveFlag());
        cardsX.insert(std::round(card->GetNode().LocalPosition().x * 100.0f));
    }
    EXPECT_EQ(cardsX, placesX);
    EXPECT_TRUE(Shown(Draw().firstStepContainer));

    PickFirstActive();
    RetryWithDiamonds();
    EXPECT_EQ(ActiveCards().size(), 2u);
    PickFirstActive();
    RetryWithDiamonds();
    // Stops the test here if the count is wrong, because the code below takes the front of this
    // list.
    ASSERT_EQ(ActiveCards().size(), 1u);
    game.Platform().Advance(1.0);
    FarmerCardDisplay& last = *ActiveCards().front();
    // Nobody tapped this card: the last one left is selected and moved to the centre by itself.
    EXPECT_EQ(Draw().SelectedCard(), &last);
    EXPECT_TRUE(OnPlace(last.GetNode(), *Draw().selectedPosition.Get()));
    // Already face up from the pick before; it is not turned again.
    EXPECT_FALSE(last.cardFront->ActiveFlag());
    EXPECT_FALSE(last.rays->ActiveFlag());
    // With a single card there is nothing left to draw again, so only the claim remains.
    EXPECT_FALSE(Shown(Draw().retryContainer));
    EXPECT_TRUE(Shown(Draw().secondStepContainer));
    EXPECT_EQ(Currencies().CurrentDiamonds(), 850.0);
}

TEST_F(SelectFarmerScreenTest, WithTheResetEveryRetryDrawsFourNewCandidates) {
    // Set before the draw is opened, so the setting applies from the first retry on.
    SDK::RemoteConfig::ResetManagersCardsOnRetry.SetValue(true);
    OpenDraw();
    std::set<std::string> seen = CandidateIds();
    for (int retry = 0; retry < 3; ++retry) {
        PickFirstActive();
        RetryWithDiamonds();
        EXPECT_EQ(ActiveCards().size(), 4u);
        EXPECT_TRUE(OnHomePlaces());
        EXPECT_FALSE(Draw().IsPicked());
        for (const std::string& id : CandidateIds()) {
            // insert reports false for an id that is already in the set, so this fails on any
            // repeat. The opening four and three retries of four need 16 different managers.
            EXPECT_TRUE(seen.insert(id).second) << id;
        }
    }
    EXPECT_TRUE(Shown(Draw().retryContainer));
}

TEST_F(SelectFarmerScreenTest, ARetryBeforeAnyPickChargesNothingAndChangesNothing) {
    OpenDraw();
    const std::set<std::string> before = CandidateIds();
    // The tap tests the disabled button, and the three direct calls below go past the buttons, so
    // the screen itself must refuse as well.
    RetryWithDiamonds();
    Draw().RetryForDiamonds();
    Draw().RetryForRewarded(true);
    Draw().Retry();
    EXPECT_EQ(Currencies().CurrentDiamonds(), 1000.0);
    EXPECT_EQ(CandidateIds(), before);
    EXPECT_EQ(ActiveCards().size(), 4u);
    EXPECT_TRUE(Draw().diamondsButton->IsDisabled());
    EXPECT_TRUE(Draw().rewardedButton->IsDisabled());
}

TEST_F(SelectFarmerScreenTest, AFailedSpendOrAClosedVideoLeavesTheClaimStepAsItWas) {
    OpenDraw();
    Pick(1);
    // 10 diamonds do not cover the cost of 50, so the spend fails and the pick has to survive it.
    SetDiamonds(10.0);
    RetryWithDiamonds();
    EXPECT_EQ(ActiveCards().size(), 4u);
    EXPECT_EQ(Draw().SelectedCard(), &Card(1));
    EXPECT_EQ(Currencies().CurrentDiamonds(), 10.0);
    // The shop the short balance may open is closed again.
    Module().CloseAllScreens();
    game.Platform().Advance(0.5);
    OpenDraw();
    Pick(1);
    // The next video ends without a reward, so no card may be removed. The rewarded one queued
    // further down takes the count from 4 to 3.
    game.Ads().QueueClosed();
    Tap(*Draw().rewardedButton.Get());
    game.Platform().Advance(3.0);
    EXPECT_EQ(ActiveCards().size(), 4u);
    EXPECT_EQ(Draw().SelectedCard(), &Card(1));
    EXPECT_TRUE(Shown(Draw().secondStepContainer));

    game.Ads().QueueRewarded();
    Tap(*Draw().rewardedButton.Get());
    game.Platform().Advance(3.0);
    EXPECT_EQ(ActiveCards().size(), 3u);
}

TEST_F(SelectFarmerScreenTest, AClaimAssignsExactlyThePickAndTheRevealFollowsTheClose) {
    OpenDraw();
    Pick(3);
    // The id and name are copied before the claim, so the later checks do not depend on what the
    // card shows once the draw has closed.
    const std::string id = Card(3).id;
    const std::string name = Card(3).farmerName->text;
    const std::size_t hired = CollectionOf(0).List()->size();
    Tap(*Draw().claimButton.Get());
    // A second tap during the close hires nobody more.
    Draw().Claim();
    EXPECT_EQ(CollectionOf(0).List()->size(), hired + 1);
    EXPECT_EQ(CollectionOf(0).AssignedManagerId(), id);
    // The reveal must wait for the draw to close. Right after the claim the manager is already
    // assigned, but the unlock screen is not yet up.
    EXPECT_FALSE(GameTests::UnlockScreen().IsActive());
    game.Platform().Advance(0.5);
    EXPECT_FALSE(Draw().IsVisible());
    ASSERT_TRUE(GameTests::UnlockScreen().IsActive());
    EXPECT_EQ(GameTests::UnlockScreen().vegetableName->text, name);
    // The assignment must also be in the save data, under the field's own key.
    EXPECT_EQ(Core::Modules::SaveModule::LoadStringValue("field0_manager", std::nullopt, false).value_or(""),
              id);
}

TEST_F(SelectFarmerScreenTest, ADrawClosedWithoutAClaimAssignsNobodyAndReopensWithItsCardsHome) {
    OpenDraw();
    Pick(0);
    RetryWithDiamonds();
    PickFirstActive();
    // The draw is left with a card picked and one already removed, so reopening has to undo both
    // the places and the missing card.
    Tap(Draw().GetNode().FindInChildren<ScreenFrame>()->CloseButton());
    game.Platform().Advance(0.5);
    EXPECT_FALSE(Draw().IsVisible());
    EXPECT_FALSE(CollectionOf(0).HasAssignedManager());
    EXPECT_TRUE(CollectionOf(0).List()->empty());

    OpenDraw();
    EXPECT_EQ(ActiveCards().size(), 4u);
    EXPECT_TRUE(OnHomePlaces());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Card(i).cardFront->ActiveFlag());
    }
}

TEST_F(SelectFarmerScreenTest, TheWelcomeMessageShowsOncePerSaveAlsoAcrossARelaunch) {
    auto* speech = Module().Get<TutorialFarmerScreen>();
    ASSERT_NE(speech, nullptr);
    speech->ShowWelcomeMessage();
    game.Platform().Advance(0.5);
    EXPECT_TRUE(speech->IsVisible());
    EXPECT_EQ(speech->explanation->text, Core::Game::Localization().GetTranslation("tutorial_01"));
    speech->Hide();
    game.Platform().Advance(0.5);
    speech->ShowWelcomeMessage();
    EXPECT_FALSE(speech->IsVisible());

    Core::Modules::SaveModule::SyncMemoryFile();
    game.Launch();
    ASSERT_TRUE(game.RunUntilReady());
    // The relaunch starts a new run of the game, so the screen is looked up again and the earlier
    // pointer is not used any more.
    auto* again = Module().Get<TutorialFarmerScreen>();
    again->ShowWelcomeMessage();
    EXPECT_FALSE(again->IsVisible());
}

TEST_F(SelectFarmerScreenTest, AClaimedManagerTakesOverFieldZeroWithNoFurtherTaps) {
    OpenDraw();
    Pick(1);
    const std::string id = Card(1).id;
    Tap(*Draw().claimButton.Get());
    // Covers the closing of the draw, after which the reveal begins.
    game.Platform().Advance(0.6);
    // The reveal: a tap skips it once it may be skipped.
    game.Platform().Advance(1.0);
    game.Platform().Tap(GameTests::UnlockScreen().background->GetNode());
    game.Platform().Advance(1.0);
    EXPECT_FALSE(GameTests::UnlockScreen().IsActive());

    auto& badge = BadgeOf(FieldAt(0));
    EXPECT_EQ(CollectionOf(0).AssignedManagerId(), id);
    EXPECT_TRUE(badge.characterContainer->ActiveFlag());
    EXPECT_FALSE(badge.noCharacterIcon->ActiveFlag());
    EXPECT_TRUE(badge.activateBoosterButton->GetNode().ActiveFlag());

    // The cycle runs by itself: within a minute the crate has taken vegetables.
    const bool harvested = game.Platform().RunUntil(
        [] {
            // The crate may not exist yet, and that simply counts as not harvested, so the wait
            // goes on until the limit.
            auto* crate = FieldAt(0).VegetableCase();
            return crate != nullptr && crate->Coins() > 0.0;
        },
        60.0);
    EXPECT_TRUE(harvested);
}

}  // namespace
}  // namespace Interface
