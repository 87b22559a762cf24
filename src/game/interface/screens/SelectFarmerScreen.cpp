/*
 * Runs a draw in which the player picks one of several manager cards, then claims it or pays for a
 * retry. Select stores the collection and Show deals new managers; LoadFirstStep lays out the
 * cards still active, and a tap leads to ContinueToSecondStep. From there Claim assigns the
 * manager and closes, while Retry either deals again or drops the picked card and returns to the
 * first step. The cards' active flags record which are still in play, and _selected guards each
 * round against a second pick.
 */
#include "game/interface/screens/SelectFarmerScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/text/InvariantNumber.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/UnlockFieldScreen.h"

namespace Interface {
namespace {

// The cards and their places are siblings on the panel, so they are matched in local terms: the screen's
// own scale runs through zero while it opens and closes.
void PlaceAt(Engine::Node& card, const Engine::Node& place) {
    card.SetLocalPosition(place.LocalPosition());
    card.SetLocalEulerAngles(place.LocalEulerAngles());
    card.SetLocalScale(place.LocalScale());
}

std::shared_ptr<Engine::Sequence> MoveTo(Engine::TweenManager& tweens, Engine::Node& card,
                                         const Engine::Node& place, float seconds) {
    // The turn and the scaling are joined to the move, so the three run together. Whatever a
    // caller appends later, such as a card's flip, starts when they have finished.
    auto sequence = tweens.Sequence();
    sequence->Append(tweens.MoveLocal(card, place.LocalPosition(), seconds));
    sequence->Join(tweens.RotateLocal(card, place.LocalEulerAngles(), seconds));
    sequence->Join(tweens.Scale(card, place.LocalScale(), seconds));
    return sequence;
}

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

// Places that are gone are left out and later ones move up, so the result can be shorter than the
// input; callers check its size before indexing.
std::vector<Engine::Node*> Live(const std::vector<Engine::Ref<Engine::Node>>& places) {
    std::vector<Engine::Node*> live;
    for (const auto& place : places) {
        if (Engine::Node* node = place.Get()) {
            live.push_back(node);
        }
    }
    return live;
}

}  // namespace

void SelectFarmerScreen::Initialize() {
    InterfaceScreen::Initialize();
    _subscriptions.clear();
    for (const auto& ref : cards) {
        FarmerCardDisplay* card = ref.Get();
        Buttons::ActionButton* button = card != nullptr ? card->button.Get() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // The handler keeps a Ref instead of a pointer, so a tap for a card that is gone does
        // nothing.
        Engine::Ref<FarmerCardDisplay> target(card);
        button->onTap.Set([this, target] {
            if (FarmerCardDisplay* live = target.Get()) {
                ContinueToSecondStep(*live, true);
            }
        });
    }
    if (auto* claim = claimButton.Get()) {
        claim->onTap.Set([this] { Claim(); });
    }
    if (auto* diamonds = diamondsButton.Get()) {
        diamonds->onTap.Set([this] { RetryForDiamonds(); });
    }
    if (auto* rewarded = rewardedButton.Get()) {
        rewarded->SetPlacement(kRewardedPlacement);
        rewarded->OnAdFinish.Set([this](bool success) { RetryForRewarded(success); });
    }
}

Gameplay::Managers::ManagersCollection* SelectFarmerScreen::CurrentCollection() const {
    const auto& live = Core::Game::ManagersCollections();
    // The stored pointer is only compared here, not followed, so a collection that has left the
    // live list comes back as null instead of being used after its end.
    return std::find(live.begin(), live.end(), _currentCollection) != live.end() ? _currentCollection
                                                                                 : nullptr;
}

void SelectFarmerScreen::Select(Gameplay::Managers::ManagersCollection& collection) {
    // Must be set before Show, which draws from the current collection.
    _currentCollection = &collection;
    Show();
}

void SelectFarmerScreen::Show() {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    if (collection == nullptr) {
        Engine::Log::Warning("Manager draw: no collection to draw for");
        return;
    }
    // A draw closed without a claim, or left after retries, must not start with its cards where the last
    // step put them.
    PlaceCardsHome();
    // Shown again here because LoadFirstStep hides it when a draw is down to its last card.
    SetShown(retryContainer, true);
    if (auto* cost = diamondRetryCost.Get()) {
        cost->text = "<sprite=0> " + std::to_string(SDK::RemoteConfig::ManagerSelectDiamondsCost.Value());
    }
    _currentCharacters.clear();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // A manager is created for each index, even where the card is missing, so that entry i of
        // _currentCharacters belongs to card i.
        _currentCharacters.push_back(collection->CreateManager(0.0));
        if (FarmerCardDisplay* card = cards[i].Get()) {
            card->SetData(_currentCharacters.back());
        }
    }
    // Cards dropped by retries or hidden by a claim come back into play here. This must precede
    // LoadFirstStep, which chooses its layout by the number of active cards.
    for (const auto& ref : cards) {
        if (FarmerCardDisplay* card = ref.Get()) {
            card->ShowFront();
            card->GetNode().SetActive(true);
        }
    }
    // The layout is set before the screen opens, so the cards are not seen jumping into place.
    LoadFirstStep();
    InterfaceScreen::Show();
}

