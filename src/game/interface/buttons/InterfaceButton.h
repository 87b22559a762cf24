#pragma once

#include "engine/events/Event.h"
#include "engine/scene/PointerEventData.h"
#include "game/interface/framework/InterfaceElement.h"

namespace Interface::Buttons {

// The older press-only button: a press on its collider clicks at once, with no tap test.
class InterfaceButton : public InterfaceElement {
public:
    Engine::Event<> onButtonClicked;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const Engine::PointerEventData& data) override;

    virtual void OnButtonClick() {}
};

}  // namespace Interface::Buttons
