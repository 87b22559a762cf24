/*
 * Drives the button's exclamation mark from events and opens the boosters screen on a tap. A
 * booster being added sets the mark, game ready sets it if the inventory holds something, and the
 * boosters screen closing clears it. The handlers capture this object, so their subscriptions are
 * held as members and dropped on removal. The screen is looked up through Screen(), which caches
 * what it finds for both the subscription and the tap.
 */
#include "game/interface/hud/BoostersButton.h"

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/BoostersModule.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/screens/boosters/BoostersScreen.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Interface {

void BoostersButton::OnStart() {
    Button2D::OnStart();
    // The module has to be registered by now for additions to be noticed; the game ready handler
    // below looks it up afresh.
    auto* boosters = Core::Game::TryGet<Core::Modules::BoostersModule>();
    if (boosters != nullptr) {
        _boosterAdded = boosters->OnBoosterAdded.Subscribe([this] { SetMark(true); });
    }
    _gameReady = SDK::RemoteConfig::OnGameReady.Subscribe([this] {
        const auto* module = Core::Game::TryGet<Core::Modules::BoostersModule>();
        if (module == nullptr) {
            return;
        }
        // An entry can remain with a count of 0, so being listed is not enough. One positive count
        // settles it, and this pass does not clear a mark already set.
        for (const auto& [booster, count] : module->BoostersInventory()) {
            if (count > 0) {
                SetMark(true);
                return;
            }
        }
    });
    // Subscribed here and nowhere else, so the screen must be registered by this time for its
    // closing to clear the mark.
    if (BoostersScreen* screen = Screen()) {
        _screenVisibility = screen->OnVisibilityChange.Subscribe([this](bool visible) {
            if (visible) {
                return;
            }
            // False also means "covered by another screen", as by the shop opened from it: that new
            // screen is already visible then, while a close leaves none visible.
            const auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
            // With no list of screens to check, being hidden is taken as a close.
            if (interface == nullptr) {
                SetMark(false);
                return;
            }
            for (const auto& screen : interface->screens) {
                if (const InterfaceScreen* open = screen.Get(); open != nullptr && open->IsVisible()) {
                    return;
                }
            }
            SetMark(false);
        });
    }
}

void BoostersButton::OnRemove() {
    _gameReady.Reset();
    _boosterAdded.Reset();
    _screenVisibility.Reset();
}

// Looks the screen up again while the cached reference is empty, so one that appears later is
// still found. The warning is logged once, however many taps fail.
BoostersScreen* BoostersButton::Screen() {
    if (BoostersScreen* screen = _boostersScreen.Get()) {
        return screen;
    }
    const auto* interface = Core::Game::TryGet<Core::Modules::InterfaceModule>();
    BoostersScreen* found = interface != nullptr ? interface->Get<BoostersScreen>() : nullptr;
    if (found == nullptr && !_reportedNoScreen) {
        _reportedNoScreen = true;
        Engine::Log::Warning("Boosters button: there is no boosters screen to open");
    }
    _boostersScreen = found;
    return found;
}

void BoostersButton::SetMark(bool shown) {
    if (Engine::Node* mark = exclamationMark.Get()) {
        mark->SetActive(shown);
    }
}

// A button with no mark wired reports false.
bool BoostersButton::IsMarked() const {
    const Engine::Node* mark = exclamationMark.Get();
    return mark != nullptr && mark->ActiveFlag();
}

void BoostersButton::OnTap() {
    // The base tap runs before the unlock check, so a locked button still responds to the tap but
    // opens nothing.
    Button2D::OnTap();
    if (!Core::Modules::FarmTutorialModule::BoostersUnlocked()) {
        return;
    }
    if (BoostersScreen* screen = Screen()) {
        screen->Show();
    }
}

}  // namespace Interface
