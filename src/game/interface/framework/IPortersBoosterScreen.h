#pragma once

namespace Interface {

// The porters booster screen as the HUD's offer opens it; the screen implements it beside InterfaceScreen.
class IPortersBoosterScreen {
public:
    virtual ~IPortersBoosterScreen() = default;
};

}  // namespace Interface
