/*
 * Runs the life of an offer view, made of a window and an optional module below it. Show asks the
 * derived class for settings and LoadSettings fills both parts; as they are claimed or declined,
 * Reload keeps the view up until both are processed, then claims a gift or exits. _showing marks
 * an open showing, _exiting its closing, and _exitPending makes sure OnExit runs once per exit.
 * Derived classes supply the choice of settings, the fetching and the work done at the end.
 */
#include "game/offers/views/RewardView.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/framework/InterfaceSettings.h"
#include "game/offers/Manager.h"
#include "game/offers/Type.h"
#include "game/offers/rewards/ClaimAnimation.h"

namespace Interface::ConfigurableComponents::Views {
namespace {

// Flat in x and y only; z stays at 1.
constexpr Engine::Vector3 kHiddenScale{0.0f, 0.0f, 1.0f};

bool NodeActive(const Engine::Component* component) {
    return component != nullptr && component->GetNode().ActiveInTree();
}

}  // namespace

void RewardView::Initialize() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    _manager = module != nullptr ? module->configurableComponentsManager.Get() : nullptr;
    if (!_manager) {
        Engine::Log::Error("[Configurable Components] " + GetNode().Name() + " has no offer manager");
    }
    InterfaceScreen::Initialize();
    if (OfferComponent* component = window.Get()) {
        component->Initialize();
    }
    // The module is spawned once and reused by later showings, even if Initialize runs again.
    if (moduleTemplate && !_module) {
        Engine::Node& node = GetScene().Spawn(moduleTemplate, &GetNode());
        node.SetLocalPosition(kModulePosition);
        _module = node.GetComponent<OfferComponent>();
        if (OfferComponent* component = _module.Get()) {
            // Set before Initialize, so the component already counts as a module while it sets
            // itself up.
            component->type = ComponentType::Module;
            component->Initialize();
        }
    }
    if (auto* button = exitButton.Get()) {
        _exitTap = button->onTap.Subscribe([this] { CancelRewards(); });
    }
    // Both signals reach the derived FetchData. New data does not touch a window that is already
    // loaded; it counts from the next GetCurrentSettings.
    _configChecked = SDK::RemoteConfig::OnConfigChecked.Subscribe([this] { FetchData(); });
    _configRefreshed = SDK::RemoteConfig::OnConfigRefreshed.Subscribe([this] { FetchData(); });
}

void RewardView::Show() {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    // Reloading an open view would let an offer already taken be taken again.
    if (IsVisible() || (module != nullptr && module->IsInStack(*this))) {
        return;
    }
    // Interrupting the closing shrink: the old showing ends first.
    FinishExit();
    if (OfferComponent* component = window.Get()) {
        component->SetActive(true);
    }
    if (OfferComponent* component = _module.Get()) {
        component->SetActive(true);
    }
    LoadSettings(GetCurrentSettings());
}

void RewardView::LoadSettings(const ViewSettings& settings) {
    OfferComponent* component = window.Get();
    if (component == nullptr) {
        Engine::Log::Error("[Configurable Components] " + GetNode().Name() + " has no window");
        return;
    }
    component->LoadVariant(settings.window);
    Engine::Vector3 local = GetNode().LocalPosition();
    // The view sits at a different height when a module has to fit below the window.
    local.y = settings.module ? kPositionWithModule : position;
    GetNode().SetLocalPosition(local);
    if (OfferComponent* below = _module.Get(); below != nullptr && settings.module) {
        below->SetActive(true);
        below->LoadVariant(*settings.module);
        component->SetGiftActive(below->ActiveVariant().type.value_or("") == Type::Gift);
    } else {
        component->SetGiftActive(false);
        if (below != nullptr) {
            below->SetActive(false);
            // An unused module is marked processed so that Reload does not wait for it.
            below->SetProcessed(true);
        }
    }
    AnimateExitButton(component->ActiveVariant().delay.value_or(0.0f));
    // Set after the parts are loaded; until then Reload, CancelRewards and Exit return without
    // effect.
    _showing = true;
    InterfaceScreen::Show();
}

