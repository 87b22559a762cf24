/*
 * Keeps the look of one field in step with its saved state: which container is shown, its names
 * and prices, and the counter of watched ads. OnStart finds the field and its predecessor by
 * number, wires the buttons and subscribes to what can change the picture; those events end in
 * Refresh, which reads the state anew instead of being told what changed. OnGameReady then fills
 * in the prices and starts a one-second check that slides the ad counter in when it is due.
 * Finished ads come back through OnAdFinish and can end in a purchase. Visibility queries run
 * apart from all this, on two caches: one answer per frame, and the ground's bounds.
 */
#include "game/gameplay/farm/field/FieldView.h"

#include <cstdint>
#include <string>

#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/time/DateTime.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/FieldProgressGate.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Gameplay::Farm {
namespace {

void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* target = node.Get()) {
        target->SetActive(shown);
    }
}

// Switches the component's whole node, so everything else on that node goes with it.
template <class T>
void ShowComponent(const Engine::Ref<T>& component, bool shown) {
    if (T* target = component.Get()) {
        target->GetNode().SetActive(shown);
    }
}

void Write(const Engine::Ref<Engine::TextRenderer>& text, std::string value) {
    if (Engine::TextRenderer* target = text.Get()) {
        target->text = std::move(value);
    }
}

// The cast cuts the fraction off, so 99.9 reads "99"; the value has to fit a 64-bit integer.
std::string WholeNumber(double value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

// The row is the current location, the column the field's number. A negative value becomes a huge
// index in the cast and so misses the table too.
const Core::Economy::Configuration::FieldAdCounter& CounterOf(int number) {
    const auto& table = Core::Game::Economy().FieldsAdCounters();
    // A table that misses a field is a content error, not a field without ads.
    return table.at(static_cast<std::size_t>(Core::Modules::SaveModule::CurrentLocationId()))
        .at(static_cast<std::size_t>(number));
}

}  // namespace

Field* FieldView::OwnField() const {
    return _field.Get();
}

Field* FieldView::PreviousField() const {
    return _previous.Get();
}

void FieldView::OnStart() {
    _field = GetNode().GetComponent<Field>();
    Field* field = _field.Get();
    if (field == nullptr) {
        return;
    }
    if (auto* references = Core::Game::References()) {
        for (const auto& other : references->fields) {
            // Field 0 looks for number -1 and finds nothing, so _previous stays null; the checks
            // below take that as having no earlier field to wait for.
            if (other && other->number == field->number - 1) {
                _previous = other;
            }
        }
    }
    if (auto* button = purchaseForHc.Get()) {
        button->onTap.Set([this] {
            if (Field* own = OwnField()) {
                own->PurchaseForDiamonds();
            }
        });
    }
    if (auto* button = purchaseButton.Get()) {
        button->onTap.Set([this] {
            if (Field* own = OwnField()) {
                own->PurchaseForCoins();
            }
        });
    }
    _ownPurchase = field->OnPurchase.Subscribe([this] { Refresh(); });
    // Buying the previous field can turn this one from locked to buyable, so its purchase has to
    // redraw this view as well.
    if (Field* previous = PreviousField()) {
        _previousPurchase = previous->OnPurchase.Subscribe([this] { Refresh(); });
    }
    if (FieldProgressGate* gate = field->ProgressGate()) {
        _gateFinish = gate->OnGateFinish.Subscribe([this] { Refresh(); });
    }
    _language = Core::Game::OnLanguageChange.Subscribe([this] { Refresh(); });
    // The same view goes on to serve the new location. Refresh covers neither the prices, the
    // name's visibility nor the ad counter, so each is renewed here.
    _location = Core::Game::OnLocationChange.Subscribe([this] {
        Refresh();
        SetCoinPrice();
        SetVegetableName();
        ResetAdCounter();
        SetDiamondPrice();
    });
    // A view that starts once the game is ready sets itself up at once instead of waiting for an
    // event that may already have passed.
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    } else {
        _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
    }
    if (auto* button = adCounterButton.Get()) {
        button->SetPlacement(kAdPlacement);
    }
}

void FieldView::OnRemove() {
    _check.Stop();
}

// From here on ResetAdCounter may rewrite the counter text too; before _ready is set, a location
// change leaves that text alone.
void FieldView::OnGameReady() {
    _ready = true;
    SetDiamondPrice();
    SetCoinPrice();
    Refresh();
    SetVegetableName();
    if (auto* button = adCounterButton.Get()) {
        _adFinish = button->OnAdFinish.Subscribe([this](bool rewarded) { OnAdFinish(rewarded); });
    }
    WriteAdCounter();
    if (Engine::App* app = Core::Game::App()) {
        _check = app->GetScheduler().Every(
            1.0, [this] { CheckAdCounter(); }, {}, Life());
    }
    // Looks once right away, so a counter that is already due does not depend on the first tick.
    CheckAdCounter();
}

