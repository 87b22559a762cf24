#pragma once

#include "engine/app/App.h"
#include "engine/core/LifeToken.h"
#include "engine/scheduler/RoutineHandle.h"
#include "platform/services/IReachabilityService.h"

namespace Platform {

// The part the local reachability services share: the probe timer on the app's scheduler (real time)
// and the status bookkeeping; a subclass says what each probe finds.
class ProbedReachabilityService : public IReachabilityService {
public:
    explicit ProbedReachabilityService(Engine::App& app) : _app(app) {}
    ~ProbedReachabilityService() override;

    void StartChecking(double intervalSeconds) override;
    void ForceCheck() override;
    ReachabilityStatus Status() const override { return _status; }

    double Interval() const { return _interval; }

protected:
    // Whether the internet would answer a probe started now.
    virtual bool ProbeFindsConnection() = 0;

private:
    void Probe();
    void Report(bool connected);

    Engine::App& _app;
    ReachabilityStatus _status = ReachabilityStatus::Unknown;
    double _interval = 0.0;
    Engine::RoutineHandle _timer;
    Engine::Lifetime _life;
};

}  // namespace Platform
