/*
 * Pairs each slot with the worker at the same index once the game is ready, then redraws the slots
 * and the upgrade section as events come in. Initialize only waits for the ready event;
 * OnGameReady builds the worker list and the subscriptions that lead back to RefreshSlotsState and
 * RefreshUpgradeState. The upgrade acts on Worker's static speed, shared by the porters. The two
 * upgrade methods do not redraw anything themselves: the screen follows Worker::OnSpeedChange for
 * that.
 */
#include "game/interface/screens/PortersScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/interface/buttons/ActionButton.h"
#include "game/interface/buttons/RewardedButton.h"

namespace Interface {
namespace {

using Gameplay::Farm::Worker;

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(shown);
    }
}

// Rounds to one decimal by scaling: 12.34 becomes 123.4, then 123, then 12.3.
std::string OneDecimal(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    // No "-0" for a value that rounds to nothing.
    return Engine::InvariantNumber::ToString(rounded == 0.0 ? 0.0 : rounded);
}

}  // namespace

void PortersScreen::Initialize() {
    InterfaceScreen::Initialize();
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
}

void PortersScreen::OnRemove() {
    // The handlers capture a plain this, so they must be dropped before the screen goes.
    _gameReady.Reset();
    _subscriptions.clear();
}

// An index past the list and a worker that is gone both give null, so callers need one check for
// either.
Worker* PortersScreen::WorkerAt(std::size_t index) const {
    return index < _workers.size() ? _workers[index].Get() : nullptr;
}

void PortersScreen::OnGameReady() {
    // Old subscriptions and workers go first, so that a repeated ready event does not leave a
    // second tap handler that would upgrade twice for one tap.
    _subscriptions.clear();
    _workers.clear();
    if (auto* references = Core::Game::References()) {
        for (const auto& node : references->workers) {
            // A missing node still takes its place as a null entry. Skipping it would shift every
            // later porter to the wrong slot.
            _workers.emplace_back(node ? node->GetComponent<Worker>() : nullptr);
        }
    }
    // A mismatch is only logged: slots beyond the workers are hidden below, while workers beyond
    // the slots cannot be hired here but still count in PurchasedAnyPorter.
    if (_workers.size() != slots.size()) {
        Engine::Log::Warning("Porters screen: " + std::to_string(slots.size()) + " slots for " +
                             std::to_string(_workers.size()) + " porters");
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        PorterSlot* slot = slots[i].Get();
        Worker* worker = WorkerAt(i);
        if (slot == nullptr) {
            continue;
        }
        if (worker == nullptr) {
            // A slot without its porter offers nothing.
            slot->GetNode().SetActive(false);
            continue;
        }
        slot->SetWorker(*worker);
        // A purchase can open the next slot, and the first one also swaps the hire hint for the
        // upgrade buttons, so both parts are refreshed.
        _subscriptions.push_back(worker->OnPurchase.Subscribe([this] {
            RefreshSlotsState();
            RefreshUpgradeState();
        }));
    }
    RefreshSlotsState();
    if (Engine::TextRenderer* price = diamondsUpgradePrice.Get()) {
        price->text =
            "<sprite=0>" + Engine::InvariantNumber::ToString(SDK::RemoteConfig::PortersUpgradePrice.Value());
    }
    if (Buttons::ActionButton* diamonds = diamondsUpgradeButton.Get()) {
        _subscriptions.push_back(diamonds->onTap.Subscribe([this] { UpgradeForDiamonds(); }));
    }
    if (Buttons::RewardedButton* rewarded = rewardedUpgradeButton.Get()) {
        rewarded->SetPlacement(kUpgradePlacement);
        _subscriptions.push_back(
            rewarded->OnAdFinish.Subscribe([this](bool success) { UpgradeForRewarded(success); }));
    }
    _subscriptions.push_back(Core::Game::OnLocationChange.Subscribe([this] {
        RefreshSlotsState();
        RefreshUpgradeState();
    }));
    _subscriptions.push_back(Core::Game::OnLanguageChange.Subscribe([this] { RefreshUpgradeState(); }));
    _subscriptions.push_back(Worker::OnSpeedChange.Subscribe([this] { RefreshUpgradeState(); }));
    RefreshUpgradeState();
}

