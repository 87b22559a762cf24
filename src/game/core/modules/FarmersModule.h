#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/farm/field/ManagerCharacter.h"

namespace Engine {
class Random;
}

namespace Core::Modules {

// The catalogue of manager characters and the names of those already given to the player.
class FarmersModule {
public:
    static constexpr const char* kModuleName = "FarmersModule";
    static constexpr std::string_view ClaimedFarmersKey = "claimed_farmers";

    std::vector<Gameplay::Farm::ManagerCharacter> farmers;

    std::vector<std::string> ClaimedFarmers() const;
    void AddToClaimedFarmers(const std::string& name);
    // Null for a name the catalogue does not hold.
    const Gameplay::Farm::ManagerCharacter* GetCharacterDetails(std::string_view name) const;
    // amount characters not yet claimed, in a fresh random order drawn from the app's random source;
    // empty, never partial, when fewer are left.
    std::vector<Gameplay::Farm::ManagerCharacter> GetUniqueFarmers(int amount) const;
    std::vector<Gameplay::Farm::ManagerCharacter> GetUniqueFarmers(int amount, Engine::Random& random) const;
};

}  // namespace Core::Modules
