/*
 * Runs a subclass's connection check on a repeating timer and turns each finding into events. Each
 * probe asks on the spot, but its result is posted to the main thread, where the status is stored
 * and listeners hear of it.
 */
#include "platform/services/ProbedReachabilityService.h"

#include "engine/scheduler/Wait.h"

namespace Platform {
namespace {

// The interval is a reference to the service's member, so a second StartChecking changes the
// running loop from its next wait.
Engine::Routine ProbeLoop(const double& interval, std::function<void()> probe) {
    while (true) {
        probe();
        co_await Engine::Wait::RealSeconds(interval);
    }
}

}  // namespace

ProbedReachabilityService::~ProbedReachabilityService() {
    _timer.Stop();
}

void ProbedReachabilityService::StartChecking(double intervalSeconds) {
    const bool running = _timer.IsRunning();
    _interval = intervalSeconds;
    if (!running) {
        _timer = _app.GetScheduler().Start(ProbeLoop(_interval, [this] { Probe(); }), {},
                                           Engine::Segment::Update, _life.Token());
    }
}

void ProbedReachabilityService::ForceCheck() {
    Probe();
}

void ProbedReachabilityService::Probe() {
    const bool connected = ProbeFindsConnection();
    _app.MainThread().Post([this, life = _life.Token(), connected] {
        if (life.IsAlive()) {
            Report(connected);
        }
    });
}

void ProbedReachabilityService::Report(bool connected) {
    const ReachabilityStatus status =
        connected ? ReachabilityStatus::Reachable : ReachabilityStatus::NotReachable;
    // Compared before the status is overwritten.
    const bool changed = status != _status;
    _status = status;
    OnCheck.Raise(status);
    if (changed) {
        OnStatusChange.Raise(status);
    }
}

}  // namespace Platform