std::vector<FarmerCardDisplay*> SelectFarmerScreen::ActiveCards() const {
    std::vector<FarmerCardDisplay*> active;
    for (const auto& ref : cards) {
        if (FarmerCardDisplay* card = ref.Get(); card != nullptr && card->GetNode().ActiveFlag()) {
            active.push_back(card);
        }
    }
    return active;
}

void SelectFarmerScreen::Keep(Engine::TweenHandle tween) {
    // Empty handles are not stored, which lets KillCardTweens use each entry without a check.
    if (tween) {
        _cardTweens.push_back(std::move(tween));
    }
}

void SelectFarmerScreen::KillCardTweens() {
    for (const auto& tween : _cardTweens) {
        tween->Kill();
    }
    _cardTweens.clear();
}

void SelectFarmerScreen::PlaceCardsHome() {
    // Running moves are stopped first, or they would pull the cards away from the places set
    // below.
    KillCardTweens();
    const std::vector<Engine::Node*> places = Live(cardsPositions4);
    for (std::size_t i = 0; i < cards.size() && i < places.size(); ++i) {
        if (FarmerCardDisplay* card = cards[i].Get()) {
            PlaceAt(card->GetNode(), *places[i]);
        }
    }
}

void SelectFarmerScreen::SetRetryEnabled(bool enabled) {
    if (auto* diamonds = diamondsButton.Get()) {
        diamonds->SetDisabled(!enabled);
    }
    if (auto* rewarded = rewardedButton.Get()) {
        rewarded->SetDisabled(!enabled);
    }
}

void SelectFarmerScreen::LoadFirstStep() {
    _selected = false;
    _selectedCard.Reset();
    // Nothing is picked yet, so a retry would have nothing to drop.
    SetRetryEnabled(false);
    SetShown(firstStepContainer, true);
    SetShown(secondStepContainer, false);
    const std::vector<FarmerCardDisplay*> active = ActiveCards();
    // The last card needs no choice, so it goes straight to the second step without a flip and
    // with retries hidden. This works only because _selected was cleared above; otherwise
    // ContinueToSecondStep would return at once.
    if (active.size() == 1) {
        SetShown(retryContainer, false);
        ContinueToSecondStep(*active.front(), false);
        return;
    }
    // Other counts, such as a full hand of four, keep the places they already have.
    if (active.size() != 3 && active.size() != 2) {
        return;
    }
    KillCardTweens();
    std::vector<Engine::Node*> places = Live(active.size() == 3 ? cardsPositions3 : cardsPositions2);
    Engine::App* app = Engine::App::Of(*this);
    // Shuffles the places by giving each a random key and sorting on it: keys 0.7, 0.2 and 0.5 put
    // the second place first, then the third, then the first. Without an app the keys are all 0,
    // and the stable sort keeps the original order.
    std::vector<std::pair<float, Engine::Node*>> keyed;
    for (Engine::Node* place : places) {
        keyed.emplace_back(app != nullptr ? app->GetRandom().Value() : 0.0f, place);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < active.size() && i < keyed.size(); ++i) {
        // Cards left over from an earlier pick were turned to their backs, so they are turned
        // round again for the new choice.
        active[i]->ShowFront();
        PlaceAt(active[i]->GetNode(), *keyed[i].second);
    }
}

