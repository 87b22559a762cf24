/*
 * Shows the manager assigned to a collection and lets the player move on to the selection screen
 * by paying diamonds or finishing a rewarded ad. ShowCurrentManager remembers the collection and
 * arms the screen; either button ends in OpenSelect, which disarms it, hides the screen and opens
 * SelectFarmerScreen on the same collection. The collection is held as a plain pointer, so it is
 * checked against the game's live list before it is handed on.
 */
#include "game/interface/screens/CurrentManagerScreen.h"

#include <algorithm>
#include <string>

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/cards/FarmerCardDisplay.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/SelectFarmerScreen.h"

namespace Interface {

void CurrentManagerScreen::Initialize() {
    InterfaceScreen::Initialize();
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
}

void CurrentManagerScreen::OnRemove() {
    _gameReady.Reset();
}

void CurrentManagerScreen::OnGameReady() {
    if (Engine::TextRenderer* cost = diamondsCost.Get()) {
        cost->text = "<sprite=0> " + std::to_string(SDK::RemoteConfig::ManagerSelectDiamondsCost.Value());
    }
    if (auto* diamonds = diamondsButton.Get()) {
        diamonds->onTap.Set([this] { RedrawForDiamonds(); });
    }
    if (auto* rewarded = rewardedButton.Get()) {
        rewarded->SetPlacement(kRewardedPlacement);
        rewarded->OnAdFinish.Set([this](bool success) {
            // An ad that did not end in success leaves the screen open and still armed.
            if (success) {
                OpenSelect();
            }
        });
    }
}

Gameplay::Managers::ManagersCollection* CurrentManagerScreen::CurrentCollection() const {
    const auto& live = Core::Game::ManagersCollections();
    // Compares addresses without dereferencing, so a collection that has left the list yields null
    // rather than a dangling pointer.
    return std::find(live.begin(), live.end(), _currentCollection) != live.end() ? _currentCollection
                                                                                 : nullptr;
}

void CurrentManagerScreen::ShowCurrentManager(Gameplay::Managers::ManagersCollection& collection) {
    _currentCollection = &collection;
    auto list = collection.List();
    if (const auto* assigned = collection.AssignedManager()) {
        if (FarmerCardDisplay* view = card.Get()) {
            view->SetData(*assigned);
            view->ShowFront();
            if (view->cardFront) {
                view->cardFront->SetActive(false);
            }
            if (view->cardBack) {
                view->cardBack->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            }
        }
    }
    // Arms one redraw for this showing; the flag starts true, so nothing can be drawn before the
    // first showing.
    _redrawn = false;
    Show();
}

void CurrentManagerScreen::RedrawForDiamonds() {
    if (_redrawn || !IsVisible()) {
        return;
    }
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    // The price is read again at the tap. If the spend fails the flag stays false, so the player
    // can still try again or take the ad.
    if (currencies != nullptr && currencies->SpendDiamonds(static_cast<double>(
                                     SDK::RemoteConfig::ManagerSelectDiamondsCost.Value()))) {
        OpenSelect();
    }
}

void CurrentManagerScreen::OpenSelect() {
    Gameplay::Managers::ManagersCollection* collection = CurrentCollection();
    if (_redrawn || collection == nullptr) {
        return;
    }
    _redrawn = true;
    // The lambda captures the collection, not this, and searches the live list again because the
    // collection may disappear while the screen closes.
    Hide([collection] {
        auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        auto* draw = module != nullptr ? module->Get<SelectFarmerScreen>() : nullptr;
        const auto& live = Core::Game::ManagersCollections();
        if (draw == nullptr || std::find(live.begin(), live.end(), collection) == live.end()) {
            return;
        }
        draw->SetCollection(collection);
        draw->Show();
    });
}

}  // namespace Interface
