#pragma once

#include "engine/app/App.h"
#include "platform/services/ProbedReachabilityService.h"

namespace Platform {

// The tests' reachability: probes find what the test last set (offline at first) and are counted.
class ScriptedReachabilityService : public ProbedReachabilityService {
public:
    explicit ScriptedReachabilityService(Engine::App& app, bool online = false)
        : ProbedReachabilityService(app), _online(online) {}

    void SetOnline(bool online) { _online = online; }
    int ProbeCount() const { return _probes; }

protected:
    bool ProbeFindsConnection() override {
        ++_probes;
        return _online;
    }

private:
    bool _online;
    int _probes = 0;
};

}  // namespace Platform
