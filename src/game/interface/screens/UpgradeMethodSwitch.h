#pragma once

#include <map>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/economy/UpgradableElementMath.h"
#include "game/core/economy/UpgradeMethod.h"
#include "game/interface/buttons/ActionButton.h"

namespace Interface::Screens {

// The x1 / x10 / max choice of an upgrade screen: each button saves its amount for the element's kind,
// and the indicator slides under the chosen one.
class UpgradeMethodSwitch : public Engine::Component {
public:
    static constexpr float kSlideSeconds = 0.15f;

    std::map<Core::Economy::UpgradeMethod, Engine::Ref<Buttons::ActionButton>> buttons;
    Engine::Ref<Engine::Node> activeSelectionIndicator;

    Core::Economy::UpgradableElementMath* MathParams() const { return _mathParams; }
    // Stores the math and binds the buttons to it; every button keeps exactly one binding from the
    // switch however often the screen changes element.
    void SetMathParams(Core::Economy::UpgradableElementMath* math);

    void SetMethod(Core::Economy::UpgradeMethod method, Buttons::ActionButton& button);

protected:
    void OnRemove() override;

private:
    Core::Economy::UpgradableElementMath* _mathParams = nullptr;
    std::map<Core::Economy::UpgradeMethod, Engine::Subscription> _bindings;
    Engine::TweenHandle _slide;
};

}  // namespace Interface::Screens
