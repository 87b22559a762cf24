/*
 * Keeps the open screens in _activeScreens, bottom first, and switches the bars, backdrop and map
 * to match what is shown. AddToScreens sends the current top to the background before pushing, and
 * HideActiveScreen pops the top and raises the one below, or hides the backdrop when none is left.
 * The entries are weak, so a destroyed screen leaves a dead one, which lookups skip and a pop
 * clears. ControlCity and the shop's visibility notice both choose the bars through SetBars.
 */
#include "game/interface/framework/InterfaceModule.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/IConsentScreen.h"
#include "game/interface/framework/IExitScreen.h"
#include "game/interface/framework/IShopScreen.h"
#include "game/interface/framework/InterfaceSettings.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Core::Modules {
namespace {

using Interface::InterfaceScreen;

// An empty or dead reference is skipped, so callers need not check the optional scene nodes first.
void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
    if (Engine::Node* live = node.Get()) {
        live->SetActive(active);
    }
}

void SetLocalX(const Engine::Ref<Engine::Node>& node, float x) {
    if (Engine::Node* live = node.Get()) {
        Engine::Vector3 position = live->LocalPosition();
        position.x = x;
        live->SetLocalPosition(position);
    }
}

}  // namespace

void InterfaceModule::Initialize() {
    _activeScreens.clear();
    // Dropped here because a scene without a shop assigns no new subscription below, and the old
    // callback would stay alive.
    _shopVisibility.Reset();
    // The lookup finds the shop by its interface, which does not derive from InterfaceScreen, so a
    // second cast reaches the visibility event. A null result passes through the cast as null.
    if (auto* shop = dynamic_cast<InterfaceScreen*>(Get<Interface::IShopScreen>())) {
        _shopVisibility = shop->OnVisibilityChange.Subscribe([this](bool visible) {
            // Opening the shop on the farm calls SetBars(true, true), which adds the dollars bar
            // but keeps the farm's income; closing it there calls SetBars(false, false). In the
            // city both calls are SetBars(true, false), so nothing changes.
            if (visible) {
                SetBars(true, !Game::IsCityActive());
            } else {
                SetBars(Game::IsCityActive(), false);
            }
        });
    }
}

void InterfaceModule::InitializeScreens() {
    // An Initialize that adds to or removes from screens would invalidate this loop's iterators.
    for (const auto& screen : screens) {
        if (InterfaceScreen* live = screen.Get()) {
            live->Initialize();
        }
    }
}

InterfaceScreen* InterfaceModule::Top() const {
    // A screen destroyed while stacked leaves a dead entry; the live one below is the top.
    for (auto it = _activeScreens.rbegin(); it != _activeScreens.rend(); ++it) {
        if (InterfaceScreen* live = it->Get()) {
            return live;
        }
    }
    return nullptr;
}

bool InterfaceModule::IsInStack(const InterfaceScreen& screen) const {
    // Dead entries yield null, which never equals the address of a live screen.
    return std::any_of(_activeScreens.begin(), _activeScreens.end(),
                       [&screen](const auto& entry) { return entry.Get() == &screen; });
}

std::vector<InterfaceScreen*> InterfaceModule::ActiveScreens() const {
    // These are raw pointers for immediate use; they do not follow a screen that is destroyed
    // later.
    std::vector<InterfaceScreen*> live;
    for (const auto& entry : _activeScreens) {
        if (InterfaceScreen* screen = entry.Get()) {
            live.push_back(screen);
        }
    }
    return live;
}

void InterfaceModule::AddToScreens(InterfaceScreen& screen) {
    // This has to come before the push, since afterwards Top() would return the new screen and
    // send that one to the background.
    if (InterfaceScreen* top = Top()) {
        top->HideToBackground();
    }
    _activeScreens.emplace_back(&screen);
    ShowBackdrop(screen);
}

void InterfaceModule::HideActiveScreen() {
    // Dead entries go first so that pop_back takes the live top. With A, B and a dead entry
    // stacked, B is popped and A is raised; without this step only the dead entry would go. It
    // also guarantees that Top() is not null below.
    std::erase_if(_activeScreens, [](const auto& entry) { return !entry; });
    if (_activeScreens.empty()) {
        return;
    }
    _activeScreens.pop_back();
    if (_activeScreens.empty()) {
        HideBackdrop();
    } else {
        Top()->ShowFromBackground();
    }
}

void InterfaceModule::RemoveFromScreens(const InterfaceScreen& screen) {
    if (Top() == &screen) {
        HideActiveScreen();
        return;
    }
    // The top stays visible and the backdrop stays up, so only the entry goes. A screen that is
    // not stacked changes nothing.
    std::erase_if(_activeScreens, [&screen](const auto& entry) { return entry.Get() == &screen; });
}

void InterfaceModule::ShowBackdrop(InterfaceScreen& screen) {
    if (Interface::Backdrop* live = backdrop.Get()) {
        live->Show(screen);
    }
    SetActive(optionsButton, false);
}

void InterfaceModule::HideBackdrop() {
    if (Interface::Backdrop* live = backdrop.Get()) {
        live->Hide();
    }
    SetActive(optionsButton, true);
}

