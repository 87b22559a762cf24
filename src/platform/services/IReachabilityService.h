#pragma once

#include <cstdint>

#include "engine/events/Event.h"

namespace Platform {

enum class ReachabilityStatus : std::uint8_t { Unknown, NotReachable, Reachable };

// The internet reachability checker: probes at a fixed interval of real time and on demand; each probe's
// answer arrives on the main thread.
class IReachabilityService {
public:
    virtual ~IReachabilityService() = default;

    // Probes at once and then every intervalSeconds; a second call only changes the interval.
    virtual void StartChecking(double intervalSeconds) = 0;
    // One extra probe now.
    virtual void ForceCheck() = 0;
    // What the last answered probe found; Unknown until one answers.
    virtual ReachabilityStatus Status() const = 0;

    // After every answered probe, with its status.
    Engine::Event<ReachabilityStatus> OnCheck;
    // When an answer differs from the status before it (Unknown counts as a status).
    Engine::Event<ReachabilityStatus> OnStatusChange;
};

}  // namespace Platform
