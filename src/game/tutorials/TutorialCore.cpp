/*
 * Drives a tutorial through its step list and attaches arrows to the buttons it waits on. A step's
 * action typically sets bindings; a tap then ends its binding and calls ProcessNextStep or
 * GoToPreviousStep, which stores the new index and runs that step's action. The index and the list
 * belong to the derived tutorial and are read afresh through its virtual methods, while the
 * bindings are held here until they end. Arrows belong to the scene and go by their own hooks, not
 * with this object.
 */
#include "game/tutorials/TutorialCore.h"

#include <algorithm>
#include <functional>

#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/interface/buttons/Button2D.h"
#include "game/services/analytics/EventsManager.h"
#include "game/tutorials/TutorialArrow.h"
#include "game/tutorials/TutorialArrowLayer.h"

namespace Core::Modules {
namespace {

// The target's own sprite: on its node, else the first below it, never one of the arrows it carries.
Engine::SpriteRenderer* TargetSprite(const Engine::Node& node) {
    for (Engine::SpriteRenderer* renderer : node.FindAllInChildren<Engine::SpriteRenderer>(true)) {
        // An earlier arrow may still hang under the same button; without this test a new one could
        // be placed above that arrow instead of above the button.
        if (renderer->GetNode().GetComponentInParent<TutorialArrow>() == nullptr) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace

TutorialCore::~TutorialCore() {
    // The bindings tell this object when they end; they must not once it is going.
    std::vector<std::shared_ptr<TutorialBinding>> bindings;
    // Each End still calls back into the erase set up in Bind. With the list swapped out, that
    // erase finds nothing and the loop's own vector stays intact.
    bindings.swap(_bindings);
    for (const auto& binding : bindings) {
        binding->End();
    }
}

bool TutorialCore::IsInSteps(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < StepsList().size();
}

// The index is not checked here, so callers test it with IsInSteps first; a step with no action is
// passed over.
void TutorialCore::RunAction(int index) const {
    // Copied first: an action may replace the step list under it.
    std::function<void()> action = StepsList()[static_cast<std::size_t>(index)].Action;
    if (action) {
        action();
    }
}

void TutorialCore::ProcessNextStep() {
    const int index = TutorialProgressIndex();
    const std::size_t count = StepsList().size();
    if (!IsInSteps(index)) {
        Engine::Log::Warning(Section() + " tutorial: no step " + std::to_string(index) + " of " +
                             std::to_string(count) + " to complete");
        return;
    }
    StepsList()[static_cast<std::size_t>(index)].SendEvent();
    // With three steps, index 2 is the last: its event has gone out, and the index stays at 2.
    if (static_cast<std::size_t>(index) + 1 >= count) {
        SDK::EventsManager::TutorialComplete(Section());
        OnTutorialComplete();
        return;
    }
    // Stored before the action runs, so an action that reads the index or moves on again starts
    // from the new step.
    SetTutorialProgressIndex(index + 1);
    if (IsInSteps(index + 1)) {
        RunAction(index + 1);
    }
}

void TutorialCore::GoToPreviousStep() {
    const int index = TutorialProgressIndex();
    if (!IsInSteps(index) || index == 0) {
        Engine::Log::Warning(Section() + " tutorial: no step before step " + std::to_string(index) + " of " +
                             std::to_string(StepsList().size()));
        return;
    }
    // No event is sent here, but completing the earlier step again sends its event once more.
    SetTutorialProgressIndex(index - 1);
    if (IsInSteps(index - 1)) {
        RunAction(index - 1);
    }
}

void TutorialCore::Bind(Interface::Buttons::Button2D& button, Interface::Buttons::Button2D* paired,
                        std::function<void()> reaction) {
    _bindings.push_back(
        TutorialBinding::Make(button, paired, std::move(reaction), [this](const TutorialBinding& ended) {
            // This drops only the list's share; the hook that is running holds its own, so the
            // binding outlives its own removal.
            std::erase_if(_bindings, [&ended](const auto& binding) { return binding.get() == &ended; });
        }));
}

void TutorialCore::SetProcessAction(Interface::Buttons::Button2D& button,
                                    Interface::Buttons::Button2D* cancelButton) {
    Bind(button, cancelButton, [this] { ProcessNextStep(); });
}

// When SetProcessAction is given the same two buttons in swapped roles, the first tap on either
// ends both bindings, so only one move is made.
void TutorialCore::SetCancelAction(Interface::Buttons::Button2D& button,
                                   Interface::Buttons::Button2D& confirmButton) {
    Bind(button, &confirmButton, [this] { GoToPreviousStep(); });
}

Engine::Ref<Engine::Node> TutorialCore::SetArrow(Interface::Buttons::Button2D& button,
                                                 std::optional<Engine::Vector3> position, bool isScreenArrow,
                                                 std::optional<Engine::Vector3> rotation,
                                                 std::optional<std::string> overrideLayer) {
    Engine::Node& target = button.GetNode();
    if (!arrowTemplate) {
        Engine::Log::Error(Section() + " tutorial: no arrow template to point at " + target.Name());
        return {};
    }
    Engine::SpriteRenderer* sprite = TargetSprite(target);
    Engine::Vector3 localPosition;
    if (position) {
        localPosition = *position;
    } else if (sprite != nullptr) {
        const Engine::Rect bounds = sprite->WorldBounds();
        // Worked out in world units and then made local: a sprite whose top is at y 2 gets its tip
        // at 2.3, whatever the button's scale.
        const Engine::Vector3 tip{bounds.Center().x, bounds.max.y + kArrowLift, target.Position().z};
        localPosition = target.InverseTransformPoint(tip);
    } else {
        Engine::Log::Warning(Section() + " tutorial: " + target.Name() +
                             " has no sprite to point at; the arrow stands over its origin");
        localPosition =
            target.InverseTransformPoint(target.Position() + Engine::Vector3{0.0f, kArrowLift, 0.0f});
    }

    Engine::Node& arrow = target.GetScene().Spawn(arrowTemplate, &target);
    // The local position and angles set below are relative to the parent, so the arrow must hang
    // under the target first.
    if (arrow.Parent() != &target) {
        arrow.SetParent(&target, false);
    }
    arrow.SetLocalPosition(localPosition);
    arrow.SetLocalEulerAngles(rotation.value_or(Engine::Vector3{}));
    if (isScreenArrow) {
        if (auto* renderer = arrow.FindInChildren<Engine::SpriteRenderer>(true)) {
            renderer->SetSortingLayerName(overrideLayer.value_or(kScreenArrowLayer));
        }
    }
    // The layer comes from the sprite's own node, which may be a child on another layer than the
    // button.
    arrow.SetLayerRecursively(TutorialArrowLayer::For(sprite != nullptr ? sprite->GetNode() : target));
    arrow.AddComponent<TutorialArrow>().Follow(button);
    return &arrow;
}

void TutorialCore::DestroyArrow(const Engine::Ref<Engine::Node>& arrow) {
    if (Engine::Node* node = arrow.Get()) {
        node->GetScene().Destroy(*node);
    }
}

}  // namespace Core::Modules
