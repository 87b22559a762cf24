/*
 * Runs one toast at a time through a small cycle: ShowMessage claims the slot, the end of the grow
 * starts the timer, and TimeUp frees the slot and closes the toast. _infoWindowIsShowing marks the
 * slot as taken and _waiting says that the timer has started, so the grow's end and OnVisibility
 * do not both start it. The Show...Info methods just pick a translated text and a duration.
 */
#include "game/interface/screens/ErrorScreen.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/services/shell/Localization.h"

namespace Interface::Screens {

ErrorScreen* ErrorScreen::Find(bool& reported) {
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    ErrorScreen* toast = module != nullptr ? module->Get<ErrorScreen>() : nullptr;
    if (toast == nullptr && !reported) {
        reported = true;
        Engine::Log::Warning("No toast screen in the scene; its messages are not shown");
    }
    return toast;
}

void ErrorScreen::OnCreate() {
    _visibility = OnVisibilityChange.Subscribe([this](bool visible) { OnVisibility(visible); });
}

void ErrorScreen::ShowMessage(const std::string& message, float duration) {
    if (_infoWindowIsShowing) {
        return;
    }
    _infoWindowIsShowing = true;
    _duration = duration;
    _waiting = false;
    _wait.Stop();
    if (Engine::TextRenderer* text = messageTmp.Get()) {
        text->text = message;
    }
    // The callback holds a Ref and looks the toast up again, since the grow may end after the
    // toast is gone; the two flags skip a toast that was closed or already timed meanwhile.
    Engine::Ref<ErrorScreen> self(this);
    Show([self] {
        if (ErrorScreen* toast = self.Get();
            toast != nullptr && toast->_infoWindowIsShowing && !toast->_waiting) {
            toast->StartWait(toast->_duration);
        }
    });
}

void ErrorScreen::StartWait(float duration) {
    _waiting = true;
    Engine::App* app = Engine::App::Of(*this);
    // Without an app no timer can run, so the toast closes at once instead of holding the slot for
    // good.
    if (app == nullptr) {
        TimeUp();
        return;
    }
    _wait = app->GetScheduler().After(
        duration, [this] { TimeUp(); }, {}, Life(), Engine::TimeKind::Real);
}

void ErrorScreen::TimeUp() {
    _wait.Stop();
    _waiting = false;
    // The slot is freed before the hide, so if the hide reports a visibility change, OnVisibility
    // finds no toast and starts no second wait.
    _infoWindowIsShowing = false;
    if (IsVisible()) {
        // The base Hide is enough here, as this class's override would just repeat the clearing
        // above.
        InterfaceScreen::Hide();
        return;
    }
    // A screen opened over the toast: the toast still leaves, so it never comes back when that one closes.
    auto* module = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    if (module != nullptr && module->IsInStack(*this)) {
        module->RemoveFromScreens(*this);
        GetNode().SetActive(false);
    }
}

void ErrorScreen::Hide() {
    // Closed before its time (the back key, every screen closed at once) the slot frees at once too.
    _wait.Stop();
    _waiting = false;
    _infoWindowIsShowing = false;
    InterfaceScreen::Hide();
}

void ErrorScreen::OnVisibility(bool visible) {
    // Covered during its grow, whose end then never comes: its time runs from here.
    if (!visible && _infoWindowIsShowing && !_waiting) {
        StartWait(_duration);
    }
}

void ErrorScreen::ShowNoInternetInfo() {
    ShowMessage(SDK::Localization::GetTranslation(INFO_NO_INTERNET), kNoInternetSeconds);
}

void ErrorScreen::ShowNoAdsInfo() {
    ShowMessage(SDK::Localization::GetTranslation(INFO_NO_ADS), kInfoSeconds);
}

void ErrorScreen::ShowBillingSystemInfo() {
    ShowMessage(SDK::Localization::GetTranslation(INFO_BILLING_SYSTEM_NOT_CONNECTED), kInfoSeconds);
}

void ErrorScreen::ShowSomethingWrongInfo() {
    ShowMessage(SDK::Localization::GetTranslation(INFO_SOMETHING_WRONG), kInfoSeconds);
}

void ErrorScreen::ShowPurchasesRestoredInfo() {
    ShowMessage(SDK::Localization::GetTranslation(INFO_PURCHASES_RESTORED), kInfoSeconds);
}

}  // namespace Interface::Screens
