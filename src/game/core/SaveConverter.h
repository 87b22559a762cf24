#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Save.h"

namespace Engine {
class Random;
}

namespace Core {

// Read-only access to the older save file "farm" of returning players, whose location keys are the index
// followed directly by the key; it supplies defaults for keys the current save does not hold yet.
class SaveConverter {
public:
    static constexpr std::string_view kFileName = "farm";

    static void Reset();
    static Save& OldSave();

    template <class T>
    static T GetGlobalValue(std::string_view key, T defaultValue) {
        return OldSave().LoadValue<T>(std::string(key), std::move(defaultValue));
    }
    static std::optional<std::string> GetGlobalStringValue(std::string_view key,
                                                           std::optional<std::string> fallback) {
        return OldSave().LoadStringValue(std::string(key), std::move(fallback));
    }
    template <class T>
    static T LoadNLocationValue(int index, std::string_view key, T defaultValue, bool global) {
        return OldSave().LoadValue<T>(OldKey(index, key, global), std::move(defaultValue));
    }
    template <class T>
    static T LoadValue(std::string_view key, T defaultValue, bool global) {
        return LoadNLocationValue<T>(CurrentLocation(), key, std::move(defaultValue), global);
    }
    static std::optional<std::string> LoadStringValue(std::string_view key,
                                                      std::optional<std::string> fallback, bool global) {
        return OldSave().LoadStringValue(OldKey(CurrentLocation(), key, global), std::move(fallback));
    }

    static bool IsOldPlayer() { return GetGlobalValue<int>("time_elapsed", 0) > 0; }
    static bool IsLocationPurchased(int index);
    static bool IsFieldPurchased(int index);
    // Converted level of a field from the older per-resource levels; locationIndex < 0 is the current one.
    static int FieldLevel(int index, int locationIndex = -1);
    static double GetDiamondsToReturn();
    // What the current location's older fields earned per second (priced at the location's first prestige
    // multiplier); the returning player's farm starts at the level that loads as much. Needs the economy.
    static double CalculateLoadingLevel();
    // The best per-second income of the older fields over the first five locations, over
    // "passive_income_divider": what the returning players' screen pays per second. Needs the economy.
    static double CalculateLegacyReward();

    static std::string OldKey(int index, std::string_view key, bool global);

    // The character of the free manager a returning player gets for a bought field: the older farmer's
    // when the older file names one, else a random one of the catalogue; "none" for a new player. A
    // returning player's draw needs the farmer catalogue (FarmersModule) and, without a source given, the
    // app's random source; either missing throws std::logic_error.
    static std::string ManagerCharacter(int fieldIndex);
    static std::string ManagerCharacter(int fieldIndex, Engine::Random& random);

private:
    static int CurrentLocation();
    static double LegacyIncome(int locationIndex);
};

}  // namespace Core
