#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/interface/buttons/Button2D.h"

namespace Interface {

class BoostersScreen;

// The HUD button that opens the boosters screen once the tutorial has shown boosters; an exclamation mark
// tells of new boosters until the boosters screen is next closed. Claimed boosters fly to it.
class BoostersButton : public Buttons::Button2D {
public:
    Engine::Ref<Engine::Node> exclamationMark;

    void OnTap() override;

    bool IsMarked() const;

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    void SetMark(bool shown);
    BoostersScreen* Screen();

    Engine::Ref<BoostersScreen> _boostersScreen;
    bool _reportedNoScreen = false;
    Engine::Subscription _gameReady;
    Engine::Subscription _boosterAdded;
    Engine::Subscription _screenVisibility;
};

}  // namespace Interface
