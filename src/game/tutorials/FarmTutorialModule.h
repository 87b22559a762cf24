#pragma once

#include "game/core/IInitializable.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {

// The farm tutorial and the gates other parts read.
class FarmTutorialModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "FarmTutorialModule";
    static constexpr const char* kProgressIndexKey = "farm_tutorial_progress_index_v2";
    static constexpr int kSkippedIndex = 100;
    static constexpr const char* kBoostersUnlockedKey = "boosters_unlocked";

    void Initialize() override {}

    // The current location's step; kSkippedIndex once skipped.
    static int TutorialProgressIndex() { return SaveModule::LoadValue<int>(kProgressIndexKey, 0, false); }
    // Porters may be bought only from here on.
    static bool IsFinished() { return TutorialProgressIndex() > 12; }
    // The fields' tap and swipe reminders.
    static bool EnableHints() { return TutorialProgressIndex() > 9; }

    // The map button shows from here on; until the tutorial writes the flag it follows the tutorial's
    // progress, worked out at every read.
    static bool IsMapUnlocked() {
        if (SaveModule::GlobalKeyExists("map_unlocked_v2")) {
            return SaveModule::LoadGlobalValue<bool>("map_unlocked_v2", false);
        }
        return CompletedTutorial() || TutorialProgressIndex() > 17;
    }

    // Set when the porter step ends.
    static bool CompletedTutorial() {
        return SaveModule::LoadGlobalValue<bool>("completed_farm_tutorial", false);
    }

    // The first location before its first prestige, where the lesson runs on past the porter.
    static bool IsFirstTutorial() { return SaveModule::IsFirstLocationAndPrestige(); }
    // The shop opens from the lesson's shop step on; elsewhere it is open from the start.
    static bool IsShopUnlocked() { return !IsFirstTutorial() || TutorialProgressIndex() > 14; }
    // The lesson's boosters step saves the key. Until then the default is worked out at each read and never
    // handed to the save store, which would keep it as the value from its first read.
    static bool BoostersUnlocked() {
        if (SaveModule::GlobalKeyExists(kBoostersUnlockedKey)) {
            return SaveModule::LoadGlobalValue<bool>(kBoostersUnlockedKey, false);
        }
        return CompletedTutorial() || TutorialProgressIndex() > 15;
    }
};

}  // namespace Core::Modules