// False for an empty list, which leaves the hire hint showing.
bool PortersScreen::PurchasedAnyPorter() const {
    return std::any_of(_workers.begin(), _workers.end(), [](const Engine::Ref<Worker>& worker) {
        return worker.Get() != nullptr && worker.Get()->IsPurchased();
    });
}

void PortersScreen::RefreshSlotsState() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        PorterSlot* slot = slots[i].Get();
        if (slot == nullptr || WorkerAt(i) == nullptr) {
            continue;
        }
        // Porters open in a chain: slot 0 is open from the start, and a later slot opens once the
        // worker before it is purchased. With only worker 0 hired, slots 0 and 1 get true and slot
        // 2 gets false. A missing predecessor counts as not purchased.
        const Worker* previous = i > 0 ? WorkerAt(i - 1) : nullptr;
        slot->RefreshState(i == 0 || (previous != nullptr && previous->IsPurchased()));
    }
}

std::string PortersScreen::WorkSpeedText() {
    // Speed is a multiplier whose 1 means no bonus: 1.1 gives 0.1, shown as 10%. The rounding in
    // OneDecimal also hides the small error of widening a float to double.
    std::string text = Core::Game::Localization().GetTranslation("work_speed_bonus") + " " +
                       OneDecimal((static_cast<double>(Worker::Speed()) - 1.0) * 100.0) + "%";
    if (!Worker::IsSpeedMaxed()) {
        text +=
            "<color=green> +" + OneDecimal(static_cast<double>(Worker::SpeedUpgradeValue()) * 100.0) + "%";
    }
    return text;
}

void PortersScreen::RefreshUpgradeState() {
    const bool anyHired = PurchasedAnyPorter();
    const bool maxed = Worker::IsSpeedMaxed();
    SetShown(upgradesButtonsContainer, anyHired);
    SetShown(hirePorter, !anyHired);
    SetShown(upgradesContainer, !maxed);
    SetShown(maxedContainer, maxed);
    // The section hides at the maximum, but a tap may still land as it goes.
    if (Buttons::ActionButton* diamonds = diamondsUpgradeButton.Get()) {
        diamonds->SetDisabled(maxed);
    }
    if (Buttons::RewardedButton* rewarded = rewardedUpgradeButton.Get()) {
        rewarded->SetDisabled(maxed);
    }
    if (Engine::TextRenderer* text = workSpeed.Get()) {
        text->text = WorkSpeedText();
    }
    // The bar comes last because a missing bar ends the method here; the parts above must not
    // depend on it.
    Engine::Node* progress = speedUpgradeProgress.Get();
    if (progress == nullptr) {
        return;
    }
    // Maps progress to the bar's local x: 0 gives -9.2, 0.5 gives -4.6 and 1 gives 0. The clamp
    // keeps the bar from sliding past either end.
    const float t = std::clamp(Worker::UpgradesProgress(), 0.0f, 1.0f);
    const float x = kEmptyProgressX + (0.0f - kEmptyProgressX) * t;
    // An unfinished slide is stopped first, or two tweens would set the same x at once.
    if (_progressSlide) {
        _progressSlide->Kill();
        _progressSlide.reset();
    }
    // Without an app there are no tweens, so the bar goes straight to its place, keeping its y and
    // z.
    if (Engine::App* app = Engine::App::Of(*this)) {
        _progressSlide = app->Tweens().MoveLocalX(*progress, x, kProgressSlideSeconds);
    } else {
        Engine::Vector3 position = progress->LocalPosition();
        position.x = x;
        progress->SetLocalPosition(position);
    }
}

void PortersScreen::UpgradeForDiamonds() {
    // At the maximum an upgrade would add nothing, so nothing is charged for it.
    if (Worker::IsSpeedMaxed()) {
        return;
    }
    auto* currencies = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    // The upgrade follows only a spend that reports success; with no currency module nothing is
    // spent or upgraded.
    if (currencies != nullptr && currencies->SpendDiamonds(SDK::RemoteConfig::PortersUpgradePrice.Value())) {
        Worker::UpgradeWorkSpeed();
    }
}

void PortersScreen::UpgradeForRewarded(bool isSuccess) {
    // The maximum is checked again when the video ends, since the speed may have reached it in the
    // meantime.
    if (isSuccess && !Worker::IsSpeedMaxed()) {
        Worker::UpgradeWorkSpeed();
    }
}

}  // namespace Interface
