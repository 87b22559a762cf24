/*
 * Builds offer buttons from templates and keeps the gift step count in the global save.
 * InitializeButtons looks up each entry's type, spawns the node under the component, places it,
 * and links the button back to the component, which owns the list from then on and clears it. The
 * gift box and claim animation are initialised once at start when the scene provides them.
 */
#include "game/offers/Manager.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "game/core/modules/SaveModule.h"
#include "game/offers/Component.h"
#include "game/offers/buttons/ConfigurableButton.h"
#include "game/offers/rewards/Details.h"

namespace Interface::ConfigurableComponents {

Rewards::IGift* Manager::Gift() const {
    return dynamic_cast<Rewards::IGift*>(gift.Get());
}

Rewards::IClaimAnimation* Manager::ClaimAnimation() const {
    return dynamic_cast<Rewards::IClaimAnimation*>(claimAnimation.Get());
}

int Manager::GiftCounter() {
    return Core::Modules::SaveModule::LoadGlobalValue<int>(kGiftCounterKey, 0);
}

// With 5 steps, saving 5 keeps 5, the value at which CanClaimGift turns true; the next success
// saves 6, which is stored as 0.
void Manager::SetGiftCounter(int value) {
    Core::Modules::SaveModule::SaveGlobalValue<int>(kGiftCounterKey, value > kGiftSteps ? 0 : value);
}

void Manager::OnStart() {
    if (Rewards::IGift* box = Gift()) {
        box->Initialize();
    }
    if (Rewards::IClaimAnimation* animation = ClaimAnimation()) {
        animation->Initialize();
    }
}

template <class T>
void Manager::InitializeButtons(ConfigurableComponents::Component<T>& component,
                                const std::vector<Buttons::Settings>& settings) {
    // Any other count makes no buttons at all, since only one or two have a place.
    if (settings.empty() || settings.size() > 2) {
        return;
    }
    Engine::Node* parent = component.buttonsParent.Get();
    if (parent == nullptr) {
        parent = &component.GetNode();
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const std::string type = settings[i].type.value_or("");
        const auto found = buttons.find(type);
        // An unknown type or an empty template skips this entry alone; the other button is still
        // made.
        if (found == buttons.end() || !found->second) {
            Engine::Log::Error("[Configurable Components] No button template for type " + type);
            continue;
        }
        Engine::Node& node = GetScene().Spawn(found->second, parent);
        // At a buttonsPosition of 1.5, two entries stand at -1.5 and 1.5, 3 apart. The place
        // follows the entry count, so a button whose neighbour was skipped stays off centre.
        const float x =
            settings.size() == 2 ? (i == 0 ? -component.buttonsPosition : component.buttonsPosition) : 0.0f;
        node.SetLocalPosition({x, 0.0f, 0.0f});
        auto* button = node.GetComponent<Buttons::ConfigurableButton>();
        if (button == nullptr) {
            Engine::Log::Error("[Configurable Components] The " + type + " button template has no button");
            GetScene().Destroy(node);
            continue;
        }
        // Recorded so that ClearButtons can find and destroy the node later.
        component.buttons.emplace_back(button);
        button->Set(component, settings[i]);
    }
}

template void Manager::InitializeButtons<Rewards::Details>(
    ConfigurableComponents::Component<Rewards::Details>&, const std::vector<Buttons::Settings>&);

}  // namespace Interface::ConfigurableComponents
