#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/RoutineHandle.h"

namespace Gameplay::Managers {
class FarmManager;
class ManagersCollection;
}  // namespace Gameplay::Managers
namespace Interface::Buttons {
class ActionButton;
class RewardedButton;
}  // namespace Interface::Buttons

namespace Interface {

// One manager's card row: face, name, what the booster does and the booster button with its bars. It keeps
// the manager's id and looks the record up at each refresh, since the collection's records last only until
// its next save and a row outlives many.
class ManagerView : public Engine::Component {
public:
    static constexpr double kRefreshSeconds = 1.0;
    static constexpr const char* kBoosterPlacementSuffix = "_booster";

    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::SpriteRenderer> icon;
    Engine::Ref<Engine::TextRenderer> managerName;
    Engine::Ref<Engine::TextRenderer> duration;
    Engine::Ref<Engine::TextRenderer> effectDescription;
    Engine::Ref<Engine::SpriteRenderer> boosterButtonBackground;
    Engine::Ref<Engine::SpriteRenderer> boosterButtonIcon;
    Engine::Ref<Buttons::ActionButton> enableBooster;
    Engine::Ref<Buttons::RewardedButton> rewardedEnableBooster;
    Engine::Ref<Engine::Node> adIcon;
    Engine::Ref<Engine::Node> boosterProgress;
    Engine::Ref<Engine::Node> cooldownProgress;
    Engine::Ref<Engine::Node> progressContainer;

    // Null once the manager has left the list or the collection has died.
    Gameplay::Managers::FarmManager* AssignedManager() const;
    Gameplay::Managers::ManagersCollection* AssignedCollection() const;
    const std::string& ManagerId() const { return _managerId; }
    bool TutorialTap() const;

    virtual void SetManager(const Gameplay::Managers::FarmManager& manager,
                            Gameplay::Managers::ManagersCollection& collection);
    void EnableManagerBooster();
    void RefreshProgress();

protected:
    void OnRemove() override;
    // Binds the buttons and starts the refresh, once the builder has filled the fields.
    virtual void Bind();

private:
    std::string _managerId;
    Gameplay::Managers::ManagersCollection* _collection = nullptr;
    Engine::RoutineHandle _refresh;
    bool _bound = false;
};

}  // namespace Interface
