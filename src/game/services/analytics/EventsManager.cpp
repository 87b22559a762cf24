#include "game/services/analytics/EventsManager.h"

#include "engine/text/InvariantNumber.h"

namespace SDK {
namespace {

EventsManager::Sender& CurrentSender() {
    static EventsManager::Sender sender;
    return sender;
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

}  // namespace SDK
