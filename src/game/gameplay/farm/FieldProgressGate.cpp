/*
 * Holds a gate shut until its coins are paid and its timer has run out, and shows the panel that
 * fits. The state is an unlocked flag and a finish date in the save, read again at each use, so a
 * location change only needs SetState to run. SetState also copies the gate's parameters into
 * _params, which prices, payment and the ad cut work from, so it has to come before them. Payment
 * starts a refresh every second, and timer, diamonds and ads all end in OnGateFinish, which opens
 * the road.
 */
#include "game/gameplay/farm/FieldProgressGate.h"

#include <string>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Field.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/gates/ProgressGateTimer.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;
using Timer = Gameplay::ProgressGateTimer;

void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* target = node.Get()) {
        target->SetActive(shown);
    }
}

void Write(const Engine::Ref<Engine::TextRenderer>& text, std::string value) {
    if (Engine::TextRenderer* target = text.Get()) {
        target->text = std::move(value);
    }
}

// Number 3 with "_unlocked" gives "gate_3_unlocked". Saved games hold these keys, so a changed
// pattern would lose their gates.
std::string GateKey(int number, const char* suffix) {
    return "gate_" + std::to_string(number) + suffix;
}

}  // namespace

// The save keys follow the guarded field's number and use index only without a field, while
// FindParams looks up its table by index alone; the two numbers may differ.
int FieldProgressGate::FieldNumber() const {
    const Field* guarded = field.Get();
    return guarded != nullptr ? guarded->number : index;
}

bool FieldProgressGate::IsUnlocked() const {
    const Field* guarded = field.Get();
    const bool fallback = guarded != nullptr && guarded->IsPurchased();
    return SaveModule::LoadValue<bool>(GateKey(FieldNumber(), "_unlocked"), fallback, false);
}

void FieldProgressGate::SetUnlocked(bool unlocked) {
    SetUnlocked(unlocked, true);
}

// The date is counted from now with the loaded _params and written whatever the flag is, so each
// call restarts the timer. One sync follows both writes, so the flag does not go out without its
// date.
void FieldProgressGate::SetUnlocked(bool unlocked, bool sync) {
    SaveModule::SaveValue<Engine::DateTime>(GateKey(FieldNumber(), "_finish_date"),
                                            Timer::FinishFrom(_params, Engine::DateTime::Now()), false);
    SaveModule::SaveValue<bool>(GateKey(FieldNumber(), "_unlocked"), unlocked, false);
    if (sync) {
        SaveModule::SyncMemoryFile();
    }
}

// A gate without a saved date reads as the latest possible one, which keeps IsFinished from taking
// an unpaid gate for one whose time is up.
Engine::DateTime FieldProgressGate::FinishDate() const {
    return SaveModule::LoadValue<Engine::DateTime>(GateKey(FieldNumber(), "_finish_date"),
                                                   Engine::DateTime::Max(), false);
}

void FieldProgressGate::SetFinishDate(Engine::DateTime date) {
    SaveModule::SaveValueAndSync<Engine::DateTime>(GateKey(FieldNumber(), "_finish_date"), date, false);
}

// Looks the parameters up itself instead of reading _params, so it can answer before SetState has
// loaded them. A bought field counts as finished whatever the clock says.
bool FieldProgressGate::IsFinished() const {
    const Field* guarded = field.Get();
    if (guarded != nullptr && guarded->IsPurchased()) {
        return true;
    }
    // Without a duration (or without parameters) there is nothing to wait for.
    const auto* params = FindParams();
    if (params == nullptr || !Timer::HasDuration(*params)) {
        return true;
    }
    // At the finish instant itself the gate is open: a paid finish sets the date to now.
    return Engine::DateTime::Now() >= FinishDate();
}

Engine::TimeSpan FieldProgressGate::TimeLeft() const {
    return Timer::TimeLeft(FinishDate(), Engine::DateTime::Now());
}

int FieldProgressGate::CurrentDiamondsPrice() const {
    return Timer::CurrentDiamondsPrice(_params, FinishDate(), Engine::DateTime::Now());
}

