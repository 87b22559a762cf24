#pragma once

#include "game/interface/framework/IShopGate.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace Core::Modules {

// The farm tutorial's shop gate as the screens and buttons ask it; it holds nothing, so one serves the run.
class FarmTutorialShopGate : public Interface::IShopGate {
public:
    static const FarmTutorialShopGate& Shared() {
        static const FarmTutorialShopGate gate;
        return gate;
    }

    bool IsShopUnlocked() const override { return FarmTutorialModule::IsShopUnlocked(); }
};

}  // namespace Core::Modules