void InterfaceModule::BackButtonHide() {
    // The key is swallowed while a video plays, so it cannot close the screen underneath.
    if (IsPlayingAd()) {
        return;
    }
    if (InterfaceScreen* top = Top()) {
        if (dynamic_cast<Interface::IConsentScreen*>(top) != nullptr && !Game::IsGDPRConfigured()) {
            return;
        }
        top->Hide();
        return;
    }
    if (auto* exit = dynamic_cast<InterfaceScreen*>(Get<Interface::IExitScreen>())) {
        exit->Show();
    }
}

bool InterfaceModule::IsAnyScreenOpened() const {
    for (const auto& screen : screens) {
        // This asks each registered screen whether it is visible and does not consult the stack.
        if (InterfaceScreen* live = screen.Get(); live != nullptr && live->IsVisible()) {
            return true;
        }
    }
    Engine::Node* unlock = unlockFieldScreen.Get();
    return unlock != nullptr && unlock->ActiveInTree();
}

void InterfaceModule::CloseAllScreens() {
    // Hiding the top raises the screen below it, so closing the list once could leave that one open.
    while (InterfaceScreen* top = Top()) {
        // The live count must fall on each pass or the loop would never end. With two screens
        // open, hiding the top must leave one; if two remain, the loop logs an error and gives up.
        const std::size_t before = ActiveScreens().size();
        top->Hide();
        if (ActiveScreens().size() >= before) {
            Engine::Log::Error("A screen did not leave the stack when it was hidden; closing stops");
            return;
        }
    }
}

bool InterfaceModule::IsCityActive() const {
    const Engine::Camera* camera = cityCamera.Get();
    return camera != nullptr && camera->GetNode().ActiveInTree();
}

void InterfaceModule::ControlCity(bool isOpened) {
    Engine::Camera* camera = cityCamera.Get();
    // The camera node's own flag decides, whatever its parents' state; without a camera the game's
    // stored state does. A repeated request therefore returns early and raises no event.
    const bool current = camera != nullptr ? camera->GetNode().ActiveFlag() : Game::IsCityActive();
    if (current == isOpened) {
        return;
    }
    if (camera != nullptr) {
        camera->GetNode().SetActive(isOpened);
    }
    SetActive(top, !isOpened);
    SetBars(isOpened, false);
    Game::SetCityActive(isOpened);
    // Raised last, so listeners find the camera, the bars and the game's stored state already
    // switched.
    OnCityStateChange.Raise();
}

void InterfaceModule::SetBars(bool isDollarBarVisible, bool showCoinsPassive) {
    // The farm income counter is the farm tutorial's to reveal: until then no bar shows it.
    const bool incomeRevealed = FarmTutorialModule::FarmIncomeRevealed();
    SetActive(farmPassiveIncome, !isDollarBarVisible && incomeRevealed);
    SetActive(cityPassiveIncomeDisplay, isDollarBarVisible);
    SetActive(dollarsDisplay, isDollarBarVisible);
    SetLocalX(coinsDisplay, isDollarBarVisible ? 2.25f : 0.0f);
    SetLocalX(diamondsDisplay, isDollarBarVisible ? 5.35f : 3.65f);
    SetLocalX(farmPassiveIncome, showCoinsPassive ? -4.14f : -3.5f);
    // This overrides the two income lines above. For SetBars(true, true) the dollars bar stays on
    // with coins at 2.25 and diamonds at 5.35, but the city income goes off and the farm income,
    // once revealed, shows at -4.14.
    if (showCoinsPassive) {
        SetActive(farmPassiveIncome, incomeRevealed);
        SetActive(cityPassiveIncomeDisplay, false);
    }
}

void InterfaceModule::ShowLocationsMap() {
    Interface::InterfaceElement* map = locationsMap.Get();
    if (map == nullptr) {
        Engine::Log::Error("The locations map is not in the scene");
        return;
    }
    map->Show();
    // Raised after Show, so a listener that asks whether the map is open gets the new state.
    OnMapStateChange.Raise();
}

void InterfaceModule::HideLocationsMap() {
    Interface::InterfaceElement* map = locationsMap.Get();
    if (map == nullptr) {
        Engine::Log::Error("The locations map is not in the scene");
        return;
    }
    map->Hide();
    OnMapStateChange.Raise();
}

void InterfaceModule::HideOpenedMaps() {
    // A closed or absent map is left alone, so neither the change event nor the error log occurs.
    if (IsLocationsMapOpened()) {
        HideLocationsMap();
    }
}

bool InterfaceModule::IsLocationsMapOpened() const {
    const Interface::InterfaceElement* map = locationsMap.Get();
    return map != nullptr && map->IsVisible();
}

bool InterfaceModule::ShowedWelcomeMessage() const {
    // Reads false until a value has been saved.
    return SaveModule::LoadGlobalValue<bool>("showed_welcome_message", false);
}

void InterfaceModule::SetShowedWelcomeMessage(bool value) {
    SaveModule::SaveGlobalValue<bool>("showed_welcome_message", value);
}

float InterfaceModule::BottomBarY() const {
    // The view is centred on y = 0, so an orthographic size of 5 puts the bottom edge at -5.
    return -Interface::InterfaceSettings::OrthographicSize();
}

}  // namespace Core::Modules
