#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "platform/services/AnalyticsTextMap.h"

namespace Platform {
class ISocialEventsService;
}

namespace SDK {

// Starts the social network's app-events service and sends its events, only once it is initialised and
// with analytics consent. The first instance serves the run; a later one removes its own node.
class SocialEventsManager : public Engine::Component {
public:
    explicit SocialEventsManager(Platform::ISocialEventsService* service) : _service(service) {}
    ~SocialEventsManager() override;

    static SocialEventsManager* Instance() { return _instance; }
    bool IsInited() const { return _isInited; }

    static void SendCustomEvent(std::string_view eventName,
                                const std::optional<Platform::AnalyticsTextMap>& values);
    static void SendCustomEventWithPrice(std::string_view eventName, float price,
                                         const Platform::AnalyticsTextMap& values);
    static void SendPurchaseEvent(const std::string& currency, float price,
                                  const Platform::AnalyticsTextMap& values);
    static void SetAutoLogEventsFlag(bool value);

protected:
    void OnCreate() override;

private:
    void InitComplete();
    // The service, while it may be sent to.
    static Platform::ISocialEventsService* Ready();

    static inline SocialEventsManager* _instance = nullptr;

    Platform::ISocialEventsService* _service;
    bool _isInited = false;
};

}  // namespace SDK
