#pragma once

#include <stdexcept>

#include "engine/events/Event.h"
#include "game/core/modules/SaveModule.h"

#include "game/core/IInitializable.h"
#include "game/core/enums/ExperienceActivity.h"

namespace Core::Modules {

// The player's experience and rank.
class ExperienceModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "ExperienceModule";

    // Raised when the rank changes.
    Engine::Event<> OnRankChange;

    void Initialize() override {}

    int Rank() const { return SaveModule::LoadGlobalValue<int>("player_rank", 1); }

    // The experience issue fills this in; until then an activity reported here is an error rather than
    // experience silently lost.
    void AddExperience(Enums::ExperienceActivity /*activity*/, int /*amount*/) {
        throw std::logic_error("ExperienceModule.AddExperience is not built yet");
    }
};

}  // namespace Core::Modules
