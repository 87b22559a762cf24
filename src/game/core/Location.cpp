/*
 * Answers whether a farm location is owned and what it costs, and carries out its unlocking.
 * Initialize has to run first, because it turns i2Key into the index used for prices, prestige and
 * neighbours, while ownership is saved globally under the key itself.
 */
#include "game/core/Location.h"

#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/ExperienceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/services/analytics/EventsManager.h"

namespace Gameplay {

void Location::Initialize() {
    _index = Core::Game::GetLocationIndex(i2Key);
}

bool Location::IsPurchased() const {
    // With no saved flag, the answer comes from SaveConverter by index.
    return Core::Modules::SaveModule::LoadGlobalValue<bool>(i2Key + "_purchased",
                                                            Core::SaveConverter::IsLocationPurchased(_index));
}

void Location::SetPurchased(bool purchased) {
    Core::Modules::SaveModule::SaveGlobalValue<bool>(i2Key + "_purchased", purchased);
}

bool Location::IsPreviousPurchased() const {
    // The first location has no predecessor, so it counts as reachable; index 2 asks location 1.
    if (_index <= 0) {
        return true;
    }
    return Core::Game::Locations()[static_cast<std::size_t>(_index - 1)]->IsPurchased();
}

double Location::PurchasePrice() const {
    return Core::Game::Economy().Locations().at(static_cast<std::size_t>(_index)).at(0).purchasePrice;
}

bool Location::MaxPrestige() const {
    return Core::Modules::SaveModule::GetLocationPrestige(_index) > 3;
}

void Location::Unlock() {
    // Reported counting from one: index 0 is sent as 1.
    SDK::EventsManager::LocationUnlocked(_index + 1);
    SetPurchased(true);
    if (auto* experience = Core::Game::TryGet<Core::Modules::ExperienceModule>()) {
        experience->AddExperience(Enums::ExperienceActivity::LocationPurchase, 1);
    }
    Core::Game::ChangeLocation(_index);
}

}  // namespace Gameplay
