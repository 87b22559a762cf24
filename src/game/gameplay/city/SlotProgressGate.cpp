/*
 * Keeps a slot's construction as one saved finish date and one saved notified flag, both keyed by
 * the slot index, and answers every state question by comparing that date with the clock.
 * StartBuilding writes the date, a routine then redraws the window each second and watches for
 * expiry, and the diamond, free and video paths only move the date earlier. Every ending goes
 * through Notify, which sets the flag and raises OnFinish. The slot's shop must be assigned before
 * Resume or StartBuilding, because Params finds the tuning by that shop's ordinal.
 */
#include "game/gameplay/city/SlotProgressGate.h"

#include <string>
#include <utility>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/CurrencyModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/CityManager.h"
#include "game/gameplay/city/Shop.h"
#include "game/gameplay/city/ShopSlot.h"
#include "game/gameplay/gates/ProgressGateTimer.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay::City {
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

}  // namespace

int SlotProgressGate::SlotIndex() const {
    const ShopSlot* owner = slot.Get();
    return owner != nullptr ? owner->index : 0;
}

// Without a city manager this reads as 0, which ControlMenu treats as the first build.
int SlotProgressGate::BuildIndex() const {
    const CityManager* city = Core::Modules::ReferenceModule::ComponentOn<CityManager>(
        &Core::Modules::ReferenceModule::cityManager);
    return city != nullptr ? city->BuildIndex() : 0;
}

// DateTime::Min is the default and doubles as "no build yet" for HasStarted. Slot 3 uses the key
// "3_gate_finish_date", which must stay the same in SetFinishDate.
Engine::DateTime SlotProgressGate::FinishDate() const {
    return SaveModule::LoadValue<Engine::DateTime>(std::to_string(SlotIndex()) + "_gate_finish_date",
                                                   Engine::DateTime::Min(), true);
}

void SlotProgressGate::SetFinishDate(Engine::DateTime date) {
    SaveModule::SaveValueAndSync<Engine::DateTime>(std::to_string(SlotIndex()) + "_gate_finish_date", date,
                                                   true);
}

bool SlotProgressGate::HasNotified() const {
    return SaveModule::LoadValue<bool>(std::to_string(SlotIndex()) + "_gate_notified", false, true);
}

// Saved without a sync of its own: Notify calls SyncMemoryFile right after, and StartBuilding goes
// on to SetFinishDate, which uses the syncing save.
void SlotProgressGate::SetNotified(bool notified) {
    SaveModule::SaveValue<bool>(std::to_string(SlotIndex()) + "_gate_notified", notified, true);
}

bool SlotProgressGate::HasStarted() const {
    return FinishDate() > Engine::DateTime::Min();
}

// The HasStarted test is needed because Min also lies before now. A finish equal to now counts as
// finished, so writing the current time ends a build.
bool SlotProgressGate::IsFinished() const {
    return HasStarted() && FinishDate() <= Engine::DateTime::Now();
}

Engine::TimeSpan SlotProgressGate::TimeLeft() const {
    return Timer::TimeLeft(FinishDate(), Engine::DateTime::Now());
}

// A missing slot or shop gives ordinal -1 and so null, as does an ordinal past the table: with 5
// entries, ordinals 0 to 4 are valid. Callers must handle null.
const Core::Economy::Configuration::ProgressGateParameters* SlotProgressGate::Params() const {
    const ShopSlot* owner = slot.Get();
    const Shop* shop = owner != nullptr ? owner->AssignedShop.Get() : nullptr;
    const int ordinal = shop != nullptr ? shop->Index() : -1;
    const auto& table = Core::Game::Economy().CityGatingParameters();
    if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= table.size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(ordinal)];
}

int SlotProgressGate::CurrentDiamondsPrice() const {
    const auto* params = Params();
    if (params == nullptr) {
        return static_cast<int>(SDK::RemoteConfig::MinDiamondsGatePrice.Value());
    }
    return Timer::CurrentDiamondsPrice(*params, FinishDate(), Engine::DateTime::Now());
}

