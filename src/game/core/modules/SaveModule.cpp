#include "game/core/modules/SaveModule.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"

namespace Core::Modules {
namespace {

constexpr const char* kCurrentLocationKey = "current_location";

struct SaveModuleState {
    std::filesystem::path folder;
    std::unique_ptr<Save> save;
    // Counts save objects opened, so that objects cached from an earlier one are known stale.
    std::uint64_t saves = 0;
    // The saved current location is read on every key of the location; its cached object is kept here.
    std::shared_ptr<int> currentLocation;
    std::uint64_t currentLocationSave = 0;
    std::uint64_t currentLocationGeneration = 0;
    // The last index worked out from the saved value and the size of the locations table; asked many
    // times a frame, it is worked out again only when either of them moved.
    bool resolved = false;
    int resolvedSaved = 0;
    std::size_t resolvedCount = 0;
    int resolvedLocation = 0;
    // The last out-of-table value warned about per key, so a bad save warns once, not at every read.
    std::unordered_map<std::string, int> warnedIndices;
};

SaveModuleState& State() {
    static SaveModuleState state;
    return state;
}

int WithinTable(std::string_view keyView, int saved, int last) {
    const int valid = std::clamp(saved, 0, std::max(last, 0));
    if (valid != saved) {
        const std::string key(keyView);
        auto& warned = State().warnedIndices;
        const auto it = warned.find(key);
        if (it == warned.end() || it->second != saved) {
            warned.insert_or_assign(key, saved);
            Engine::Log::Warning("Save key \"" + key + "\" holds " + std::to_string(saved) + ", outside 0.." +
                                 std::to_string(last) + "; read as " + std::to_string(valid));
        }
    }
    return valid;
}

}  // namespace

void SaveModule::SetDataFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    Reset();
}

const std::filesystem::path& SaveModule::DataFolder() {
    return State().folder;
}

void SaveModule::Reset() {
    State().save.reset();
    State().currentLocation.reset();
    State().resolved = false;
    State().warnedIndices.clear();
}

int SaveModule::CurrentLocationId() {
    auto& state = State();
    Save& save = SaveFile();
    const std::uint64_t generation = save.CacheGeneration();
    if (!state.currentLocation || state.currentLocationSave != state.saves ||
        state.currentLocationGeneration != generation) {
        state.currentLocation = save.LoadShared<int>(kCurrentLocationKey, 0);
        state.currentLocationSave = state.saves;
        state.currentLocationGeneration = generation;
    }
    // Read through the cached object each time: a save of the key changes it in place.
    const int saved = *state.currentLocation;
    const std::size_t count = Game::Locations().size();
    if (state.resolved && saved == state.resolvedSaved && count == state.resolvedCount) {
        return state.resolvedLocation;
    }
    const auto last = count > 0 ? static_cast<int>(count) - 1 : std::max(saved, 0);
    const int location = WithinTable(kCurrentLocationKey, saved, last);
    state.resolved = true;
    state.resolvedSaved = saved;
    state.resolvedCount = count;
    state.resolvedLocation = location;
    return location;
}

SaveModule::CacheStamp SaveModule::CurrentCacheStamp(bool global) {
    const int location = global ? -1 : CurrentLocationId();
    // CurrentLocationId has opened the save already for a key of the location.
    const std::uint64_t generation = global ? SaveFile().CacheGeneration() : State().save->CacheGeneration();
    return CacheStamp{State().saves, generation, location};
}

int SaveModule::GetLocationPrestige(int index) {
    const std::string key = LocationKey(index, PrestigeKey);
    return WithinTable(key, SaveFile().LoadValue<int>(key, 0),
                       Economy::Configuration::GameEconomy::MaxPrestige);
}

Save& SaveModule::SaveFile() {
    auto& state = State();
    if (!state.save) {
        if (state.folder.empty()) {
            throw std::logic_error("SaveModule used before its data folder was set");
        }
        state.save = std::make_unique<Save>(state.folder, std::string(kFileName));
        ++state.saves;
        state.save->MemoryFile().IgnoreChangesOf(std::string(PlayTimeKey));
    }
    return *state.save;
}

std::string SaveModule::LocationKey(int index, std::string_view key) {
    std::string result(LocationPrefix);
    result += std::to_string(index);
    result += key;
    return result;
}

void SaveModule::SetLocationPrestige(int index) {
    const int prestige = GetLocationPrestige(index);
    if (prestige <= 3) {
        SaveNLocationValue<int>(index, PrestigeKey, prestige + 1);
        SaveFile().ClearLocationData(index);
    }
}

}  // namespace Core::Modules
