/*
 * Connects the shared upgrade button to the farm's economy. Once the game is ready it sets the tap
 * action and subscribes to level, location, upgrade method and coin changes, which redraw the
 * level text or the availability look. The handlers fetch the farm math again through the
 * references on each run instead of keeping a pointer.
 */
#include "game/interface/buttons/OpenFarmUpgradesButton.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/economy/FarmMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Farm.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FarmUpgradeScreen.h"

namespace Interface::Buttons {

Core::Economy::FarmMath* OpenFarmUpgradesButton::FarmMath() const {
    // The chain runs from the references to the farm node, its Farm component and that component's
    // math; a missing link makes the result null.
    auto* references = Core::Game::References();
    Engine::Node* node = references != nullptr ? references->farm.Get() : nullptr;
    auto* farm = node != nullptr ? node->GetComponent<Gameplay::Farm::Farm>() : nullptr;
    return farm != nullptr ? farm->MathParams() : nullptr;
}

Core::Economy::UpgradableElementMath* OpenFarmUpgradesButton::Math() const {
    return FarmMath();
}

void OpenFarmUpgradesButton::OnGameReady() {
    // Set before the math check, so the tap can open the screen even if no math is found below.
    // The screen itself is looked up at each tap.
    onTap.Set([] {
        auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        auto* screen = module != nullptr ? module->Get<Screens::FarmUpgradeScreen>() : nullptr;
        if (screen == nullptr) {
            Engine::Log::Warning("The farm upgrade screen is not in the scene");
            return;
        }
        screen->Show();
    });
    Core::Economy::FarmMath* math = FarmMath();
    if (math == nullptr) {
        Engine::Log::Error("The farm upgrade button found no farm math at game ready");
        return;
    }
    subscriptions.push_back(math->OnLevelChange.Subscribe([this] { UpdateLevel(); }));
    subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { UpdateLevel(); }));
    subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { RefreshAvailability(); }));
    subscriptions.push_back(math->OnUpgradeMethodChange.Subscribe([this] { RefreshAvailability(); }));
    if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        subscriptions.push_back(
            currencies->Coins().OnCurrentAmountChange.Subscribe([this] { RefreshAvailability(); }));
    }
    // UpdateLevel comes second so that at the maximum SetMaxed has the last word over the look
    // RefreshAvailability chose.
    RefreshAvailability();
    UpdateLevel();
}

void OpenFarmUpgradesButton::UpdateLevel() {
    const Core::Economy::FarmMath* math = FarmMath();
    if (math == nullptr) {
        return;
    }
    // At the maximum SetMaxed empties the level text and changes the name instead; below it the
    // bare number is shown, such as "7" for level 7.
    if (math->IsMaxed()) {
        SetMaxed();
    } else if (Engine::TextRenderer* level = currentLevel.Get()) {
        level->text = std::to_string(math->Level());
    }
}

}  // namespace Interface::Buttons