void SelectFarmerScreen::ContinueToSecondStep(FarmerCardDisplay& card, bool showBack) {
    // Only the first tap of a round counts; a later one would move a second card onto the centre.
    if (_selected) {
        return;
    }
    _selectedCard = &card;
    _selected = true;
    SetRetryEnabled(true);
    KillCardTweens();
    Engine::App* app = Engine::App::Of(*this);
    Engine::Node* centre = selectedPosition.Get();
    std::vector<FarmerCardDisplay*> others;
    for (FarmerCardDisplay* active : ActiveCards()) {
        // Cards are told apart by id, not by address, so ids must differ: a card sharing the
        // picked id would not be moved aside.
        if (active->id != card.id) {
            others.push_back(active);
        }
    }
    std::vector<Engine::Node*> places;
    // The layout follows the number of cards left beside the pick: after a choice from four, three
    // go to positions3Remaining. With none left the list stays empty and nothing moves aside.
    if (others.size() == 1) {
        places = Live({position1Remaining});
    } else if (others.size() == 2) {
        places = Live(positions2Remaining);
    } else if (others.size() == 3) {
        places = Live(positions3Remaining);
    }
    SetShown(firstStepContainer, false);
    // Without an app or a centre nothing is animated, so the claim step must be shown here at once
    // instead of at the end of a sequence. The other cards stay where they are.
    if (app == nullptr || centre == nullptr) {
        if (centre != nullptr) {
            PlaceAt(card.GetNode(), *centre);
        }
        if (showBack) {
            card.ShowBack(true);
        }
        SetShown(secondStepContainer, true);
        return;
    }
    auto& tweens = app->Tweens();
    auto pick = MoveTo(tweens, card.GetNode(), *centre, kMoveSeconds);
    if (showBack) {
        if (auto turn = card.ShowBack(true)) {
            pick->Append(turn);
        }
    }
    // The callback holds its own Ref to the container and not this, so it does not depend on the
    // screen still being there. It shows the claim step once the move and any flip are done.
    Engine::Ref<Engine::Node> claimStep = secondStepContainer;
    pick->OnComplete([claimStep] { SetShown(claimStep, true); });
    Keep(pick);
    // The loop stops at the shorter list, so a missing place leaves its card where it is. Each
    // sequence is kept so that the next layout can stop it.
    for (std::size_t i = 0; i < others.size() && i < places.size(); ++i) {
        auto aside = MoveTo(tweens, others[i]->GetNode(), *places[i], kMoveSeconds);
        if (auto turn = others[i]->ShowBack(false)) {
            aside->Append(turn);
        }
        Keep(aside);
    }
}

void SelectFarmerScreen::Claim() {
    FarmerCardDisplay* card = SelectedCard();
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    // Checked before anything changes, so a claim without a pick or a live collection leaves the
    // draw as it was.
    if (card == nullptr || collection == nullptr) {
        return;
    }
    // Once per pick: a second tap during the close must not hire the manager again.
    _selected = false;
    _selectedCard.Reset();
    collection->AssignManager(card->manager);
    // Copied by value because the reveal runs from the callback given to Hide, when the card may
    // already show something else or be gone.
    const std::optional<Gameplay::Farm::ManagerCharacter> character = card->character;
    for (const auto& ref : cards) {
        if (FarmerCardDisplay* each = ref.Get()) {
            each->GetNode().SetActive(false);
        }
    }
    SetShown(secondStepContainer, false);
    // Besides placing the cards, this stops any sequence still moving them.
    PlaceCardsHome();
    Hide([character] {
        auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        Engine::Node* node = module != nullptr ? module->unlockFieldScreen.Get() : nullptr;
        auto* reveal = node != nullptr ? node->GetComponent<UnlockFieldScreen>() : nullptr;
        if (reveal == nullptr || !character) {
            Engine::Log::Warning("Manager draw: no reveal for the claimed manager");
            return;
        }
        reveal->ShowFarmerUnlock(*character);
    });
}

void SelectFarmerScreen::RetryForDiamonds() {
    // Without a pick, Retry would do nothing, so this test must come before the diamonds are
    // spent.
    if (!_selected) {
        return;
    }
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currencies != nullptr && currencies->SpendDiamonds(static_cast<double>(
                                     SDK::RemoteConfig::ManagerSelectDiamondsCost.Value()))) {
        Retry();
    }
}

void SelectFarmerScreen::RetryForRewarded(bool success) {
    // An unsuccessful video changes nothing; after a successful one, Retry itself checks that a
    // picked card is still there.
    if (success) {
        Retry();
    }
}

void SelectFarmerScreen::Retry() {
    FarmerCardDisplay* card = SelectedCard();
    if (card == nullptr) {
        return;
    }
    // With this setting on, a retry deals a complete new hand through Show. With it off, the
    // picked card leaves and the rest stay, so each retry shrinks the choice, from four to three
    // to two, until one card is left.
    if (SDK::RemoteConfig::ResetManagersCardsOnRetry.Value()) {
        PlaceCardsHome();
        Show();
        return;
    }
    // The card must be inactive before LoadFirstStep counts the hand, or it would be dealt back
    // in.
    card->GetNode().SetActive(false);
    LoadFirstStep();
}

}  // namespace Interface
