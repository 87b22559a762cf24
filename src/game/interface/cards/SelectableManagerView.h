#pragma once

#include "engine/scene/Ref.h"
#include "game/interface/cards/ManagerView.h"

namespace Interface {

// A row of the managers list: the manager card with its assign and sell buttons.
class SelectableManagerView : public ManagerView {
public:
    Engine::Ref<Buttons::ActionButton> assignButton;
    Engine::Ref<Buttons::ActionButton> sellButton;

protected:
    void Bind() override;
};

}  // namespace Interface
