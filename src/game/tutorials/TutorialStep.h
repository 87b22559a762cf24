#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Core::Modules {

// One named step of a tutorial: the objects it shows from its turn on and the action that starts it.
class TutorialStep {
public:
    TutorialStep() = default;
    TutorialStep(std::string stepName, std::vector<Engine::Ref<Engine::Node>> objects,
                 std::function<void()> action)
        : name(std::move(stepName)), objectsToControl(std::move(objects)), Action(std::move(action)) {}

    // The step's analytics name.
    std::string name;
    // Empty when the step shows nothing of its own.
    std::vector<Engine::Ref<Engine::Node>> objectsToControl;
    std::function<void()> Action;

    // Nodes that have died are skipped.
    void SetObjectsState(bool visible) const;
    // The step-complete call of the analytics catalogue, under the step's name.
    void SendEvent() const;
};

}  // namespace Core::Modules
