/*
 * Answers from saved values how far the city tutorial has come and whether the city is open.
 */
#include "game/tutorials/CityTutorialModule.h"

#include <string>

#include "game/core/config/RemoteConfig.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/city/ShopSlot.h"

namespace Core::Modules {

int CityTutorialModule::TutorialProgressIndex() {
    return SaveModule::LoadValue<int>(kProgressIndexKey, 0, true);
}

bool CityTutorialModule::IsCityUnlocked() {
    if (SaveModule::CurrentLocationId() > 0 || SaveModule::CurrentLocationPrestige() > 0) {
        return true;
    }
    // In the first location without prestige a saved purchase flag decides: index 3 reads
    // field_3_isPurchased, and a missing flag counts as locked.
    const int field = SDK::RemoteConfig::UnlockCityIndex.Value();
    return SaveModule::LoadValue<bool>("field_" + std::to_string(field) + "_isPurchased", false, false);
}

}  // namespace Core::Modules
