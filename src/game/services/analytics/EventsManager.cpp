#include "game/services/analytics/EventsManager.h"

#include "engine/text/InvariantNumber.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/managers/FarmManager.h"

namespace SDK {
namespace {

EventsManager::Sender& CurrentSender() {
    static EventsManager::Sender sender;
    return sender;
}

std::string ConvertBoosterType(Gameplay::Managers::ManagerBoosterType type) {
    using Gameplay::Managers::ManagerBoosterType;
    switch (type) {
        case ManagerBoosterType::UpgradesDiscount:
            return "UpgradesDiscount";
        case ManagerBoosterType::IncreaseWorkSpeed:
            return "GrowingSpeed";
        case ManagerBoosterType::MoreCrops:
            return "HarvestingSpeed";
        case ManagerBoosterType::FasterLoading:
            return "FasterLoading";
        case ManagerBoosterType::IncreaseCartonCapacity:
            return "IncreaseCartonCapacity";
        case ManagerBoosterType::IncreaseDrivingSpeed:
            return "IncreaseDrivingSpeed";
    }
    return std::to_string(static_cast<int>(type));
}

std::string QualityName(Gameplay::Managers::ManagerQuality quality) {
    using Gameplay::Managers::ManagerQuality;
    switch (quality) {
        case ManagerQuality::Common:
            return "Common";
        case ManagerQuality::Rare:
            return "Rare";
        case ManagerQuality::Legendary:
            return "Legendary";
    }
    return std::to_string(static_cast<int>(quality));
}

void SendManagerEvent(std::string_view name, const char* typeParameter,
                      const Gameplay::Managers::FarmManager& manager, const std::string& placement) {
    EventsManager::Send(name, {{typeParameter, ConvertBoosterType(manager.BoosterType)},
                               {"quality", QualityName(manager.Quality)},
                               {"place", placement},
                               {"location", std::to_string(Core::Modules::SaveModule::CurrentLocationId())}});
}

}  // namespace

void EventsManager::SetSender(Sender sender) {
    CurrentSender() = std::move(sender);
}

void EventsManager::Send(std::string_view name, std::vector<EventParam> params) {
    if (auto& sender = CurrentSender()) {
        sender(name, params);
    }
}

void EventsManager::BoosterActive(float multiplier) {
    Send("booster_activate", {{"multiplier", Engine::InvariantNumber::ToString(multiplier)}});
}

void EventsManager::ManagerHire(const Gameplay::Managers::FarmManager& manager,
                                const std::string& placement) {
    SendManagerEvent("manager_hire", "booster", manager, placement);
}

void EventsManager::ManagerAssign(const Gameplay::Managers::FarmManager& manager,
                                  const std::string& placement) {
    SendManagerEvent("manager_assign", "booster", manager, placement);
}

void EventsManager::ManagerUnassign(const Gameplay::Managers::FarmManager& manager,
                                    const std::string& placement) {
    SendManagerEvent("manager_unassign", "booster", manager, placement);
}

void EventsManager::EnabledManagerBooster(const Gameplay::Managers::FarmManager& manager,
                                          const std::string& placement) {
    SendManagerEvent("enabled_manager_booster", "type", manager, placement);
}

void EventsManager::UpgradeReward(const std::string& type) {
    using Core::Modules::SaveModule;
    Send("upgrade_reward", {{"type", type},
                            {"location", std::to_string(SaveModule::CurrentLocationId())},
                            {"prestige", std::to_string(SaveModule::CurrentLocationPrestige())}});
}

void EventsManager::ExitWithoutUpgrade(const std::string& type, int availableUpgrades, bool upgradeAttempt) {
    using Core::Modules::SaveModule;
    Send("exit_without_upgrade", {{"type", type},
                                  {"location", std::to_string(SaveModule::CurrentLocationId())},
                                  {"prestige", std::to_string(SaveModule::CurrentLocationPrestige())},
                                  {"available_upgrades", std::int64_t{availableUpgrades}},
                                  {"upgrade_attempt", std::string(upgradeAttempt ? "true" : "false")}});
}

}  // namespace SDK
