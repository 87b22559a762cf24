#pragma once

#include "game/core/IInitializable.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {

// The farm tutorial and the gates other parts read.
class FarmTutorialModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "FarmTutorialModule";

    void Initialize() override {}

    // Set when the porter step ends.
    static bool CompletedTutorial() {
        return SaveModule::LoadGlobalValue<bool>("completed_farm_tutorial", false);
    }
};

}  // namespace Core::Modules