// Hides the exit button, then fades it in so that it becomes usable about delay seconds after
// loading. A delay of -1 or less removes the button for the whole showing, and because
// _isExitButtonVisible stays false, Hide is refused as well.
void RewardView::AnimateExitButton(float delay) {
    _isExitButtonVisible = false;
    // A timer or fade left from the previous showing would otherwise reveal the button too early.
    _exitDelay.Stop();
    if (_exitFade) {
        _exitFade->Kill();
        _exitFade.reset();
    }
    auto* button = exitButton.Get();
    if (button == nullptr) {
        return;
    }
    Engine::Node& node = button->GetNode();
    if (delay <= -1.0f) {
        node.SetActive(false);
        return;
    }
    node.SetActive(true);
    button->SetDisabled(true);
    auto* sprite = node.GetComponent<Engine::SpriteRenderer>();
    if (sprite != nullptr) {
        sprite->color.a = 0.0f;
    }
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        return;
    }
    // The timer and the fade can finish after the view is gone, so the callbacks hold a Ref and
    // check it rather than capturing this.
    Engine::Ref<RewardView> self(this);
    auto reveal = [self] {
        RewardView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        auto* shown = view->exitButton.Get();
        if (shown != nullptr) {
            shown->SetDisabled(false);
        }
        view->_isExitButtonVisible = shown != nullptr;
        view->_exitFade.reset();
    };
    // The fade time is taken off the delay so that the fade ends on time: a delay of 3 waits 3
    // minus the fade. A delay shorter than the fade gives 0, and the button is then ready after
    // the fade alone.
    const double wait = std::max(0.0, static_cast<double>(delay) - kExitFadeSeconds);
    _exitDelay = app->GetScheduler().After(
        wait,
        [self, reveal] {
            RewardView* view = self.Get();
            Engine::App* current = view != nullptr ? Engine::App::Of(*view) : nullptr;
            auto* button = view != nullptr ? view->exitButton.Get() : nullptr;
            auto* fading =
                button != nullptr ? button->GetNode().GetComponent<Engine::SpriteRenderer>() : nullptr;
            // With no sprite to fade, the button is enabled straight away; reveal also copes with
            // a view or button that no longer exists.
            if (current == nullptr || fading == nullptr) {
                reveal();
                return;
            }
            view->_exitFade = current->Tweens().Fade(*fading, 1.0f, static_cast<float>(kExitFadeSeconds));
            view->_exitFade->OnComplete(reveal);
        },
        {}, Life());
}

// A request to close counts as declining what is still open, so it goes through CancelRewards
// rather than straight to Exit. It is ignored during an exit, while LockExit holds, and until the
// exit button has been revealed.
void RewardView::Hide() {
    if (_exiting || LockExit() || !_isExitButtonVisible) {
        return;
    }
    CancelRewards();
}

// Holds the view open while the gift is on screen or a claim animation is busy or active. The
// manager's animation is preferred; the interface module's one is used if the manager is missing
// or its object is not a ClaimAnimation.
bool RewardView::LockExit() const {
    const Manager* manager = _manager.Get();
    if (manager != nullptr && NodeActive(manager->gift.Get())) {
        return true;
    }
    const auto* claim = manager != nullptr
                            ? dynamic_cast<const Rewards::ClaimAnimation*>(manager->claimAnimation.Get())
                            : nullptr;
    if (claim == nullptr) {
        auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
        claim = module != nullptr ? module->claimAnimation.Get() : nullptr;
    }
    return claim != nullptr && (claim->IsBusy() || NodeActive(claim));
}

void RewardView::CancelRewards() {
    if (_exiting || !_showing) {
        return;
    }
    // The module goes first: while the window is still unprocessed, a Reload caused by the
    // module's cancel keeps the view up instead of closing it before the window has been declined.
    if (OfferComponent* below = _module.Get(); below != nullptr && !below->IsProcessed()) {
        below->Cancel();
    }
    OfferComponent* component = window.Get();
    // A window already dealt with has nothing to decline, so the view moves on directly.
    if (component == nullptr || component->IsProcessed()) {
        Reload();
    } else {
        component->Cancel();
    }
}

