#pragma once

#include <array>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/RoutineHandle.h"

namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Gameplay::Managers {

class FarmManager;
class IHasManager;
class ManagersCollection;

// The manager badge on a field or the farm: the assigned manager drawn from five parts or an empty
// placeholder, the booster button with its countdown, the lock below the unlock level and the mark shown
// while a hire is affordable. It keeps nothing but the running effect: all is read from the collection.
class ManagerGameplayView : public Engine::Component {
public:
    static constexpr double kRefreshSeconds = 1.0;
    static constexpr const char* kBoosterPlacementSuffix = "_booster";

    // Field badges show the field glow, the farm's the top one.
    bool isFieldManager = true;
    // The first badge the tutorial leads to unlocks at its own, lower level.
    bool isFtuxManager = false;
    // The workplace: a component that is also an IHasManager (a field or the farm).
    Engine::Ref<Engine::Component> selection;
    Engine::Ref<Engine::SpriteRenderer> head01;
    Engine::Ref<Engine::SpriteRenderer> head02;
    Engine::Ref<Engine::SpriteRenderer> body;
    Engine::Ref<Engine::SpriteRenderer> handL;
    Engine::Ref<Engine::SpriteRenderer> handR;
    Engine::Ref<Engine::Node> characterContainer;
    Engine::Ref<Engine::Node> noCharacterIcon;
    Engine::Ref<Interface::Buttons::ActionButton> openManagersScreenButton;
    Engine::Ref<Interface::Buttons::ActionButton> activateBoosterButton;
    Engine::Ref<Interface::Buttons::RewardedButton> rewardedBoosterButton;
    Engine::Ref<Engine::Node> rewardedIcon;
    Engine::Ref<Engine::SpriteRenderer> boosterButtonBackground;
    Engine::Ref<Engine::SpriteRenderer> boosterIcon;
    Engine::Ref<Engine::TextRenderer> boosterTimer;
    Engine::Ref<Engine::Node> effectContainer;
    float activateButtonPosition = 0.0f;
    float countdownButtonPosition = 0.0f;
    Engine::Ref<Engine::Node> lockContainer;
    Engine::Ref<Engine::TextRenderer> unlockLevel;
    Engine::Ref<Engine::Animator> shineAnimation;
    Engine::Ref<Engine::Node> exclamationMark;

    // Null while the workplace is gone or has no collection yet.
    IHasManager* Selection() const;
    ManagersCollection* Collection() const;
    Interface::Buttons::ActionButton* OpenManagersScreenButton() const {
        return openManagersScreenButton.Get();
    }
    Interface::Buttons::ActionButton* ActivateBoosterButton() const { return activateBoosterButton.Get(); }
    // Records of the collection's list: valid until its next save.
    FarmManager* AssignedManager() const;
    bool HasAssignedManager() const;
    int UnlockLevel() const;
    bool IsUnlocked() const;
    bool TutorialTap() const;
    // The running booster's effect, null while none shows.
    Engine::Node* RunningEffect() const { return _effect.Get(); }

    void OpenManagersScreen();
    void ActivateBooster();
    void SetCharacterSprites();
    void SetBoosterEffects();
    void RefreshBoosterButton();
    void SetUnlockLevel();
    void SetExclamationMark();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void OnGameReady();
    void BindButtons();
    std::array<Engine::SpriteRenderer*, 5> Parts() const;

    // The workplace as an IHasManager, cast once per target: asked several times on every coin change.
    mutable Engine::Ref<Engine::Component> _castFrom;
    mutable IHasManager* _cast = nullptr;
    Engine::Ref<Engine::Node> _effect;
    std::vector<Engine::Subscription> _subscriptions;
    Engine::Subscription _gameReady;
    Engine::Subscription _languageChange;
    Engine::RoutineHandle _refresh;
    bool _loggedNoCurrentManagerScreen = false;
    bool _loggedNoDrawScreen = false;
};

}  // namespace Gameplay::Managers
