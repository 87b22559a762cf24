#pragma once

#include "engine/app/App.h"
#include "platform/services/ProbedReachabilityService.h"

namespace Platform {

// The desktop's reachability: online unless the program was started with --offline.
class DesktopReachabilityService : public ProbedReachabilityService {
public:
    DesktopReachabilityService(Engine::App& app, bool offline)
        : ProbedReachabilityService(app), _offline(offline) {}

    void SetOffline(bool offline) { _offline = offline; }
    bool IsOffline() const { return _offline; }

protected:
    bool ProbeFindsConnection() override { return !_offline; }

private:
    bool _offline;
};

}  // namespace Platform
