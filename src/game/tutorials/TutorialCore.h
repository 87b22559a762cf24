#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/tutorials/TutorialBinding.h"
#include "game/tutorials/TutorialStep.h"

namespace Interface::Buttons {
class Button2D;
}

namespace Core::Modules {

// The engine the tutorials share: ordered named steps over a progress index that each tutorial keeps its
// own way, one-shot tap bindings that move a step on or back, and arrows over the buttons to tap.
// Main thread only; besides the bindings it made it keeps nothing.
class TutorialCore {
public:
    static constexpr const char* kScreenArrowLayer = "GlobalEffects";
    // How far above its target's sprite an arrow's tip rests, in world units.
    static constexpr float kArrowLift = 0.3f;

    // Made by the scene builder from the tutorial content.
    Engine::Scene::NodeTemplate arrowTemplate;

    TutorialCore() = default;
    TutorialCore(const TutorialCore&) = delete;
    TutorialCore& operator=(const TutorialCore&) = delete;
    virtual ~TutorialCore();

    virtual const std::vector<TutorialStep>& StepsList() const = 0;
    virtual void SetStepsList(std::vector<TutorialStep> steps) = 0;
    virtual int TutorialProgressIndex() const = 0;
    virtual void SetTutorialProgressIndex(int index) = 0;
    // "farm", "city" or "Hints".
    virtual std::string Section() const = 0;

    // Completes the current step and starts the next; the last step reports the tutorial complete and
    // stays current. An index outside the steps is refused with a warning.
    void ProcessNextStep();
    // Goes back one step and starts it again, with no event; refused at the first step.
    void GoToPreviousStep();

    // The next tutorial tap of button advances, unless cancelButton (may be null) is tapped first.
    void SetProcessAction(Interface::Buttons::Button2D& button, Interface::Buttons::Button2D* cancelButton);
    // The next tutorial tap of button steps back, unless confirmButton is tapped first.
    void SetCancelAction(Interface::Buttons::Button2D& button, Interface::Buttons::Button2D& confirmButton);

    // An arrow under button, pointing down at it: at position when given, else just above its sprite. A
    // screen arrow draws on overrideLayer, else kScreenArrowLayer, above its screen's content. It goes at
    // the button's next tutorial tap or the next state reset; null when there is no template.
    Engine::Ref<Engine::Node> SetArrow(Interface::Buttons::Button2D& button,
                                       std::optional<Engine::Vector3> position = std::nullopt,
                                       bool isScreenArrow = false,
                                       std::optional<Engine::Vector3> rotation = std::nullopt,
                                       std::optional<std::string> overrideLayer = std::nullopt);
    // An arrow that is already gone is left alone.
    static void DestroyArrow(const Engine::Ref<Engine::Node>& arrow);

    // Bindings still waiting for their tap.
    std::size_t ActiveBindings() const { return _bindings.size(); }

protected:
    // After the completion event of the last step.
    virtual void OnTutorialComplete() {}

private:
    bool IsInSteps(int index) const;
    void Bind(Interface::Buttons::Button2D& button, Interface::Buttons::Button2D* paired,
              std::function<void()> reaction);
    void RunAction(int index) const;

    std::vector<std::shared_ptr<TutorialBinding>> _bindings;
};

}  // namespace Core::Modules
