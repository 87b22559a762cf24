/*
 * Sells one hired manager back for coins. Show stores the manager's id and the collection's
 * address, fills the view and price, and arms one sale. The plain button and a successfully
 * finished video both end in Sell and differ just in the multiplier. Sell looks up the collection
 * and the manager again, then pays, removes, plays the effect, hides and reloads the managers
 * screen in that order.
 */
#include "game/interface/screens/SellManagerScreen.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ParticleModule.h"
#include "game/gameplay/managers/FarmManager.h"
#include "game/gameplay/managers/ManagersCollection.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"
#include "game/interface/cards/ManagerView.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/ManagersScreen.h"
#include "game/utils/CalcUtils.h"

namespace Interface {
namespace {

// Bytes from 0x80 up pass through unchanged, so multi-byte UTF-8 letters in a translation stay
// intact. The unsigned parameter keeps the argument of toupper in its valid range.
std::string UpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    });
    return text;
}

}  // namespace

void SellManagerScreen::Initialize() {
    InterfaceScreen::Initialize();
    if (auto* sell = sellButton.Get()) {
        sell->onTap.Set([this] { Sell(1.0); });
    }
    if (auto* rewarded = rewardedSellButton.Get()) {
        rewarded->SetPlacement(kRewardedPlacement);
        rewarded->OnAdFinish.Set([this](bool success) {
            if (success) {
                Sell(2.0);
            }
        });
    }
}

void SellManagerScreen::Show(const Gameplay::Managers::FarmManager& manager,
                             Gameplay::Managers::ManagersCollection& collection) {
    InterfaceScreen::Show();
    _managerId = manager.Id;
    _collection = &collection;
    // Arms the sale. The flag starts out true, so Sell does nothing before the first Show.
    _sold = false;
    if (Engine::TextRenderer* caption = rewardedButtonCaption.Get()) {
        caption->text = UpperAscii(Core::Game::Localization().GetTranslation("yes")) + " x2";
    }
    if (ManagerView* view = managerView.Get()) {
        view->SetManager(manager, collection);
    }
    if (Engine::TextRenderer* price = sellPrice.Get()) {
        price->text = "+" + Utils::CalcUtils::FormatNumber(manager.PurchasePrice * kSaleShare, false);
    }
}

void SellManagerScreen::Sell(double multiplier) {
    // The collection may have died since Show, so its address is compared with the live ones
    // before it is dereferenced.
    const auto& live = Core::Game::ManagersCollections();
    if (_sold || std::find(live.begin(), live.end(), _collection) == live.end()) {
        return;
    }
    auto list = _collection->List();
    auto it = std::find_if(list->begin(), list->end(),
                           [this](const Gameplay::Managers::FarmManager& m) { return m.Id == _managerId; });
    if (it == list->end()) {
        return;
    }
    _sold = true;
    // A purchase price of 1000 pays 500 from the button and 1000 after the video. The amount is
    // taken before RemoveManager, while the iterator still points at the manager.
    const double amount = it->PurchasePrice * kSaleShare * multiplier;
    if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        currencies->Coins().Add(amount, false);
    }
    _collection->RemoveManager(_managerId);
    if (auto* particles = Core::Game::TryGet<Core::Modules::ParticleModule>()) {
        if (ManagerView* view = managerView.Get()) {
            const Engine::Vector3 at = view->GetNode().Position();
            particles->PlayCoinsEffect(amount, {at.x, at.y});
        }
    }
    Hide();
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (auto* managers = module != nullptr ? module->Get<ManagersScreen>() : nullptr) {
        managers->LoadData();
    }
}

}  // namespace Interface
