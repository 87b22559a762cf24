#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "platform/services/IReachabilityService.h"

namespace SDK {

// The periodic internet probe that every online feature asks before going to the network; it asks the
// remote configuration to refresh whenever the connection comes back. The first instance serves the
// whole run; a later one removes its own node.
class InternetConnectionChecker : public Engine::Component {
public:
    static constexpr double kCheckInterval = 10.0;

    explicit InternetConnectionChecker(Platform::IReachabilityService* reachability)
        : _reachability(reachability) {}
    ~InternetConnectionChecker() override;

    // Whether the last probe found a connection. When it did not, one extra probe starts at once (its
    // answer only serves later calls) and, with showMsg, the no-internet toast shows. Without a checker in
    // the scene the game is offline.
    static bool CheckInternetConnection(bool showMsg);
    static void ForceSingleCheck();
    static InternetConnectionChecker* Instance() { return _instance; }
    // The reachability service's last answer, without a new probe.
    Platform::ReachabilityStatus Status() const {
        return _reachability != nullptr ? _reachability->Status() : Platform::ReachabilityStatus::Unknown;
    }

protected:
    void OnCreate() override;

private:
    // The one instance of the run, as the scene's other singletons are; it clears itself when it dies.
    static inline InternetConnectionChecker* _instance = nullptr;

    Platform::IReachabilityService* _reachability;
    bool _internetReady = false;
    bool _reportedNoToast = false;
    Engine::Subscription _onCheck;
    Engine::Subscription _onStatusChange;
};

}  // namespace SDK
