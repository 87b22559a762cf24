#pragma once

#include "engine/scene/Component.h"

namespace Interface {

// The small show/hide base of the things screens carry with them, of the tap buttons and of HUD items.
class InterfaceElement : public Engine::Component {
public:
    bool startVisible = true;

    bool IsVisible() const { return _isVisible; }

    virtual void Show() { _isVisible = true; }
    virtual void Hide() { _isVisible = false; }

protected:
    void OnStart() override;

private:
    bool _isVisible = false;
};

}  // namespace Interface
