#pragma once

#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interface/buttons/CityNavigationButton.h"
#include "game/interface/buttons/FarmNavigationButton.h"
#include "game/interface/buttons/MapNavigationButton.h"

namespace Interface {

// The bottom bar: it shows the two views the player is not in, the farm button standing where the hidden
// button was.
class NavigationManager : public Engine::Component {
public:
    Engine::Ref<Buttons::CityNavigationButton> cityButton;
    Engine::Ref<Buttons::FarmNavigationButton> farmButton;
    Engine::Ref<Buttons::MapNavigationButton> mapButton;

    void SetCityButtons();
    void SetMapButtons();
    void SetFarmButtons();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    // Until the locations map is in the scene no arrangement offers it.
    bool IsMapShown() const;
    void PlaceFarmAt(const Engine::Node* hidden);

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Interface
