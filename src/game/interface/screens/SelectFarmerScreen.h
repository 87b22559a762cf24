#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Gameplay::Managers {
class ManagersCollection;
}
namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

// The manager draw: four face-down cards, each a fresh candidate of the workplace's collection. The picked
// card flies to the centre and turns, the others move aside and turn too; the player claims the pick or
// pays (diamonds or a video) to pick again.
class SelectFarmerScreen : public InterfaceScreen {
public:
    static constexpr int kCards = 4;
    static constexpr float kMoveSeconds = 0.6f;
    static constexpr const char* kRewardedPlacement = "manager_card";

    Engine::Ref<Buttons::ActionButton> claimButton;
    std::vector<Engine::Ref<FarmerCardDisplay>> cards;
    Engine::Ref<Engine::Node> firstStepContainer;
    Engine::Ref<Engine::Node> secondStepContainer;
    Engine::Ref<Engine::Node> retryContainer;
    Engine::Ref<Buttons::RewardedButton> rewardedButton;
    Engine::Ref<Buttons::ActionButton> diamondsButton;
    Engine::Ref<Engine::TextRenderer> diamondRetryCost;
    Engine::Ref<Engine::Node> selectedPosition;
    std::vector<Engine::Ref<Engine::Node>> positions3Remaining;
    std::vector<Engine::Ref<Engine::Node>> positions2Remaining;
    Engine::Ref<Engine::Node> position1Remaining;
    std::vector<Engine::Ref<Engine::Node>> cardsPositions4;
    std::vector<Engine::Ref<Engine::Node>> cardsPositions3;
    std::vector<Engine::Ref<Engine::Node>> cardsPositions2;

    using InterfaceScreen::Hide;
    using InterfaceScreen::Show;

    void Initialize() override;
    void Show() override;

    // Opens the draw for this collection.
    void Select(Gameplay::Managers::ManagersCollection& collection);
    void SetCollection(Gameplay::Managers::ManagersCollection* collection) {
        _currentCollection = collection;
    }
    // Null once the collection has died.
    Gameplay::Managers::ManagersCollection* CurrentCollection() const;
    const std::vector<Gameplay::Managers::FarmManager>& CurrentCharacters() const {
        return _currentCharacters;
    }
    FarmerCardDisplay* SelectedCard() const { return _selected ? _selectedCard.Get() : nullptr; }
    bool IsPicked() const { return _selected; }

    void LoadFirstStep();
    void ContinueToSecondStep(FarmerCardDisplay& card, bool showBack);
    void Claim();
    void RetryForDiamonds();
    void RetryForRewarded(bool success);
    void Retry();

private:
    std::vector<FarmerCardDisplay*> ActiveCards() const;
    void PlaceCardsHome();
    void KillCardTweens();
    void SetRetryEnabled(bool enabled);
    void Keep(Engine::TweenHandle tween);

    std::vector<Gameplay::Managers::FarmManager> _currentCharacters;
    Engine::Ref<FarmerCardDisplay> _selectedCard;
    Gameplay::Managers::ManagersCollection* _currentCollection = nullptr;
    bool _selected = false;
    std::vector<Engine::TweenHandle> _cardTweens;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
