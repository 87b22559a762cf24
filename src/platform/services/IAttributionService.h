#pragma once

#include <memory>
#include <string>

#include "platform/services/AnalyticsTextMap.h"
#include "platform/services/IConversionListener.h"

namespace Platform {

// The install-attribution service: set up once, then started and stopped with the player's consent.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    // The listener is held weakly: one that goes away hears nothing more.
    virtual void Setup(const std::string& developerKey, const std::string& storeId,
                       std::weak_ptr<IConversionListener> listener) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual std::string Version() const = 0;
    virtual void SendEvent(const std::string& name, const AnalyticsTextMap& values) = 0;
};

}  // namespace Platform
