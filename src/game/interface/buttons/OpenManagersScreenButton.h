#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interface/buttons/ActionButton.h"

namespace Interface::Buttons {

// The world button beside a workplace's badge that opens the list of its managers.
class OpenManagersScreenButton : public ActionButton {
public:
    // The workplace: a component that is also an IHasManager (a field or the farm).
    Engine::Ref<Engine::Component> selection;

    void OnTap() override;
};

}  // namespace Interface::Buttons