void SlotProgressGate::OnCreate() {
    if (auto* button = adButton.Get()) {
        button->SetPlacement(kAdPlacement);
        _adFinish = button->OnAdFinish.Subscribe([this](bool rewarded) { OnAdFinish(rewarded); });
    }
    if (auto* button = diamondButton.Get()) {
        _taps.push_back(button->onTap.Subscribe([this] { InstantFinish(); }));
    }
    if (auto* button = ftuxButton.Get()) {
        _taps.push_back(button->onTap.Subscribe([this] { FreeFinish(); }));
    }
    if (auto* button = speedUpButton.Get()) {
        _taps.push_back(button->onTap.Subscribe([this] { ControlMenu(false); }));
    }
    if (auto* button = closeMenuButton.Get()) {
        _taps.push_back(button->onTap.Subscribe([this] { ControlMenu(true); }));
    }
}

void SlotProgressGate::OnRemove() {
    _refresh.Stop();
    _bar.Stop();
}

// The menu is set before the early return, so a slot without a build also starts out compact.
void SlotProgressGate::Resume() {
    ControlMenu(true);
    if (!HasStarted()) {
        return;
    }
    if (!IsFinished()) {
        // Construction resumes after a restart.
        RefreshProgress();
        StartRefresh();
    } else if (!HasNotified()) {
        // It ran out while the game was closed: the finish is reported once, at this start.
        Notify("time_elapsed");
    }
}

void SlotProgressGate::StartBuilding() {
    const auto* params = Params();
    const Engine::DateTime now = Engine::DateTime::Now();
    // Cleared before the new date is written: with a true left from an earlier build, Refreshing
    // would end at expiry without raising OnFinish.
    SetNotified(false);
    // Without a positive duration there is nothing to wait for: the gate is finished at once.
    const bool timed = params != nullptr && Timer::HasDuration(*params);
    if (params == nullptr) {
        Engine::Log::Error("No city gating parameters for slot " + std::to_string(SlotIndex()) +
                           "; the build finishes at once");
    }
    SetFinishDate(timed ? Timer::FinishFrom(*params, now) : now);
    SDK::EventsManager::StartedShopGating(BuildIndex());
    ControlMenu(true);
    RefreshProgress();
    if (timed) {
        StartRefresh();
    } else {
        // OnFinish is raised inside this call, so listeners must have subscribed before
        // StartBuilding runs.
        Notify("time_elapsed");
    }
}

void SlotProgressGate::StartRefresh() {
    // One routine per gate, however often a build starts or resumes.
    if (_refresh.IsRunning()) {
        // A routine still waiting from an earlier build is enough, since it reads the finish date
        // afresh on each pass and so serves the new build too.
        return;
    }
    if (Engine::App* app = Engine::App::Of(*this)) {
        _refresh = app->GetScheduler().Start(Refreshing(), {}, Engine::Segment::Update, Life());
    }
}

Engine::Routine SlotProgressGate::Refreshing() {
    while (true) {
        // Waits first because both callers have just redrawn the window. Expiry is therefore
        // noticed up to about a second late.
        co_await Engine::Wait::RealSeconds(1.0);
        if (!HasStarted()) {
            co_return;
        }
        if (IsFinished()) {
            // A tap or a video may have ended the build during the wait and reported it already.
            if (!HasNotified()) {
                Notify("time_elapsed");
            }
            co_return;
        }
        RefreshProgress();
    }
}

// The flag is saved and synced before anyone is told, so OnFinish listeners already see
// HasNotified as true and a later Resume does not report the build again. The method string only
// labels the analytics event.
void SlotProgressGate::Notify(const char* method) {
    SetNotified(true);
    SaveModule::SyncMemoryFile();
    SDK::EventsManager::FinishedShopGating(BuildIndex(), method);
    OnFinish.Raise();
}