void FieldProgressGate::OnCreate() {
    // The event may already have been raised when this gate is created, and a subscription alone
    // would then leave it idle.
    if (SDK::RemoteConfig::IsGameReady()) {
        OnGameReady();
    } else {
        _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] { OnGameReady(); });
    }
}

void FieldProgressGate::OnRemove() {
    _refresh.Stop();
    _bar.Stop();
}

void FieldProgressGate::OnGameReady() {
    // Set before anything else, because SetState at the end of this method returns at once without
    // it.
    _ready = true;
    if (auto* button = diamondsButton.Get()) {
        button->onTap.Add([this] { InstantFinish(); });
    }
    if (auto* button = adButton.Get()) {
        button->SetPlacement(kAdPlacement);
        _adFinish = button->OnAdFinish.Subscribe([this](bool rewarded) { OnAdFinish(rewarded); });
    }
    if (auto* button = purchaseButton.Get()) {
        button->onTap.Add([this] { PayCoins(); });
    }
    _finish = OnGateFinish.Subscribe([this] { Open(); });
    _location = Core::Game::OnLocationChange.Subscribe([this] { SetState(); });
    // A field bought another way leaves no gate standing in front of it.
    if (Field* guarded = field.Get()) {
        _purchase = guarded->OnPurchase.Subscribe([this] { SetState(); });
    }
    SetState();
}

// Rows are locations and columns are gates: location 2 with index 1 reads table[2][1], from the
// prestige table once the prestige is above 0. Either number out of range gives null, which
// SetState treats as an open gate.
const Core::Economy::Configuration::CoinsProgressGateParameters* FieldProgressGate::FindParams() const {
    const auto& economy = Core::Game::Economy();
    const int location = SaveModule::CurrentLocationId();
    const auto& table = SaveModule::CurrentLocationPrestige() > 0 ? economy.PrestigeGatingParameters()
                                                                  : economy.BaseGatingParameters();
    if (location < 0 || static_cast<std::size_t>(location) >= table.size() || index < 0 ||
        static_cast<std::size_t>(index) >= table[static_cast<std::size_t>(location)].size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(location)][static_cast<std::size_t>(index)];
}

// _params is replaced only when a row is found, so callers must check the result before using it.
// SetState runs often, hence the flag that limits the error to one per gate.
bool FieldProgressGate::LoadParams() {
    const auto* found = FindParams();
    if (found == nullptr) {
        if (!_missingParamsLogged) {
            Engine::Log::Error("No gating parameters for gate " + std::to_string(index) + " of location " +
                               std::to_string(SaveModule::CurrentLocationId()) + "; the gate stays open");
            _missingParamsLogged = true;
        }
        return false;
    }
    _params = *found;
    return true;
}

// Can be called again at any time; readiness, a location change and the field's purchase all lead
// here. The cases are tried in order: no parameters, no duration, finished, and last the locked or
// counting panel.
void FieldProgressGate::SetState() {
    if (!_ready) {
        return;
    }
    if (!LoadParams()) {
        Open();
        return;
    }
    if (_params.duration <= 0.0) {
        Open();
        if (!IsUnlocked()) {
            // Nothing was paid, so the next save takes it; a lost write only opens the gate again.
            SetUnlocked(true, false);
        }
        return;
    }
    // Read once, so the fence and the road behind it cannot disagree if the time runs out between
    // the two.
    const bool finished = IsFinished();
    Show(gateObject, !finished);
    if (Engine::SpriteRenderer* art = background.Get()) {
        const Field* guarded = field.Get();
        const FieldView* view = guarded != nullptr ? guarded->View() : nullptr;
        art->GetNode().SetActive(view != nullptr && view->ShowInactiveField());
    }
    for (const auto& piece : gatedRoad) {
        Show(piece, finished);
    }
    if (finished) {
        return;
    }
    Write(requiredTime, Timer::MinutesText(_params.duration));
    Write(adButtonTime, Timer::AdTimeText(_params.adDecreaseTime));
    if (auto* button = purchaseButton.Get()) {
        button->SetPurchasePrice(_params.coinsPrice);
    }
    const bool unlocked = IsUnlocked();
    Show(lockedContainer, !unlocked);
    Show(unlockedContainer, unlocked);
    // Picks up a timer paid for earlier, such as one from a saved game; otherwise only a payment
    // starts the refresh.
    if (unlocked) {
        RefreshProgress();
        StartRefresh();
    }
}

