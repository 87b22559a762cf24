/*
 * Writes a float count of minutes in days, hours or minutes, with the one-argument overload
 * supplying only the current language.
 */
#include "game/utils/FloatExtensions.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/utils/DurationUnits.h"

namespace Utils::Extensions {

std::string FloatExtensions::FormatMinutes(float minutes, bool japanese) {
    using Engine::InvariantNumber;
    // Both limits are inclusive and the larger is tested first: 1440 gives "1d", 1439 is still
    // written in hours.
    if (minutes >= 1440.0f) {
        return InvariantNumber::ToString(minutes / 1440.0f) + "d";
    }
    if (minutes >= 60.0f) {
        return InvariantNumber::ToString(minutes / 60.0f) + std::string(DurationUnits::Hour(japanese));
    }
    return InvariantNumber::ToString(minutes) + std::string(DurationUnits::Minute(japanese));
}

std::string FloatExtensions::FormatMinutes(float minutes) {
    return FormatMinutes(minutes, Core::Game::IsCurrentLanguageJapanese());
}

}  // namespace Utils::Extensions
