/*
 * Offers the porters booster from time to time with a button that slides in, runs down a bar and
 * slides out. A routine started at game ready decides when: it waits for a bought porter, an
 * interval, the end of a running booster and a free view, then calls ShowButton. The motion is a
 * separate tween sequence, which the routine does not wait on but matches by using the same
 * configured time. A tap ends the sequence and opens the booster's screen.
 */
#include "game/interface/hud/PortersBoosterActivator.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scheduler/Wait.h"
#include "engine/tween/Ease.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/gameplay/farm/Worker.h"
#include "game/interface/framework/IPortersBoosterScreen.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Interface {
void PortersBoosterActivator::OnStart() {
    if (Buttons::ActionButton* button = enableButton.Get()) {
        _tap = button->onTap.Subscribe([this] { ShowScreen(); });
    }
    auto start = [this] {
        Engine::App* app = Engine::App::Of(*this);
        // Both the event and the direct check below can call this; the running test keeps a second
        // loop from starting.
        if (app != nullptr && !_loop.IsRunning()) {
            _loop = app->GetScheduler().Start(Controller(), {}, Engine::Segment::Update, Life());
        }
    };
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe(start);
    if (SDK::RemoteConfig::IsGameReady()) {
        start();
    }
}

// Entries whose node is gone or has no Worker are passed over; one purchased worker is enough.
bool PortersBoosterActivator::AnyPorterBought() {
    const auto* references = Core::Game::References();
    if (references == nullptr) {
        return false;
    }
    for (const auto& node : references->workers) {
        const Engine::Node* live = node.Get();
        const auto* worker = live != nullptr ? live->GetComponent<Gameplay::Farm::Worker>() : nullptr;
        if (worker != nullptr && worker->IsPurchased()) {
            return true;
        }
    }
    return false;
}

bool PortersBoosterActivator::CanShow() const {
    const auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // A missing interface module counts as no screen being open.
    return (interface == nullptr || !interface->IsAnyScreenOpened()) && !Core::Game::IsCityActive();
}

Engine::Routine PortersBoosterActivator::Controller() {
    for (;;) {
        while (!AnyPorterBought()) {
            // The interval below starts only after a bought porter has been seen, so the first
            // offer does not follow a purchase at once.
            co_await Engine::Wait::Seconds(kNoPorterRecheckSeconds);
        }
        // Read anew each round, so a changed setting takes effect from the next one.
        const auto interval =
            static_cast<double>(static_cast<int>(SDK::RemoteConfig::PortersBoosterInterval));
        co_await Engine::Wait::Seconds(interval);
        const auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
        while (boosters != nullptr && boosters->IsPortersBoosterActive()) {
            // Waits in whole intervals: with 60 seconds, a booster that ends 10 seconds after a
            // check is noticed 50 seconds later.
            co_await Engine::Wait::Seconds(interval);
        }
        co_await Engine::Wait::Until([this] { return CanShow(); });
        ShowButton();
        // Covers the bar's run but not the two slides, and a tap does not shorten it. With 30
        // seconds here, the next interval begins 30 seconds after the button was shown.
        co_await Engine::Wait::Seconds(
            static_cast<double>(static_cast<int>(SDK::RemoteConfig::PortersBoosterAwaitingTime)));
    }
}

void PortersBoosterActivator::ShowButton() {
    Buttons::ActionButton* button = enableButton.Get();
    Engine::App* app = Engine::App::Of(*this);
    if (button == nullptr || app == nullptr) {
        return;
    }
    Engine::Node& node = button->GetNode();
    node.SetActive(true);
    Engine::Node* bar = progressBar.Get();
    if (bar != nullptr) {
        // Refills the bar, which the previous offer left at or on its way to its end.
        bar->SetLocalPosition(Engine::Vector3::Zero());
    }
    if (_sequence) {
        // An earlier sequence would otherwise go on moving the same button and bar.
        _sequence->Kill();
    }
    const auto awaiting = static_cast<float>(static_cast<int>(SDK::RemoteConfig::PortersBoosterAwaitingTime));
    _sequence = app->Tweens().Sequence();
    _sequence->Append(app->Tweens().MoveLocalX(node, kShownX, kSlideSeconds));
    if (bar != nullptr) {
        auto run = app->Tweens().MoveLocalX(*bar, kBarEndX, awaiting);
        // A constant speed makes the bar a true clock: with 30 seconds to wait, it is halfway
        // after 15.
        run->SetEase(Engine::Ease::Linear);
        _sequence->Append(run);
    } else {
        // Without a bar the button still stays in place for the same time.
        _sequence->AppendInterval(awaiting);
    }
    _sequence->Append(app->Tweens().MoveLocalX(node, kHiddenX, kSlideSeconds));
}

void PortersBoosterActivator::ShowScreen() {
    // The offer leaves at once and for good: a slide still running would bring it back over the screen.
    if (_sequence) {
        _sequence->Kill();
        _sequence.reset();
    }
    if (Buttons::ActionButton* button = enableButton.Get()) {
        // The button is moved out of view but left active, which is why IsOffering looks at its
        // position.
        button->GetNode().SetLocalPosition({kHiddenX, 0.0f, 0.0f});
    }
    auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // The lookup goes by IPortersBoosterScreen while Show belongs to InterfaceScreen, hence the
    // cast. An object that is not an InterfaceScreen gives null and counts as no screen.
    auto* screen = interface != nullptr
                       ? dynamic_cast<InterfaceScreen*>(interface->Get<IPortersBoosterScreen>())
                       : nullptr;
    if (screen != nullptr) {
        screen->Show();
    } else if (!_reportedNoScreen) {
        _reportedNoScreen = true;
        Engine::Log::Warning("The porters booster offer has no porters booster screen to open");
    }
}

// True during the slides as well, since the hidden place has the larger x and the button counts as
// offered until it reaches it.
bool PortersBoosterActivator::IsOffering() const {
    const Buttons::ActionButton* button = enableButton.Get();
    return button != nullptr && button->GetNode().ActiveInTree() &&
           button->GetNode().LocalPosition().x < kHiddenX;
}

}  // namespace Interface