// The state is checked before the spend, so a tap on a finished build costs nothing. The date
// moves only once SpendDiamonds has succeeded.
void SlotProgressGate::InstantFinish() {
    if (!HasStarted() || IsFinished()) {
        return;
    }
    auto* currency = Core::Game::TryGet<Core::Modules::CurrencyModule>();
    if (currency != nullptr && currency->SpendDiamonds(CurrentDiamondsPrice())) {
        SetFinishDate(Engine::DateTime::Now());
        Notify("hc");
    }
}

// Guarded like InstantFinish but without a spend. With RemoveGatingAd on, ControlMenu decides
// which builds show the button.
void SlotProgressGate::FreeFinish() {
    if (!HasStarted() || IsFinished()) {
        return;
    }
    SetFinishDate(Engine::DateTime::Now());
    Notify("ftux");
}

void SlotProgressGate::OnAdFinish(bool rewarded) {
    const auto* params = Params();
    if (!rewarded || params == nullptr || !HasStarted() || IsFinished()) {
        return;
    }
    // Shortens the saved date itself, so the gain survives a restart. With a finish at 12:30 and a
    // decrease of 10 minutes, a video ending at 12:00 leaves the build running until 12:20, while
    // one ending at 12:25 puts the finish in the past and reports "ad" below.
    SetFinishDate(FinishDate() - Engine::TimeSpan::FromMinutes(params->adDecreaseTime));
    RefreshProgress();
    if (IsFinished()) {
        Notify("ad");
    }
}

// Redraws everything from the saved date and keeps no progress of its own, so it can be called at
// any time. Without parameters the video texts are blank and the bar goes to its empty position.
void SlotProgressGate::RefreshProgress() {
    const auto* params = Params();
    const Engine::DateTime now = Engine::DateTime::Now();
    const Engine::DateTime finish = FinishDate();
    Write(timeLeft, Timer::TimeLeftText(Timer::TimeLeft(finish, now)));
    Write(diamondsPrice, Timer::DiamondsPriceText(CurrentDiamondsPrice()));
    const std::string adText = params != nullptr ? Timer::AdTimeText(params->adDecreaseTime) : std::string();
    Write(adDecreaseTime, adText);
    Write(ftuxDecreaseTime, adText);
    _bar.Slide(Engine::App::Of(*this),
               params != nullptr ? Timer::BarTarget(*params, finish, now, Timer::kSlotBarEmpty)
                                 : Timer::kSlotBarEmpty,
               Timer::kBarSeconds);
}

void SlotProgressGate::ControlMenu(bool isCompact) {
    if (!isCompact) {
        const CityManager* city = Core::Modules::ReferenceModule::ComponentOn<CityManager>(
            &Core::Modules::ReferenceModule::cityManager);
        if (city != nullptr) {
            // Opening one gate's details closes the others, so one detailed window shows at a
            // time. The nested calls pass true and skip this block, which ends the recursion.
            for (const auto& other : city->slots) {
                const ShopSlot* live = other.Get();
                SlotProgressGate* gate = live != nullptr ? live->gating.Get() : nullptr;
                if (gate != nullptr && gate != this) {
                    gate->ControlMenu(true);
                }
            }
        }
    }
    if (Engine::Node* frame = window.Get()) {
        frame->SetLocalPosition({0.0f, isCompact ? 0.0f : kDetailedWindowY, 0.0f});
    }
    Show(compactContainer, isCompact);
    Show(detailsContainer, !isCompact);
    // With this setting on, build index 0 shows the free button and 1 or more shows the video
    // button, never both. With it off, neither button's active state is touched here.
    if (SDK::RemoteConfig::RemoveGatingAd.Value()) {
        const int build = BuildIndex();
        if (auto* button = ftuxButton.Get()) {
            button->GetNode().SetActive(build <= 0);
        }
        if (auto* button = adButton.Get()) {
            button->GetNode().SetActive(build > 0);
        }
    }
}

}  // namespace Gameplay::City
