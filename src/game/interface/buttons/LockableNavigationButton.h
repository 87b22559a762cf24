#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "game/interface/buttons/NavigationButton.h"

namespace Interface::Buttons {

// A bar button that stays locked, with a lock icon, its locked look and a caption naming the unlocking
// rank, until the rank or the tutorials open it; a locked tap does nothing at all.
class LockableNavigationButton : public NavigationButton {
public:
    Engine::Ref<Engine::Node> infoIcon;
    Engine::Ref<Engine::Node> lockIcon;
    // The locked (false) and unlocked (true) looks.
    std::map<bool, std::string> sprites;
    Engine::Ref<Engine::TextRenderer> caption;

    virtual bool IsUnlocked() const = 0;
    void SetLockState();

protected:
    void OnCreate() override;
    void OnRemove() override;
    // The caption's key once unlocked and the rank that unlocks the button.
    virtual const char* CaptionKey() const = 0;
    virtual int UnlockRank() const = 0;
    void ShowInfoIcon(bool shown);

    std::vector<Engine::Subscription> subscriptions;

private:
    bool _subscribedToRank = false;
};

}  // namespace Interface::Buttons
