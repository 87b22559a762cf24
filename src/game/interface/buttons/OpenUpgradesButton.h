#pragma once

#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/ActionButton.h"

namespace Core::Economy {
class UpgradableElementMath;
}

namespace Interface::Buttons {

// The world button that opens an element's upgrade screen: its name, its level or "MAX", and whether
// the saved buy amount is affordable (an exclamation mark) or not (a locked face).
class OpenUpgradesButton : public ActionButton {
public:
    std::string i2Key;
    Engine::Ref<Engine::TextRenderer> currentLevel;
    Engine::Ref<Engine::TextRenderer> buttonName;
    Engine::Ref<Engine::Node> exclamationMark;
    Engine::Ref<Engine::Node> lockedBackground;

    void SetInitialName();
    void SetAvailability(bool isActive);
    void SetMaxed();

protected:
    void OnStart() override;
    void OnRemove() override;

    // The element's math as it is now; null before the economy is built.
    virtual Core::Economy::UpgradableElementMath* Math() const = 0;
    // The wiring of the concrete button once the game is ready.
    virtual void OnGameReady() = 0;
    virtual void UpdateLevel() = 0;
    void RefreshAvailability();
    void OnLanguageChange();

    // Held for the whole run: they drop with the button.
    std::vector<Engine::Subscription> subscriptions;

private:
    Engine::Subscription _gameReady;
};

}  // namespace Interface::Buttons
