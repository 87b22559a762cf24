#pragma once

#include <functional>

#include "game/core/modules/SaveModule.h"
#include "game/tutorials/FarmTutorialModule.h"

namespace GameTests {

// A save whose player has finished the farm tutorial on the location: completed, at its last step, and
// the end recorded, so the whole farm is there from the first frame. Call before the game is ready.
inline void SavePastFarmTutorial(int location = 0) {
    using Core::Modules::FarmTutorialModule;
    using Core::Modules::SaveModule;
    SaveModule::SaveGlobalValue<bool>(FarmTutorialModule::kCompletedKey, true);
    SaveModule::SaveNLocationValue<int>(location, FarmTutorialModule::kProgressIndexKey, 13);
    SaveModule::SaveNLocationValue<bool>(location, FarmTutorialModule::kEndedKey, true);
    SaveModule::SyncMemoryFile();
}

// SavePastFarmTutorial as a session's save preparation.
inline std::function<void()> PastFarmTutorialSave() {
    return [] { SavePastFarmTutorial(); };
}

// A save standing at the given step of the farm tutorial on the location.
inline void SaveFarmTutorialAt(int index, int location = 0) {
    using Core::Modules::FarmTutorialModule;
    using Core::Modules::SaveModule;
    SaveModule::SaveNLocationValue<int>(location, FarmTutorialModule::kProgressIndexKey, index);
    SaveModule::SyncMemoryFile();
}

}  // namespace GameTests
