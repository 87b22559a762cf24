/*
 * Looks up the vegetable's translated name by its localization key.
 */
#include "game/core/VegetableDetails.h"

#include "game/core/Game.h"

namespace Core {

std::string VegetableDetails::GetLocalizeName() const {
    return Game::Localization().GetTranslation(i2Key);
}

}  // namespace Core