void FieldView::SetDiamondPrice() {
    const Field* field = OwnField();
    // Until the config check has built the math there is no price, and the text stays as it was.
    if (field != nullptr && field->MathParams() != nullptr) {
        Write(diamondCost, "<sprite=0> " + WholeNumber(field->MathParams()->DiamondsPurchasePrice()));
    }
}

void FieldView::SetCoinPrice() {
    const Field* field = OwnField();
    auto* button = purchaseButton.Get();
    if (field != nullptr && field->MathParams() != nullptr && button != nullptr) {
        button->SetPurchasePrice(field->MathParams()->CoinsPurchasePrice());
    }
}

// Picks one of four pictures: bought shows activeContainer, buyable shows inactiveContainer,
// locked shows lockedSprite, and a field behind an unfinished gate shows none of the three and
// leaves the picture to the gate.
void FieldView::Refresh() {
    Field* field = OwnField();
    if (field == nullptr) {
        return;
    }
    const Core::VegetableDetails* vegetable = field->VegetableDetails();
    // Players count from 1: field 0 is titled "1. " and its name.
    const std::string number = std::to_string(field->number + 1);
    Write(unlockedFieldName, number + ". " + (vegetable != nullptr ? vegetable->GetLocalizeName() : ""));
    if (auto* ground = spriteRenderer.Get()) {
        ground->sprite = field->Details().fieldSprite;
    }
    const bool purchased = field->IsPurchased();
    Show(activeContainer, purchased);
    if (purchased) {
        Show(inactiveContainer, false);
        Show(lockedSprite, false);
        return;
    }
    Write(lockedFieldName, number + ". " + Core::Game::Localization().GetTranslation("unlock_new_field"));
    // Both are hidden first because the branch below is skipped while the gate is unfinished, and
    // neither may linger from an earlier state.
    Show(inactiveContainer, false);
    Show(lockedSprite, false);
    ShowComponent(purchaseForHc, field->CanPurchaseForDiamonds());
    FieldProgressGate* gate = field->ProgressGate();
    // A field without a gate counts as one whose gate is finished.
    if (gate == nullptr || gate->IsFinished()) {
        const bool inactive = ShowInactiveField();
        Show(inactiveContainer, inactive);
        Show(lockedSprite, !inactive);
        ShowComponent(purchaseForHc, field->CanPurchaseForDiamonds());
    }
    if (gate != nullptr) {
        gate->SetState();
    }
}

// Only shows or hides the name; its text is written by Refresh.
void FieldView::SetVegetableName() {
    if (const Field* field = OwnField()) {
        ShowComponent(unlockedFieldName, field->IsPurchased());
    }
}

// Without an app there is no frame number to cache under, so the answer is worked out afresh.
// Otherwise the cache is asked first, which spares the camera lookup for later callers in the same
// frame.
bool FieldView::IsVisible() const {
    const Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return IsGroundOnCamera();
    }
    const std::int64_t frame = app->Clock().FrameCount();
    if (frame == _visibleFrame) {
        return _visible;
    }
    const std::optional<Engine::Rect> view = FarmCameraView();
    return IsVisibleAt(frame, view ? &*view : nullptr);
}

std::optional<Engine::Rect> FieldView::FarmCameraView() {
    const auto* references = Core::Game::References();
    const Engine::Camera* camera = references != nullptr ? references->scrollCamera.Get() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->WorldViewRect();
}

bool FieldView::IsGroundOnCamera() const {
    const std::optional<Engine::Rect> view = FarmCameraView();
    return IsGroundIn(view ? &*view : nullptr);
}

// Tests two rectangles for overlap, with touching edges counted as visible: for a view of x 0 to
// 10, ground from 10 to 14 passes and ground from 10.5 to 14 does not. Without a ground renderer
// or a camera the field counts as unseen.
bool FieldView::IsGroundIn(const Engine::Rect* cameraView) const {
    const Engine::SpriteRenderer* ground = spriteRenderer.Get();
    if (ground == nullptr || cameraView == nullptr) {
        return false;
    }
    const Engine::Rect& view = *cameraView;
    const Engine::Rect bounds = GroundBounds(*ground);
    return bounds.max.x >= view.min.x && bounds.min.x <= view.max.x && bounds.max.y >= view.min.y &&
           bounds.min.y <= view.max.y;
}

