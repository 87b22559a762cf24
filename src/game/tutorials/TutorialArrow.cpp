#include "game/tutorials/TutorialArrow.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/interface/buttons/Button2D.h"

namespace Core::Modules {

void TutorialArrow::Follow(Interface::Buttons::Button2D& button) {
    _tap = button.OnTutorialTap.Subscribe([this] { DestroyArrow(); });
    _reset = Game::OnStateReset.Subscribe([this] { DestroyArrow(); });
}

void TutorialArrow::DestroyArrow() {
    // Destroying is deferred, so this component stays readable until the frame's flush.
    GetNode().GetScene().Destroy(GetNode());
}

void TutorialArrow::OnRemove() {
    _tap.Reset();
    _reset.Reset();
}

}  // namespace Core::Modules
