#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The farm tutorial and the gates other parts read.
class FarmTutorialModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "FarmTutorialModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