void FieldProgressGate::PayCoins() {
    // Keeps a second tap from taking the coins again and restarting a running timer.
    if (!_ready || IsUnlocked() || IsFinished()) {
        return;
    }
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    // The coins go first: if they are short, or there is no currency module, nothing is saved and
    // the gate stays locked.
    if (currency == nullptr || !currency->Coins().Spend(_params.coinsPrice)) {
        SDK::EventsManager::NoMoneyTap(kNoMoneyButtonType);
        return;
    }
    SetUnlocked(true);
    Show(lockedContainer, false);
    Show(unlockedContainer, true);
    if (_params.duration > 0.0) {
        RefreshProgress();
        StartRefresh();
    } else {
        SetFinishDate(Engine::DateTime::Now());
        OnGateFinish.Raise();
    }
}

void FieldProgressGate::InstantFinish() {
    if (!_ready || !IsUnlocked() || IsFinished()) {
        return;
    }
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currency != nullptr && currency->SpendDiamonds(CurrentDiamondsPrice())) {
        // IsFinished accepts the finish instant itself, so a date of now ends the wait at once. A
        // running refresh finds the gate finished at its next tick and raises the event a second
        // time.
        SetFinishDate(Engine::DateTime::Now());
        OnGateFinish.Raise();
    }
}

void FieldProgressGate::OnAdFinish(bool rewarded) {
    if (!rewarded || !_ready || !IsUnlocked() || IsFinished()) {
        return;
    }
    // The cut is taken off the saved date, so several videos add up. With 12 minutes left and a
    // cut of 10, 2 remain; with 8 left the date lands 2 minutes in the past and the gate opens
    // right away.
    SetFinishDate(FinishDate() - Engine::TimeSpan::FromMinutes(_params.adDecreaseTime));
    RefreshProgress();
    if (IsFinished()) {
        OnGateFinish.Raise();
    }
}

// One reading of the clock and the date serves the time, the price and the bar, so all three show
// the same moment.
void FieldProgressGate::RefreshProgress() {
    const Engine::DateTime now = Engine::DateTime::Now();
    const Engine::DateTime finish = FinishDate();
    Write(timeLeft, Timer::TimeLeftText(Timer::TimeLeft(finish, now)));
    Write(diamondsPrice, Timer::DiamondsPriceText(Timer::CurrentDiamondsPrice(_params, finish, now)));
    _bar.Slide(Engine::App::Of(*this), Timer::BarTarget(_params, finish, now, Timer::kFieldBarEmpty),
               Timer::kBarSeconds);
}

void FieldProgressGate::StartRefresh() {
    // One routine per gate, however often the state is set: it reads the current location's keys at every
    // tick, so a location change needs no new one.
    if (_refresh.IsRunning()) {
        return;
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        _refresh = app->GetScheduler().Start(Refreshing(), {}, Engine::Segment::Update, Life());
    }
}

// Sleeps before its first check because both callers have just drawn the progress. The opening can
// therefore trail the finish date by about a second.
Engine::Routine FieldProgressGate::Refreshing() {
    while (true) {
        co_await Engine::Wait::RealSeconds(1.0);
        if (!IsUnlocked()) {
            // This location's gate has not been paid: SetState starts a routine again once it is.
            co_return;
        }
        if (IsFinished()) {
            OnGateFinish.Raise();
            co_return;
        }
        RefreshProgress();
    }
}

// Changes visibility and nothing in the save, so repeated calls end in the same picture. The
// background keeps its state until the next SetState.
void FieldProgressGate::Open() {
    Show(gateObject, false);
    for (const auto& piece : gatedRoad) {
        Show(piece, true);
    }
}

}  // namespace Gameplay::Farm
