/*
 * Works out a manager's booster state from one stored date, its end, and the economy tables.
 * Running, cooldown, time left and progress are all derived on demand by comparing that date with
 * the clock, so there is no separate state to keep in step. Durations are looked up by quality,
 * the multiplier by collection, booster type and quality. The JSON functions at the end carry the
 * stored fields to and from the save.
 */
#include "game/gameplay/managers/FarmManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/json/OrderedMap.h"
#include "engine/text/InvariantNumber.h"
#include "engine/text/Localization.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"
#include "game/core/modules/FarmersModule.h"

namespace Gameplay::Managers {
namespace {

// Throws instead of falling back to a default, so a gap in the quality table surfaces with the
// number of the quality that is missing.
const Core::Economy::Configuration::ManagerQualityParameters& QualityOf(ManagerQuality quality) {
    const auto* parameters = Engine::Find(Core::Game::Economy().ManagersQuality(), quality);
    if (parameters == nullptr) {
        throw std::out_of_range("managers_quality has no entry for quality " +
                                std::to_string(static_cast<int>(quality)));
    }
    return *parameters;
}

const char* DescriptionKey(ManagerBoosterType type) {
    switch (type) {
        case ManagerBoosterType::UpgradesDiscount:
            return "percent_upgrade_cost";
        case ManagerBoosterType::IncreaseWorkSpeed:
            return "number_growing_speed";
        case ManagerBoosterType::MoreCrops:
            return "number_harvesting_speed";
        case ManagerBoosterType::FasterLoading:
            return "number_loading_speed";
        case ManagerBoosterType::IncreaseCartonCapacity:
            return "number_carton_capacity";
        case ManagerBoosterType::IncreaseDrivingSpeed:
            return "number_movement_speed";
    }
    // Reached only by a value outside the enum, such as a number read from a save; Description
    // then shows its error text.
    return nullptr;
}

float Clamp01(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

}  // namespace

float FarmManager::EffectDuration() const {
    return QualityOf(Quality).duration;
}

float FarmManager::EffectCooldown() const {
    return QualityOf(Quality).cooldown;
}

float FarmManager::BoosterMultiplier() const {
    const auto& table = Core::Game::Economy().ManagersBoosters();
    // Each lookup runs only if the one before it found something, so a gap at any of the three
    // levels ends in the same exception, which names the whole key.
    const auto* row = Engine::Find(table, Collection);
    const auto* qualities = row != nullptr ? Engine::Find(*row, BoosterType) : nullptr;
    const float* multiplier = qualities != nullptr ? Engine::Find(*qualities, Quality) : nullptr;
    if (multiplier == nullptr) {
        throw std::out_of_range("managers_boosters has no multiplier for " + Collection + ", booster " +
                                std::to_string(static_cast<int>(BoosterType)) + ", quality " +
                                std::to_string(static_cast<int>(Quality)));
    }
    return *multiplier;
}

Engine::DateTime FarmManager::BoosterEnd() const {
    return BoosterEnd(Engine::DateTime::Now());
}

Engine::DateTime FarmManager::BoosterEnd(Engine::DateTime now) const {
    if (boosterEndDate <= now) {
        return boosterEndDate;
    }
    // A clock set back leaves the end further away than the booster lasts; it never runs longer than that.
    try {
        // For a 10 minute booster ending at 12:10, a clock set back to 11:00 gives a latest end of
        // 11:10, and that earlier date is returned.
        const Engine::DateTime latest = now.AddMinutes(EffectDuration());
        return boosterEndDate < latest ? boosterEndDate : latest;
    } catch (const std::exception&) {
        return boosterEndDate;  // without the quality table there is no length to hold it to
    }
}

void FarmManager::CapBoosterEnd() {
    CapBoosterEnd(Engine::DateTime::Now());
}

bool FarmManager::IsActive() const {
    return IsActive(Engine::DateTime::Now());
}

// The stored end can be used uncapped here: once the booster is not active the end is already
// past, and BoosterEnd would return it unchanged. The cooldown is looked up only in that case, and
// its last instant still counts as cooling down.
bool FarmManager::HasCooldown() const {
    return !IsActive() && boosterEndDate.AddMinutes(EffectCooldown()) >= Engine::DateTime::Now();
}

// Negative once the booster has ended; BoosterProgress clamps that to 0.
Engine::TimeSpan FarmManager::TimeLeft() const {
    return BoosterEnd() - Engine::DateTime::Now();
}

// Counted from the booster's end, so while the booster still runs this is longer than the cooldown
// itself, and CooldownProgress clamps to 0.
Engine::TimeSpan FarmManager::CooldownLeft() const {
    return BoosterEnd().AddMinutes(EffectCooldown()) - Engine::DateTime::Now();
}

float FarmManager::BoosterProgress() const {
    const float duration = EffectDuration();
    return duration > 0.0f ? Clamp01(TimeLeft().TotalMinutes() / duration) : 0.0f;
}

// Rises as the wait passes: with 15 of 60 minutes left it is 0.75.
float FarmManager::CooldownProgress() const {
    const float cooldown = EffectCooldown();
    return cooldown > 0.0f ? Clamp01(1.0 - CooldownLeft().TotalMinutes() / cooldown) : 1.0f;
}

std::string FarmManager::LocalizedName() const {
    const auto* farmers = Core::Game::TryGet<Core::Modules::FarmersModule>();
    const auto* character = farmers != nullptr ? farmers->GetCharacterDetails(CharacterName) : nullptr;
    return character != nullptr ? Core::Game::Localization().GetTranslation(character->i2Key) : std::string();
}

double FarmManager::DescriptionNumber(ManagerBoosterType type, float multiplier) {
    if (type == ManagerBoosterType::UpgradesDiscount) {
        // Rounded in the default mode, to the nearest and halves to even.
        return std::nearbyint((1.0f - multiplier) * 100.0f);
    }
    // The float's own shortest text, so 1.1 reads "1.1" and not its double widening.
    return Engine::InvariantNumber::TryParseDouble(Engine::InvariantNumber::ToString(multiplier))
        .value_or(multiplier);
}

std::string FarmManager::Description() const {
    const char* key = DescriptionKey(BoosterType);
    if (key == nullptr) {
        return "Error";
    }
    return Core::Game::Localization().GetTranslation(key,
                                                     DescriptionNumber(BoosterType, BoosterMultiplier()));
}

// Enums are written as their numbers and the date as ticks, so renumbering an enum value changes
// the meaning of existing saves. The ordered JSON type keeps the members in the order listed.
void to_json(nlohmann::ordered_json& json, const FarmManager& manager) {
    json = nlohmann::ordered_json{
        {"boosterEndDate", manager.boosterEndDate.Ticks()},
        {"Id", manager.Id},
        {"Quality", static_cast<int>(manager.Quality)},
        {"BoosterType", static_cast<int>(manager.BoosterType)},
        {"Collection", manager.Collection},
        {"Name", manager.Name},
        {"CharacterName", manager.CharacterName},
        {"PurchasePrice", manager.PurchasePrice},
        {"IsAssigned", manager.IsAssigned},
    };
}

// A missing key takes the default given here, so a save without a newer field still loads; a key
// holding a value of the wrong type throws. The key names must match those in to_json.
void from_json(const nlohmann::ordered_json& json, FarmManager& manager) {
    manager.boosterEndDate = Engine::DateTime::FromTicks(json.value("boosterEndDate", std::int64_t{0}));
    manager.Id = json.value("Id", std::string());
    manager.Quality = static_cast<ManagerQuality>(json.value("Quality", 0));
    manager.BoosterType = static_cast<ManagerBoosterType>(json.value("BoosterType", 0));
    manager.Collection = json.value("Collection", std::string());
    manager.Name = json.value("Name", std::string());
    manager.CharacterName = json.value("CharacterName", std::string());
    manager.PurchasePrice = json.value("PurchasePrice", 0.0);
    manager.IsAssigned = json.value("IsAssigned", false);
}

}  // namespace Gameplay::Managers
