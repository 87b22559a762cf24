/*
 * Opens the save on first use and keeps the hot view in step with it. The inline reads in the
 * header go through that view while it holds; when it does not, they land here, where the save's
 * cache generation and the current location are checked again and the epochs raised. Saved indices
 * pass through a clamp before use. The data folder must be set before anything touches the save.
 */
#include "game/core/modules/SaveModule.h"

#include <algorithm>
#include <charconv>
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
    // The save's cached object of the current location, which the module's hot view reads through.
    std::shared_ptr<int> currentLocation;
    // The last out-of-table value warned about per key, so a bad save warns once, not at every read.
    std::unordered_map<std::string, int> warnedIndices;
};

// A function-local static is built on first call, so other static objects can use the module
// during their own start.
SaveModuleState& State() {
    static SaveModuleState state;
    return state;
}

// Clamps a saved index to 0..last. With last 4, a saved 9 reads as 4 and a saved -1 as 0; the
// saved value itself is not corrected.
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
    // The reset makes the next use open the file in the new folder.
    State().folder = std::move(folder);
    Reset();
}

const std::filesystem::path& SaveModule::DataFolder() {
    return State().folder;
}

void SaveModule::Reset() {
    State().save.reset();
    State().currentLocation.reset();
    State().warnedIndices.clear();
    // Both raw pointers refer to objects released above. The epochs are left as they are, since
    // starting them over could match a number some slot still holds.
    _hot.save = nullptr;
    _hot.savedLocation = nullptr;
}

Save& SaveModule::OpenSaveFile() {
    auto& state = State();
    if (!state.save) {
        if (state.folder.empty()) {
            throw std::logic_error("SaveModule used before its data folder was set");
        }
        state.save = std::make_unique<Save>(state.folder, std::string(kFileName));
        state.save->MemoryFile().IgnoreChangesOf(std::string(PlayTimeKey));
    }
    // Objects cached from an earlier save object are stale, whatever their keys.
    _hot.save = state.save.get();
    // Taken from the new object, so the next check compares like with like.
    _hot.generation = _hot.save->CacheGeneration();
    _hot.savedLocation = nullptr;
    ++_hot.globalEpoch;
    ++_hot.localEpoch;
    return *state.save;
}

Save& SaveModule::CheckSaveFile() {
    Save& save = SaveFile();
    if (save.CacheGeneration() != _hot.generation) {
        _hot.generation = save.CacheGeneration();
        _hot.savedLocation = nullptr;
        ++_hot.globalEpoch;
        ++_hot.localEpoch;
    }
    return save;
}

// A local epoch needs the location resolved first, which may raise it; a global one skips that
// work. One change can raise the local epoch twice, which is harmless because holders compare only
// for equality.
std::uint64_t SaveModule::RefreshEpoch(bool global) {
    if (global) {
        CheckSaveFile();
        return _hot.globalEpoch;
    }
    ResolveCurrentLocation();
    return _hot.localEpoch;
}

int SaveModule::ResolveCurrentLocation() {
    auto& state = State();
    Save& save = CheckSaveFile();
    if (_hot.savedLocation == nullptr) {
        state.currentLocation = save.LoadShared<int>(kCurrentLocationKey, 0);
        _hot.savedLocation = state.currentLocation.get();
    }
    const int saved = *_hot.savedLocation;
    const std::size_t count = Game::Locations().size();
    // With no locations registered, the limit follows the saved value, so any index of 0 or more
    // is kept.
    const auto last = count > 0 ? static_cast<int>(count) - 1 : std::max(saved, 0);
    const int location = WithinTable(kCurrentLocationKey, saved, last);
    // One epoch stands for one location: objects of the location left behind are looked up again.
    if (location != _hot.resolvedLocation) {
        ++_hot.localEpoch;
    }
    // The raw value is stored beside the clamped one because the hot view compares raw values.
    // With 5 locations and a saved 9, the location is 4, and later reads still match on 9 without
    // resolving again.
    _hot.resolvedSaved = saved;
    _hot.resolvedLocation = location;
    return location;
}

int SaveModule::GetLocationPrestige(int index) {
    const std::string key = LocationKey(index, PrestigeKey);
    return WithinTable(key, SaveFile().LoadValue<int>(key, 0),
                       Economy::Configuration::GameEconomy::MaxPrestige);
}

std::string SaveModule::LocationKey(int index, std::string_view key) {
    // Built for every read of a location key that has no slot: one allocation at most, no number text.
    char digits[16];
    // An int takes at most 11 characters with its sign, so the buffer suffices and the error code
    // needs no check.
    char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string result;
    result.reserve(LocationPrefix.size() + static_cast<std::size_t>(end - digits) + key.size());
    result.append(LocationPrefix).append(digits, end).append(key);
    return result;
}

void SaveModule::SetLocationPrestige(int index) {
    // Starts from the clamped value, so a saved -2 counts as 0 and is raised to 1.
    const int prestige = GetLocationPrestige(index);
    if (prestige <= 3) {
        SaveNLocationValue<int>(index, PrestigeKey, prestige + 1);
        SaveFile().ClearLocationData(index);
    }
}

}  // namespace Core::Modules
