#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/analytics/EventParam.h"

namespace Gameplay::Managers {
class FarmManager;
}

namespace SDK {

// The game's analytics calls. Events go to the installed sender; with none installed they are dropped,
// as events sent before the analytics back end is ready are.
class EventsManager {
public:
    using Sender = std::function<void(std::string_view name, const std::vector<EventParam>& params)>;

    static void SetSender(Sender sender);
    static void Send(std::string_view name, std::vector<EventParam> params = {});

    static void LocationPrestige(int location, int prestige) {
        Send("location_prestige",
             {{"location", std::int64_t{location}}, {"prestige", std::int64_t{prestige}}});
    }
    // The social and attribution variants join with their senders.
    static void LocationUnlocked(int number) {
        Send("location_unlocked", {{"location_id", std::to_string(number)}});
    }
    static void NoPlayerActivity(int seconds) {
        Send("no_player_activity", {{"seconds", std::int64_t{seconds}}});
    }
    static void GameMinimized() { Send("game_minimized"); }
    static void EarnCurrency(const std::string& context, int value, const std::string& currency) {
        Send("earn_currency",
             {{"context", context}, {"virtual_currency_name", currency}, {"value", std::int64_t{value}}});
    }
    static void BoosterActive(float multiplier);

    // Upgrade screens: type is the element's name ("farm", "field_3", "shop_...").
    static void UpgradeReward(const std::string& type);
    static void ExitWithoutUpgrade(const std::string& type, int availableUpgrades, bool upgradeAttempt);

    // Managers: placement is the collection key for a hire and the assigned-manager key otherwise.
    static void ManagerHire(const Gameplay::Managers::FarmManager& manager, const std::string& placement);
    static void ManagerAssign(const Gameplay::Managers::FarmManager& manager, const std::string& placement);
    static void ManagerUnassign(const Gameplay::Managers::FarmManager& manager, const std::string& placement);
    static void EnabledManagerBooster(const Gameplay::Managers::FarmManager& manager,
                                      const std::string& placement);
};

}  // namespace SDK
