#include "game/core/modules/SaveModule.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/log/Log.h"
#include "game/core/Game.h"
#include "game/core/economy/configuration/GameEconomy.h"

namespace Core::Modules {
namespace {

struct SaveModuleState {
    std::filesystem::path folder;
    std::unique_ptr<Save> save;
    // The last out-of-table value warned about per key, so a bad save warns once, not at every read.
    std::unordered_map<std::string, int> warnedIndices;
};

SaveModuleState& State() {
    static SaveModuleState state;
    return state;
}

int WithinTable(const std::string& key, int saved, int last) {
    const int valid = std::clamp(saved, 0, std::max(last, 0));
    if (valid != saved) {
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
    State().save.reset();
    State().warnedIndices.clear();
}

const std::filesystem::path& SaveModule::DataFolder() {
    return State().folder;
}

void SaveModule::Reset() {
    State().save.reset();
    State().warnedIndices.clear();
}

int SaveModule::CurrentLocationId() {
    const int saved = LoadGlobalValue<int>("current_location", 0);
    const auto count = static_cast<int>(Game::Locations().size());
    return WithinTable("current_location", saved, count > 0 ? count - 1 : std::max(saved, 0));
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
