#pragma once

#include "game/core/IInitializable.h"

namespace Core::Modules {

// The player's experience and rank.
class ExperienceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "ExperienceModule";

    void Initialize() override {}
};

}  // namespace Core::Modules
