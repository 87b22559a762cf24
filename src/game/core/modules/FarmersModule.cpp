/*
 * Looks up manager characters in the catalogue and draws random ones the player does not have yet.
 * Claimed names are kept in the global save and matched to the catalogue by name. A draw does not
 * claim anything: the caller must pass the chosen names to AddToClaimedFarmers, or they can be
 * drawn again.
 */
#include "game/core/modules/FarmersModule.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/app/App.h"
#include "engine/random/Random.h"
#include "game/core/Game.h"
#include "game/core/modules/SaveModule.h"

namespace Core::Modules {

std::vector<std::string> FarmersModule::ClaimedFarmers() const {
    return SaveModule::LoadGlobalValue<std::vector<std::string>>(ClaimedFarmersKey, {});
}

void FarmersModule::AddToClaimedFarmers(const std::string& name) {
    std::vector<std::string> claimed = ClaimedFarmers();
    // Names are appended without a duplicate check; the draw only asks whether a name is present,
    // so a repeat does not change its result.
    claimed.push_back(name);
    SaveModule::SaveGlobalValue(ClaimedFarmersKey, claimed);
}

const Gameplay::Farm::ManagerCharacter* FarmersModule::GetCharacterDetails(std::string_view name) const {
    for (const auto& character : farmers) {
        if (character.name == name) {
            // Points into the farmers vector, so it must not be kept across a change to that
            // vector.
            return &character;
        }
    }
    return nullptr;
}

std::vector<Gameplay::Farm::ManagerCharacter> FarmersModule::GetUniqueFarmers(int amount) const {
    Engine::App* app = Game::App();
    if (app == nullptr) {
        throw std::logic_error("GetUniqueFarmers needs the app's random source");
    }
    return GetUniqueFarmers(amount, app->GetRandom());
}

std::vector<Gameplay::Farm::ManagerCharacter> FarmersModule::GetUniqueFarmers(int amount,
                                                                              Engine::Random& random) const {
    const std::vector<std::string> claimed = ClaimedFarmers();
    std::vector<std::pair<std::string, const Gameplay::Farm::ManagerCharacter*>> candidates;
    for (const auto& character : farmers) {
        if (std::find(claimed.begin(), claimed.end(), character.name) == claimed.end()) {
            candidates.emplace_back(std::string(), &character);
        }
    }
    // Asking for 3 with 2 unclaimed characters left gives an empty result, as does asking for 0,
    // so a caller cannot tell the two apart from the result alone.
    if (amount < 0 || candidates.size() < static_cast<std::size_t>(amount)) {
        return {};
    }
    // A fresh identifier per candidate as its sort key: every draw is a new uniform shuffle.
    for (auto& candidate : candidates) {
        candidate.first = random.Guid();
    }
    // Only the keys are compared; the pointers travel with them, so no character is copied while
    // sorting.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Gameplay::Farm::ManagerCharacter> drawn;
    for (int i = 0; i < amount; ++i) {
        // The drawn characters are copies, independent of later changes to the catalogue.
        drawn.push_back(*candidates[static_cast<std::size_t>(i)].second);
    }
    return drawn;
}

}  // namespace Core::Modules
