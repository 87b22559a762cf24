#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/offers/buttons/Settings.h"
#include "game/offers/rewards/IClaimAnimation.h"
#include "game/offers/rewards/IGift.h"

namespace Interface::ConfigurableComponents {

template <class T>
class Component;

// The scene's one registry of offer button templates, with the shared gift box and claim pop-up and the
// saved count of gift steps.
class Manager : public Engine::Component {
public:
    static constexpr const char* kGiftCounterKey = "gift_counter";
    static constexpr int kGiftSteps = 5;

    // Button templates by button type.
    std::unordered_map<std::string, Engine::Scene::NodeTemplate> buttons;
    // Components implementing Rewards::IGift and Rewards::IClaimAnimation; null until the scene has them.
    Engine::Ref<Engine::Component> gift;
    Engine::Ref<Engine::Component> claimAnimation;

    Rewards::IGift* Gift() const;
    Rewards::IClaimAnimation* ClaimAnimation() const;

    static int GiftCounter();
    // A value above the steps of one box starts the strip again.
    static void SetGiftCounter(int value);
    static bool CanClaimGift() { return GiftCounter() > kGiftSteps - 1; }

    // Makes the component's buttons: only for one or two entries, in order, at the local origin or at
    // -/+ the component's buttonsPosition.
    template <class T>
    void InitializeButtons(ConfigurableComponents::Component<T>& component,
                           const std::vector<Buttons::Settings>& settings);

protected:
    void OnStart() override;
};

}  // namespace Interface::ConfigurableComponents
