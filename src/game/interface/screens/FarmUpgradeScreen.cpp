/*
 * Fills the shared upgrade screen with the farm's figures, pairing each current value with the one
 * at NextLevel. Initialize finds the farm through the scene references, MathParams returns its
 * math for the other methods to work on, and LoadData writes the rows. The farm or its math may be
 * missing, in which case the title shows level 0 and the rows are left alone.
 */
#include "game/interface/screens/FarmUpgradeScreen.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Farm.h"

namespace Interface::Screens {

void FarmUpgradeScreen::Initialize() {
    if (auto* references = Core::Game::References()) {
        if (Engine::Node* farm = references->farm.Get()) {
            _farm = farm->GetComponent<Gameplay::Farm::Farm>();
        }
    }
    // The farm is resolved first, so a MathParams call from the base set-up already finds it.
    UpgradeRewardScreen::Initialize();
    _capacityRow = SDK::RemoteConfig::OnGameReady.Subscribe([this] {
        // The row is optional in the scene; a true DisableTractorCapacity hides it.
        if (StatisticsView* row = capacity.Get()) {
            row->GetNode().SetActive(!SDK::RemoteConfig::DisableTractorCapacity.Value());
        }
    });
}

void FarmUpgradeScreen::OnRemove() {
    UpgradeRewardScreen::OnRemove();
    // The handler captures this, so its subscription must end with the screen.
    _capacityRow.Reset();
}

Core::Economy::FarmMath* FarmUpgradeScreen::MathParams() const {
    const Gameplay::Farm::Farm* farm = _farm.Get();
    return farm != nullptr ? farm->MathParams() : nullptr;
}

std::string FarmUpgradeScreen::ScreenTitle() const {
    const Core::Economy::FarmMath* math = MathParams();
    const auto& texts = Core::Game::Localization();
    std::string title = texts.GetTranslation("farm") + " - " + texts.GetTranslation("level_levelnumber") +
                        " " + std::to_string(math != nullptr ? math->Level() : 0);
    // Translations may carry a colon: "Farm" and "Level:" at level 7 give "Farm - Level 7".
    std::erase(title, ':');
    return title;
}

void FarmUpgradeScreen::LoadData() {
    UpgradeRewardScreen::LoadData();
    const Core::Economy::FarmMath* math = MathParams();
    if (!IsVisible() || math == nullptr) {
        return;
    }
    const int next = NextLevel();
    if (StatisticsView* row = transport.Get()) {
        row->SetColor(math->IsLoadingBoosterActive());
        row->SetCoinsPerSecond(math->TransportPerSecond(), math->GetTransportPerSecond(next));
    }
    if (StatisticsView* row = capacity.Get()) {
        row->SetCoins(math->Capacity(), math->GetCapacity(next), false);
    }
    if (StatisticsView* row = speed.Get()) {
        // The factor scales both sides alike: rates of 2 and 3 with a factor of 10 show as 20 and
        // 30, so the ratio between the levels holds.
        const double fake = math->FakeSpeedMultiplier();
        row->SetColor(math->IsSpeedBoosterActive());
        row->SetNumber(math->SpeedRate() * fake, math->GetSpeedRate(next) * fake);
    }
    if (StatisticsView* row = loadingSpeed.Get()) {
        row->SetColor(math->IsLoadingBoosterActive());
        row->SetCoinsPerSecond(math->LoadingPerSecond(), math->GetLoadingPerSecond(next));
    }
    if (StatisticsView* row = cartonCapacity.Get()) {
        row->SetColor(math->IsCapacityBoosterActive());
        row->SetCoins(math->CartonCapacity(), math->GetCartonCapacity(next), false);
    }
}

}  // namespace Interface::Screens
