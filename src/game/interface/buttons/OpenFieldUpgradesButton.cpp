/*
 * Connects the shared upgrade button to one field's economy and opens the field upgrade screen on
 * that field. OnStart sets the tap action and lets the base start the button, which leads to
 * OnGameReady now or later. From then on, level, location, upgrade method and coin changes redraw
 * the level text or the availability look.
 */
#include "game/interface/buttons/OpenFieldUpgradesButton.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/FieldUpgradeScreen.h"

namespace Interface::Buttons {

void OpenFieldUpgradesButton::OnStart() {
    // Set before the base start, which may run OnGameReady at once. The tap therefore does not
    // depend on that wiring, which ends early when the field has no math.
    onTap.Set([this] { OpenUpgrades(); });
    OpenUpgradesButton::OnStart();
}

void OpenFieldUpgradesButton::OpenUpgrades() {
    // Looked up at the tap: the screens are registered after the farm is built.
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    auto* screen = module != nullptr ? module->Get<Screens::FieldUpgradeScreen>() : nullptr;
    if (screen == nullptr) {
        Engine::Log::Warning("The field upgrade screen is not in the scene");
        return;
    }
    // The field must be set before Show, or the screen would open without having been told which
    // field was tapped.
    screen->SetCurrentField(field.Get());
    screen->Show();
}

Core::Economy::UpgradableElementMath* OpenFieldUpgradesButton::Math() const {
    // An empty field reference gives null math, which the callers treat as nothing to draw.
    const Gameplay::Farm::Field* own = field.Get();
    return own != nullptr ? own->MathParams() : nullptr;
}

void OpenFieldUpgradesButton::OnGameReady() {
    Core::Economy::UpgradableElementMath* math = Math();
    if (math == nullptr) {
        Engine::Log::Error("A field upgrade button found no field math at game ready");
        return;
    }
    subscriptions.push_back(math->OnLevelChange.Subscribe([this] { UpdateLevel(); }));
    subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { UpdateLevel(); }));
    subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] { RefreshAvailability(); }));
    subscriptions.push_back(math->OnUpgradeMethodChange.Subscribe([this] { RefreshAvailability(); }));
    // A second listener on the level: a new level can change what CanUpgrade answers, not just the
    // number shown.
    subscriptions.push_back(math->OnLevelChange.Subscribe([this] { RefreshAvailability(); }));
    if (auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>()) {
        subscriptions.push_back(
            currencies->Coins().OnCurrentAmountChange.Subscribe([this] { RefreshAvailability(); }));
    }
    // UpdateLevel comes second so that at the maximum SetMaxed has the last word over the look.
    RefreshAvailability();
    UpdateLevel();
}

void OpenFieldUpgradesButton::UpdateLevel() {
    const Core::Economy::UpgradableElementMath* math = Math();
    if (math == nullptr) {
        return;
    }
    if (math->IsMaxed()) {
        SetMaxed();
    } else if (Engine::TextRenderer* level = currentLevel.Get()) {
        // The translated word and the number are joined with a space: if the translation is
        // "Level", level 12 reads "Level 12".
        level->text = Core::Game::Localization().GetTranslation("level_levelnumber") + " " +
                      std::to_string(math->Level());
    }
}

}  // namespace Interface::Buttons
