/*
 * Switches a step's objects on or off together and reports the step's completion under its name.
 */
#include "game/tutorials/TutorialStep.h"

#include "game/services/analytics/EventsManager.h"

namespace Core::Modules {

void TutorialStep::SetObjectsState(bool visible) const {
    for (const Engine::Ref<Engine::Node>& object : objectsToControl) {
        if (Engine::Node* node = object.Get()) {
            node->SetActive(visible);
        }
    }
}

// Keeps no record of earlier calls, so each one reports again.
void TutorialStep::SendEvent() const {
    SDK::EventsManager::TutorialStepComplete(name);
}

}  // namespace Core::Modules