Engine::Rect FieldView::GroundBounds(const Engine::SpriteRenderer& ground) const {
    const std::uint64_t version = ground.GetNode().WorldVersion();
    // The serial catches a replaced renderer, the version a moved node, and the size a resize that
    // moves nothing. _boundsKnown covers the first call, when the zero defaults could match by
    // chance. A further input to the bounds would have to join this test, or a stale rectangle
    // comes back.
    if (!_boundsKnown || _boundsSerial != ground.Serial() || _boundsVersion != version ||
        _boundsSize.x != ground.size.x || _boundsSize.y != ground.size.y) {
        _bounds = ground.WorldBounds();
        _boundsKnown = true;
        _boundsSerial = ground.Serial();
        _boundsVersion = version;
        _boundsSize = ground.size;
    }
    return _bounds;
}

// Decides between buyable and locked for an unbought field. The previous field must be bought
// first; the second field (number 1) also waits for the farm tutorial, while field 0, having no
// predecessor, is offered at once.
bool FieldView::ShowInactiveField() const {
    const Field* field = OwnField();
    if (const Field* previous = PreviousField(); previous != nullptr && !previous->IsPurchased()) {
        return false;
    }
    if (field != nullptr && field->number == 1) {
        return Core::Modules::FarmTutorialModule::CompletedTutorial();
    }
    return true;
}

bool FieldView::ShowAdCounter() const {
    const Field* previous = PreviousField();
    const Field* field = OwnField();
    if (previous == nullptr || field == nullptr) {
        return true;
    }
    // With secondsToShow at 300 and the previous field bought at 12:00:00, the counter is due from
    // 12:05:00. An unbought previous field reports the minimum time and would pass as long
    // overdue, which is why CheckAdCounter rules that case out before asking.
    const double elapsed = (Engine::DateTime::Now() - previous->PurchaseTime()).TotalSeconds();
    return elapsed >= static_cast<double>(CounterOf(field->number).secondsToShow);
}

void FieldView::CheckAdCounter() {
    const Field* field = OwnField();
    if (_counterVisible || field == nullptr || !field->CanUnlockForAds()) {
        return;
    }
    if (const Field* previous = PreviousField(); previous != nullptr && !previous->IsPurchased()) {
        return;
    }
    if (!ShowAdCounter()) {
        return;
    }
    // Set before the slide starts, so the next tick returns early and does not start a second one.
    _counterVisible = true;
    Engine::App* app = Core::Game::App();
    if (Engine::Node* buttons = buttonsContainer.Get(); buttons != nullptr && app != nullptr) {
        app->Tweens().MoveLocalY(*buttons, kButtonsShownY, kSlideSeconds);
    }
    if (Engine::Node* ad = adContainer.Get()) {
        ad->SetActive(true);
        if (app != nullptr) {
            app->Tweens().MoveLocalX(*ad, kAdShownX, kSlideSeconds);
        }
    }
}

void FieldView::OnAdFinish(bool rewarded) {
    Field* field = OwnField();
    if (!rewarded || field == nullptr) {
        return;
    }
    const int count = field->AdCounter() + 1;
    // The count is saved before it is compared, so a watched ad is kept even when it does not
    // complete the purchase. With adsToUnlock at 3 and 2 already saved, this ad makes it 3 and
    // buys the field.
    field->SetAdCounter(count);
    if (count >= CounterOf(field->number).adsToUnlock) {
        field->PurchaseForAds();
    }
    WriteAdCounter();
}

void FieldView::WriteAdCounter() {
    if (const Field* field = OwnField()) {
        Write(adCounter, std::to_string(field->AdCounter()) + "/" +
                             std::to_string(CounterOf(field->number).adsToUnlock));
    }
}

// Puts the counter back to its hidden start: the ad node off and at kAdHiddenX, the buttons at y
// 0. Clearing _counterVisible lets the periodic check slide it in again under the new location's
// conditions.
void FieldView::ResetAdCounter() {
    if (_ready) {
        WriteAdCounter();
    }
    _counterVisible = false;
    if (Engine::Node* ad = adContainer.Get()) {
        ad->SetActive(false);
        Engine::Vector3 position = ad->LocalPosition();
        position.x = kAdHiddenX;
        ad->SetLocalPosition(position);
    }
    if (Engine::Node* buttons = buttonsContainer.Get()) {
        Engine::Vector3 position = buttons->LocalPosition();
        position.y = 0.0f;
        buttons->SetLocalPosition(position);
    }
}

}  // namespace Gameplay::Farm
