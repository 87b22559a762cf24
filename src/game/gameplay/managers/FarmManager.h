#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/gameplay/managers/ManagerBoosterType.h"
#include "game/gameplay/managers/ManagerQuality.h"

namespace Gameplay::Managers {

// One hired manager as the save keeps it, and what its booster does and is doing now. Durations are minutes
// from the quality table, the multiplier comes from the managers booster table of its collection.
class FarmManager {
public:
    // The end of the running or last booster; the minimum date means it never ran.
    Engine::DateTime boosterEndDate = Engine::DateTime::Min();
    std::string Id;
    ManagerQuality Quality = ManagerQuality::Common;
    ManagerBoosterType BoosterType = ManagerBoosterType::UpgradesDiscount;
    std::string Collection;
    std::string Name;
    std::string CharacterName;
    double PurchasePrice = 0.0;
    bool IsAssigned = false;

    // Each throws std::out_of_range when the balance tables lack its quality, collection or booster type.
    float EffectDuration() const;
    float EffectCooldown() const;
    float BoosterMultiplier() const;

    // The booster's end held to at most its duration from now, whatever the clock did since it started.
    Engine::DateTime BoosterEnd() const;
    // The same against a time read once for a whole list of managers.
    Engine::DateTime BoosterEnd(Engine::DateTime now) const;
    // Writes that end back, so the next save keeps it.
    void CapBoosterEnd();
    // Checked many times a second for every hired manager, nearly all with no booster running.
    void CapBoosterEnd(Engine::DateTime now) {
        if (now < boosterEndDate) {
            boosterEndDate = BoosterEnd(now);
        }
    }

    bool IsActive() const;
    bool IsActive(Engine::DateTime now) const { return now < boosterEndDate; }
    bool HasCooldown() const;
    bool CanActivate() const { return !IsActive() && IsAssigned && !HasCooldown(); }
    Engine::TimeSpan TimeLeft() const;
    Engine::TimeSpan CooldownLeft() const;
    // Both in [0, 1]; a zero duration or cooldown reads as 0 and 1.
    float BoosterProgress() const;
    float CooldownProgress() const;

    // The character's display name; empty for a character the catalogue lacks.
    std::string LocalizedName() const;
    // What the booster does, in the current language: "-20%"-style for the discount, a multiplier otherwise.
    std::string Description() const;

    // The number the description shows.
    static double DescriptionNumber(ManagerBoosterType type, float multiplier);
};

// Saved as an object with the members in the order above.
void to_json(nlohmann::ordered_json& json, const FarmManager& manager);
void from_json(const nlohmann::ordered_json& json, FarmManager& manager);

}  // namespace Gameplay::Managers
