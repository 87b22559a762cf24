#include "game/services/analytics/EventsManager.h"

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

}  // namespace SDK
