#include "game/core/modules/SaveModule.h"

#include <stdexcept>

namespace Core::Modules {
namespace {

struct SaveModuleState {
    std::filesystem::path folder;
    std::unique_ptr<Save> save;
};

SaveModuleState& State() {
    static SaveModuleState state;
    return state;
}

}  // namespace

void SaveModule::SetDataFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    State().save.reset();
}

const std::filesystem::path& SaveModule::DataFolder() {
    return State().folder;
}

void SaveModule::Reset() {
    State().save.reset();
}

Save& SaveModule::SaveFile() {
    auto& state = State();
    if (!state.save) {
        if (state.folder.empty()) {
            throw std::logic_error("SaveModule used before its data folder was set");
        }
        state.save = std::make_unique<Save>(state.folder, std::string(kFileName));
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
