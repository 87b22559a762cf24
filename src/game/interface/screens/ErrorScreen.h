#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/RoutineHandle.h"
#include "game/interface/framework/InterfaceScreen.h"

namespace Interface::Screens {

// The toast: one short translated message that hides itself after a while. While one shows, another
// request is dropped; its slot frees the moment its time is up, so the next may start during the shrink.
class ErrorScreen : public InterfaceScreen {
public:
    static constexpr const char* INFO_NO_INTERNET = "no_internet";
    static constexpr const char* INFO_NO_ADS = "no_ads";
    static constexpr const char* INFO_BILLING_SYSTEM_NOT_CONNECTED = "billing_not_connected";
    static constexpr const char* INFO_SOMETHING_WRONG = "something_wrong";
    static constexpr const char* INFO_PURCHASES_RESTORED = "purchases_restored";
    static constexpr float kNoInternetSeconds = 1.2f;
    static constexpr float kInfoSeconds = 1.5f;

    Engine::Ref<Engine::TextRenderer> messageTmp;

    // The scene's toast through the interface module; null while the scene has none, which is logged the
    // first time for the caller that keeps reported.
    static ErrorScreen* Find(bool& reported);

    bool InfoWindowIsShowing() const { return _infoWindowIsShowing; }

    // Shown for duration seconds after the grow ends; dropped while a toast shows.
    void ShowMessage(const std::string& message, float duration);
    void ShowNoInternetInfo();
    void ShowNoAdsInfo();
    void ShowBillingSystemInfo();
    void ShowSomethingWrongInfo();
    void ShowPurchasesRestoredInfo();

    void Hide() override;
    using InterfaceScreen::Hide;

protected:
    void OnCreate() override;

private:
    void StartWait(float duration);
    void TimeUp();
    void OnVisibility(bool visible);

    bool _infoWindowIsShowing = false;
    float _duration = 0.0f;
    bool _waiting = false;
    Engine::RoutineHandle _wait;
    Engine::Subscription _visibility;
};

}  // namespace Interface::Screens
