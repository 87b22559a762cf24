#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/IInitializable.h"
#include "game/interface/framework/Backdrop.h"
#include "game/interface/framework/IInAppStore.h"
#include "game/interface/framework/IRewardedAds.h"
#include "game/interface/framework/IShopGate.h"
#include "game/interface/framework/InterfaceElement.h"
#include "game/interface/framework/InterfaceScreen.h"
#include "game/interface/scroll/LocationsMapScroll.h"
#include "game/interface/scroll/StageScroll.h"
#include "game/offers/rewards/ClaimAnimation.h"

namespace Interface::Screens {
class LoadingScreen;
}  // namespace Interface::Screens
namespace Interface::ConfigurableComponents {
class Manager;
}  // namespace Interface::ConfigurableComponents

namespace Core::Modules {

// The registry of screens and the stack of open ones: pushes send the top to the background behind a
// backdrop, pops bring the one below back; it also owns the back-key rule, the farm and city bars and
// the locations map.
//
// Only the top of the stack is visible; every screen below it is active, at scale (0, 0, 1) and not
// visible; the backdrop shows and the options button hides exactly while the stack is not empty.
class InterfaceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "InterfaceModule";

    // Services that screens and buttons call (the ads door, the store, the tutorial's shop gate); null while
    // the scene has none.
    struct Services {
        Interface::IRewardedAds* ads = nullptr;
        Interface::IInAppStore* store = nullptr;
        const Interface::IShopGate* shopGate = nullptr;
    };

    // Scene references. Every screen the game opens is in screens, in scene order.
    std::vector<Engine::Ref<Interface::InterfaceScreen>> screens;
    Engine::Ref<Interface::Backdrop> backdrop;
    Engine::Ref<Interface::InterfaceElement> locationsMap;
    // The shared pop-up that confirms a claimed reward; its node is active while it plays.
    Engine::Ref<Interface::ConfigurableComponents::Rewards::ClaimAnimation> claimAnimation;
    Engine::Ref<Interface::StageScroll> stageScroll;
    // Null until the locations map is built.
    Engine::Ref<Interface::LocationsMapScroll> locationsMapScroll;
    // Not a stacked screen, but counted as open while active.
    Engine::Ref<Engine::Node> unlockFieldScreen;
    Engine::Ref<Engine::Node> optionsButton;
    // The cover shown until the loading gate ends; the gate's last step asks it to hide.
    Engine::Ref<Interface::Screens::LoadingScreen> loadingScreen;
    // The offers' button templates, gift box and claim pop-up.
    Engine::Ref<Interface::ConfigurableComponents::Manager> configurableComponentsManager;
    // Active exactly while the city view is shown.
    Engine::Ref<Engine::Camera> cityCamera;
    Engine::Ref<Engine::Node> farmPassiveIncome;
    Engine::Ref<Engine::Node> cityPassiveIncomeDisplay;
    Engine::Ref<Engine::Node> dollarsDisplay;
    Engine::Ref<Engine::Node> coinsDisplay;
    Engine::Ref<Engine::Node> diamondsDisplay;
    // The farm's top HUD group, hidden in the city view.
    Engine::Ref<Engine::Node> top;
    // Where the HUD's boosters button sits; the claim pop-up's booster flight lands on it.
    Engine::Ref<Engine::Node> boostersButton;
    Services services;

    Engine::Event<> OnMapStateChange;
    Engine::Event<> OnCityStateChange;

    // The first screen that is a T (subclasses and interfaces count), or null.
    template <class T>
    T* Get() const {
        for (const auto& screen : screens) {
            if (auto* found = dynamic_cast<T*>(screen.Get())) {
                return found;
            }
        }
        return nullptr;
    }

    void Initialize() override;
    void InitializeScreens();

    // The stack, as the screen base drives it.
    bool IsInStack(const Interface::InterfaceScreen& screen) const;
    void AddToScreens(Interface::InterfaceScreen& screen);
    void HideActiveScreen();
    // Pops the screen when it is the top; takes it out from under the top otherwise.
    void RemoveFromScreens(const Interface::InterfaceScreen& screen);
    void ShowBackdrop(Interface::InterfaceScreen& screen);
    void HideBackdrop();
    // Bottom first.
    std::vector<Interface::InterfaceScreen*> ActiveScreens() const;

    // The device back key, once per release.
    void BackButtonHide();
    bool IsAnyScreenOpened() const;
    void CloseAllScreens();

    void ControlCity(bool isOpened);
    void SetBars(bool isDollarBarVisible, bool showCoinsPassive);
    bool IsCityActive() const;

    void ShowLocationsMap();
    void HideLocationsMap();
    void HideOpenedMaps();
    // Virtual so that tests of the sounds can open a map without building one.
    virtual bool IsLocationsMapOpened() const;

    bool ShowedWelcomeMessage() const;
    void SetShowedWelcomeMessage(bool value);
    // The bottom edge of the view.
    float BottomBarY() const;

    bool IsPlayingAd() const { return services.ads != nullptr && services.ads->IsPlayingAd(); }

private:
    Interface::InterfaceScreen* Top() const;

    std::vector<Engine::Ref<Interface::InterfaceScreen>> _activeScreens;
    Engine::Subscription _shopVisibility;
};

}  // namespace Core::Modules
