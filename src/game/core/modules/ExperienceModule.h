#pragma once

#include <stdexcept>

#include "game/core/IInitializable.h"
#include "game/core/enums/ExperienceActivity.h"

namespace Core::Modules {

// The player's experience and rank.
class ExperienceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "ExperienceModule";

    void Initialize() override {}

    // Experience ranks are not built yet: an activity reported here is an error rather than experience
    // silently lost.
    void AddExperience(Enums::ExperienceActivity /*activity*/, int /*amount*/) {
        throw std::logic_error("ExperienceModule.AddExperience is not built yet");
    }
};

}  // namespace Core::Modules
