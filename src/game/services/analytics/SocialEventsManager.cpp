/*
 * Brings the service up from OnCreate, finishes in InitComplete once the asynchronous start has
 * called back, and then lets the static senders through. Those senders obtain the service from
 * Ready(), which returns null until _isInited is set, so earlier events are dropped, not queued.
 */
#include "game/services/analytics/SocialEventsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "platform/services/ISocialEventsService.h"

namespace SDK {

SocialEventsManager::~SocialEventsManager() {
    // A duplicate is destroyed as well, and must not clear the pointer to the instance that is
    // still serving.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void SocialEventsManager::OnCreate() {
    if (_instance != nullptr && _instance != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    _instance = this;
    GetScene().KeepAcrossLoads(GetNode());
    if (_service == nullptr) {
        Engine::Log::Warning("[Social] No social events service: social events stay off for this run");
        return;
    }
    if (_service->IsInitialized()) {
        _service->ActivateApp();
        return;
    }
    // The callback may arrive after this component is gone, so the life token is checked before
    // anything touches this.
    _service->Initialize([this, life = Life()] {
        if (life.IsAlive()) {
            InitComplete();
        }
    });
}

void SocialEventsManager::InitComplete() {
    // Being called back does not prove success; on failure _isInited stays false and the senders
    // keep dropping events.
    if (!_service->IsInitialized()) {
        Engine::Log::Warning("[Social] The social events service did not initialise");
        return;
    }
    _service->ActivateApp();
    const bool consent = AnalyticsManager::AnalyticsConsent();
    _service->SetAutoLogAppEvents(consent);
    Engine::Log::Info(std::string("[Social] Automatic event logging: ") + (consent ? "true" : "false"));
    _isInited = true;
}

Platform::ISocialEventsService* SocialEventsManager::Ready() {
    SocialEventsManager* instance = _instance;
    // Consent is read again on each send, so withdrawing it stops the very next event.
    if (instance == nullptr || instance->_service == nullptr || !instance->_isInited ||
        !AnalyticsManager::AnalyticsConsent()) {
        return nullptr;
    }
    return instance->_service;
}

void SocialEventsManager::SendCustomEvent(std::string_view eventName,
                                          const std::optional<Platform::AnalyticsTextMap>& values) {
    if (auto* service = Ready()) {
        service->LogAppEvent(std::string(eventName), std::nullopt,
                             values.value_or(Platform::AnalyticsTextMap{}));
    }
}

void SocialEventsManager::SendCustomEventWithPrice(std::string_view eventName, float price,
                                                   const Platform::AnalyticsTextMap& values) {
    if (auto* service = Ready()) {
        // Widening does not restore digits the float has lost: 9.99 reaches the service as about
        // 9.98999977.
        service->LogAppEvent(std::string(eventName), static_cast<double>(price), values);
    }
}

void SocialEventsManager::SendPurchaseEvent(const std::string& currency, float price,
                                            const Platform::AnalyticsTextMap& values) {
    if (auto* service = Ready()) {
        service->LogPurchase(static_cast<double>(price), currency, values);
    }
}

void SocialEventsManager::SetAutoLogEventsFlag(bool value) {
    SocialEventsManager* instance = _instance;
    // Ready() is not used here because it returns null without consent, which would block the call
    // that switches automatic logging off.
    if (instance == nullptr || instance->_service == nullptr || !instance->_isInited) {
        return;
    }
    instance->_service->SetAutoLogAppEvents(value);
    Engine::Log::Info(std::string("[Social] Automatic event logging: ") + (value ? "true" : "false"));
}

}  // namespace SDK
