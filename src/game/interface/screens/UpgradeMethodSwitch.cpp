/*
 * Ties the buy-amount buttons to one element's math and keeps the indicator under the chosen
 * button. SetMathParams places the indicator without animation and binds the taps; a tap then goes
 * through SetMethod, which stores the choice in the math and slides the indicator. Both share
 * _slide and kill it before moving the indicator, so two movements never compete for its x.
 */
#include "game/interface/screens/UpgradeMethodSwitch.h"

#include "engine/app/App.h"

namespace Interface::Screens {

using Core::Economy::UpgradeMethod;

void UpgradeMethodSwitch::SetMathParams(Core::Economy::UpgradableElementMath* math) {
    _mathParams = math;
    for (const auto& [method, ref] : buttons) {
        Buttons::ActionButton* button = ref.Get();
        if (button == nullptr) {
            continue;
        }
        Engine::Node* indicator = activeSelectionIndicator.Get();
        if (math != nullptr && indicator != nullptr && math->GetUpgradeMethod() == method) {
            // A slide still running toward the previous choice would pull the indicator off the
            // position set below.
            if (_slide) {
                _slide->Kill();
                _slide.reset();
            }
            Engine::Vector3 position = indicator->LocalPosition();
            position.x = button->GetNode().LocalPosition().x;
            indicator->SetLocalPosition(position);
        }
        // Replacing the subscription drops the one bound for the previous element.
        _bindings[method] =
            button->onTap.Subscribe([this, method = method, button] { SetMethod(method, *button); });
    }
}

void UpgradeMethodSwitch::SetMethod(UpgradeMethod method, Buttons::ActionButton& button) {
    // With no math the choice is not stored, but the indicator still moves.
    if (_mathParams != nullptr) {
        _mathParams->SetUpgradeMethod(method);
    }
    Engine::Node* indicator = activeSelectionIndicator.Get();
    if (indicator == nullptr) {
        return;
    }
    if (_slide) {
        _slide->Kill();
        _slide.reset();
    }
    const float x = button.GetNode().LocalPosition().x;
    Engine::App* app = Engine::App::Of(*this);
    // Tweens come from the app, so without one the indicator jumps straight to the button.
    if (app == nullptr) {
        Engine::Vector3 position = indicator->LocalPosition();
        position.x = x;
        indicator->SetLocalPosition(position);
        return;
    }
    _slide = app->Tweens().MoveLocalX(*indicator, x, kSlideSeconds);
}

void UpgradeMethodSwitch::OnRemove() {
    _bindings.clear();
    if (_slide) {
        _slide->Kill();
        _slide.reset();
    }
}

}  // namespace Interface::Screens
