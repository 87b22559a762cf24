#pragma once

#include "game/core/IInitializable.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {

// The farm tutorial and the gates other parts read.
class FarmTutorialModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "FarmTutorialModule";

    void Initialize() override {}

    // The location's step of the farm tutorial; 100 when it was skipped.
    static int TutorialProgressIndex() {
        return SaveModule::LoadValue<int>("farm_tutorial_progress_index_v2", 0, false);
    }
    // The fields' tap and swipe reminders wait until the player is past the first harvests.
    static bool EnableHints() { return TutorialProgressIndex() > 9; }

    // Set when the porter step ends.
    static bool CompletedTutorial() {
        return SaveModule::LoadGlobalValue<bool>("completed_farm_tutorial", false);
    }
};

}  // namespace Core::Modules
