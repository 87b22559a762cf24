#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The mission sets of each location and their progress.
class MissionsModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "MissionsModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