void RewardView::Reload() {
    // A claim pop-up that ends after its showing closed (the player left during it) reloads nothing.
    if (_exiting || !_showing) {
        return;
    }
    OfferComponent* component = window.Get();
    OfferComponent* below = _module.Get();
    // A missing part counts as done, so a view without a module depends on its window alone.
    const bool windowDone = component == nullptr || component->IsProcessed();
    const bool moduleDone = below == nullptr || below->IsProcessed();
    if (!windowDone || !moduleDone) {
        // One part is still open, so the view is brought back to full scale for the player to
        // finish it.
        SetVisibility(true, nullptr);
        return;
    }
    Manager* manager = _manager.Get();
    Rewards::IGift* gift = manager != nullptr ? manager->Gift() : nullptr;
    if (Manager::CanClaimGift() && gift != nullptr) {
        Engine::Ref<RewardView> self(this);
        // The exit waits for the gift's callback; _showing stays true until then, since Exit would
        // otherwise return at once.
        gift->Claim([self] {
            if (RewardView* view = self.Get()) {
                view->Exit();
            }
        });
        return;
    }
    // The gift step's animation comes with the gift box; without one the view simply closes.
    Exit();
}

// Scales the view in or out and runs completion at the end. A running tween is killed first so
// that two do not drive the same scale. Without an app there are no tweens: the scale is set at
// once and completion runs before this returns.
void RewardView::SetVisibility(bool isVisible, std::function<void()> completion) {
    if (_visibility) {
        _visibility->Kill();
        _visibility.reset();
    }
    const Engine::Vector3 scale = isVisible ? TargetScale() : kHiddenScale;
    Engine::App* app = Engine::App::Of(*this);
    if (app == nullptr) {
        GetNode().SetLocalScale(scale);
        if (completion) {
            completion();
        }
        return;
    }
    _visibility = app->Tweens().Scale(GetNode(), scale, InterfaceSettings::UiAnimationTime());
    Engine::Ref<RewardView> self(this);
    _visibility->OnComplete([self, completion = std::move(completion)] {
        if (RewardView* view = self.Get()) {
            // Released before completion runs, so a tween that completion starts through
            // SetVisibility keeps its handle. Completion runs even if the view is gone, so it must
            // check its own references.
            view->_visibility.reset();
        }
        if (completion) {
            completion();
        }
    });
}

void RewardView::Exit() {
    if (_exiting || !_showing) {
        return;
    }
    _showing = false;
    // Set before anything else happens, so that further Reload, Hide or Exit calls during the
    // shrink are turned away.
    _exiting = true;
    _exitPending = true;
    _isExitButtonVisible = false;
    if (_visibility) {
        _visibility->Kill();
        _visibility.reset();
    }
    if (!IsVisible()) {
        // Covered by another screen: nothing to shrink, the showing ends here.
        if (auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>()) {
            module->RemoveFromScreens(*this);
        }
        FinishExit();
        return;
    }
    Engine::Ref<RewardView> self(this);
    // The base Hide does the closing; this class's own Hide would return because _exiting is set.
    InterfaceScreen::Hide([self] {
        if (RewardView* view = self.Get()) {
            view->FinishExit();
        }
    });
}

// Ends a showing from whichever comes first: the finished shrink, an exit under another screen, or
// a new Show that interrupts the closing. The later caller finds _exitPending cleared and does
// nothing, so counters and ranks are not advanced twice.
void RewardView::FinishExit() {
    if (!_exitPending) {
        return;
    }
    // Both flags are cleared before OnExit, so code it calls already sees the exit as finished.
    _exitPending = false;
    _exiting = false;
    OnExit();
}

void RewardView::SetInitTimestamp() {
    offer.timestamp = Core::Game::TimeElapsed();
}

}  // namespace Interface::ConfigurableComponents::Views
