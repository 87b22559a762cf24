/*
 * Turns what a returning player's older save holds into current terms: owned locations and fields,
 * field levels, diamonds to give back, manager characters and income. Lookups in that file go
 * through one Save, opened on first use and kept in a function-local slot until Reset. IsOldPlayer
 * guards the field, level and character queries, so a new player gets neutral answers there. The
 * income figures are built on FieldLevel and FieldMath, and need the economy tables to exist
 * before they are asked for.
 */
#include "game/core/SaveConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/core/Game.h"
#include "game/core/config/RemoteConfig.h"
#include "game/core/economy/FieldMath.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/FarmersModule.h"
#include "game/core/modules/SaveModule.h"

namespace Core {
namespace {

// Null until OldSave fills it, and null again after Reset.
std::unique_ptr<Save>& OldSaveSlot() {
    static std::unique_ptr<Save> save;
    return save;
}

// The older fields' three resources, in the order seeds, light, water.
constexpr int kLegacyLocations = 5;

// The row is the field index. FieldLevel adds up the three levels of one row, so moving a row
// would hand a field another field's older progress.
constexpr std::array<std::array<const char*, 3>, 8> kResourceIds{{
    {"xyzseeds8", "xyzlight8", "xyzwater6"},
    {"xyzseeds4", "xyzlight7", "xyzwater5"},
    {"xyzseeds1", "xyzlight5", "xyzwater4"},
    {"xyzseeds3", "xyzlight4", "xyzwater2"},
    {"xyzseeds6", "xyzlight2", "xyzwater3"},
    {"xyzseeds2", "xyzlight6", "xyzwater7"},
    {"xyzseeds7", "xyzlight1", "xyzwater1"},
    {"xyzseeds5", "xyzlight3", "xyzwater8"},
}};

// The older farmer of each field.
constexpr std::array<const char*, 8> kFarmerIds{
    "farmer4", "farmer7", "farmer6", "farmer5", "farmer8", "farmer3", "farmer2", "farmer1",
};

std::string RandomCharacterName(Engine::Random& random) {
    const auto* farmers = Game::TryGet<Modules::FarmersModule>();
    if (farmers == nullptr || farmers->farmers.empty()) {
        throw std::logic_error("A returning player's manager character needs the farmer catalogue");
    }
    // The drawn number is used directly as an index, so this relies on Range leaving out its upper
    // bound.
    const int count = static_cast<int>(farmers->farmers.size());
    return farmers->farmers[static_cast<std::size_t>(random.Range(0, count))].name;
}

}  // namespace

// References obtained from OldSave before this call are dangling afterwards; the next OldSave
// opens the file again.
void SaveConverter::Reset() {
    OldSaveSlot().reset();
}

Save& SaveConverter::OldSave() {
    auto& slot = OldSaveSlot();
    if (!slot) {
        slot = std::make_unique<Save>(Modules::SaveModule::DataFolder(), std::string(kFileName));
    }
    return *slot;
}

// With index 2, the key "employee_1_purchased" becomes "2employee_1_purchased"; a global key is
// passed through and the index is ignored.
std::string SaveConverter::OldKey(int index, std::string_view key, bool global) {
    return global ? std::string(key) : std::to_string(index) + std::string(key);
}

int SaveConverter::CurrentLocation() {
    return Modules::SaveModule::CurrentLocationId();
}

// Location 0 counts as bought even for a new player. Location 1 has a key name of its own, while
// later ones follow a pattern, such as "location_3_purchased"; these keys carry no location
// prefix.
bool SaveConverter::IsLocationPurchased(int index) {
    if (index == 0) {
        return true;
    }
    if (!IsOldPlayer()) {
        return false;
    }
    if (index == 1) {
        return GetGlobalValue<bool>("purchased_second_location", false);
    }
    return GetGlobalValue<bool>("location_" + std::to_string(index) + "_purchased", false);
}

// Older purchases count only while the current location has never been prestiged. Field 0 comes
// with its location and needs no flag; in location 3, field 2 is looked up as
// "3field_2_isPurchased".
bool SaveConverter::IsFieldPurchased(int index) {
    if (!IsOldPlayer() || Modules::SaveModule::CurrentLocationPrestige() != 0 ||
        !IsLocationPurchased(CurrentLocation())) {
        return false;
    }
    if (index == 0) {
        return true;
    }
    return LoadValue<bool>("field_" + std::to_string(index) + "_isPurchased", false, false);
}

// Maps the sum of three resource levels linearly onto levels 1 to 400. A sum of 30 gives 30 / 75 =
// 0.4, then 1 + 399 * 0.4 = 160.6, floored to 160; sums of 75 and above stay at 400. An index
// outside the table sums to 0 and gives level 1. The prestige tested is the current location's,
// whichever location is asked for.
int SaveConverter::FieldLevel(int index, int locationIndex) {
    if (!IsOldPlayer() || Modules::SaveModule::CurrentLocationPrestige() > 0) {
        return 1;
    }
    const int location = locationIndex < 0 ? CurrentLocation() : locationIndex;
    int sum = 0;
    if (index >= 0 && index < static_cast<int>(kResourceIds.size())) {
        for (const char* id : kResourceIds[static_cast<std::size_t>(index)]) {
            sum += LoadNLocationValue<int>(location, std::string("resource_") + id + "_level", 0, false);
        }
    }
    const float t = std::clamp(static_cast<float>(sum) / 75.0f, 0.0f, 1.0f);
    return static_cast<int>(std::floor(1.0f + 399.0f * t));
}

// Adds a fixed refund per employee flag: up to 850 for one location, so at most 4250 over the
// five. Absent flags read as false and add nothing.
double SaveConverter::GetDiamondsToReturn() {
    double diamonds = 0.0;
    for (int location = 0; location < kLegacyLocations; ++location) {
        if (LoadNLocationValue<bool>(location, "employee_1_purchased", false, false)) {
            diamonds += 100.0;
        }
        if (LoadNLocationValue<bool>(location, "employee_2_purchased", false, false)) {
            diamonds += 250.0;
        }
        if (LoadNLocationValue<bool>(location, "employee_3_purchased", false, false)) {
            diamonds += 500.0;
        }
    }
    return diamonds;
}

// The new-player test comes first, so such a player gets "none" without an app having to exist.
std::string SaveConverter::ManagerCharacter(int fieldIndex) {
    if (!IsOldPlayer()) {
        return "none";
    }
    Engine::App* app = Game::App();
    if (app == nullptr) {
        throw std::logic_error("A returning player's manager character needs the app's random source");
    }
    return ManagerCharacter(fieldIndex, app->GetRandom());
}

std::string SaveConverter::ManagerCharacter(int fieldIndex, Engine::Random& random) {
    if (!IsOldPlayer()) {
        return "none";
    }
    // Drawn before the older file is consulted: one random number is used up, and the catalogue is
    // required, even when a saved character is then returned.
    const std::string randomName = RandomCharacterName(random);
    if (fieldIndex < 0 || fieldIndex >= static_cast<int>(kFarmerIds.size())) {
        return randomName;
    }
    const std::string key =
        std::string("farmer_") + kFarmerIds[static_cast<std::size_t>(fieldIndex)] + "_character";
    // "undefined" serves as both the fallback and the test, so a file that stores that very word
    // is treated like one without the key.
    const std::string character = LoadStringValue(key, "undefined", false).value_or("undefined");
    if (character == "undefined") {
        return randomName;
    }
    Engine::Log::Info("found character: " + character);
    return character;
}

// Sums all eight fields without asking whether they were bought; a field with no older levels
// still contributes its level 1 speed.
double SaveConverter::LegacyIncome(int locationIndex) {
    const float multiplier =
        Game::Economy().Locations().at(static_cast<std::size_t>(locationIndex)).at(0).prestigeMultiplier;
    double income = 0.0;
    for (int field = 0; field < static_cast<int>(kResourceIds.size()); ++field) {
        income += Economy::FieldMath::BaseWorkSpeed(field, multiplier, FieldLevel(field, locationIndex));
    }
    return income;
}

double SaveConverter::CalculateLoadingLevel() {
    return LegacyIncome(CurrentLocation());
}

// Takes the best single location, not the total: with incomes of 200, 1200 and 500 and a divider
// of 4, the result is 1200 / 4 = 300.
double SaveConverter::CalculateLegacyReward() {
    double best = 0.0;
    for (int location = 0; location < kLegacyLocations; ++location) {
        best = std::max(best, LegacyIncome(location));
    }
    return best / static_cast<double>(Economy::Configuration::GameEconomy::PassiveIncomeDivider());
}

}  // namespace Core
