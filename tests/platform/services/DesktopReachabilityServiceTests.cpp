/*
 * Checks that the desktop reachability service answers its probes on a later frame, repeats them
 * at the given interval and tells a finished check apart from a changed status. The first test
 * counts both kinds of notice while the offline switch moves; the second lets the service die with
 * an answer still on its way.
 */
#include "platform/services/DesktopReachabilityService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/App.h"

namespace Platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(DesktopReachabilityService, FollowsTheOfflineSwitchAndReportsChanges) {
    Engine::App app;
    // The second argument sets the offline switch, so the first answer is NotReachable.
    DesktopReachabilityService service(app, true);
    std::vector<ReachabilityStatus> checks;
    std::vector<ReachabilityStatus> changes;
    auto onCheck = service.OnCheck.Subscribe([&](ReachabilityStatus s) { checks.push_back(s); });
    auto onChange = service.OnStatusChange.Subscribe([&](ReachabilityStatus s) { changes.push_back(s); });

    service.StartChecking(10.0);
    EXPECT_EQ(service.Status(), ReachabilityStatus::Unknown);  // answers come on the next frame
    app.Frame(kFrame);
    EXPECT_EQ(service.Status(), ReachabilityStatus::NotReachable);

    // The forced check finds the same status again, so OnCheck gets a second NotReachable while
    // OnStatusChange stays quiet.
    service.ForceCheck();
    app.Frame(kFrame);
    service.SetOffline(false);
    // 610 frames of 1/60 second are about 10.17 seconds, enough for one probe at the ten-second
    // interval but not for two.
    for (int i = 0; i < 610; ++i) {  // a little over ten seconds: the next periodic probe
        app.Frame(kFrame);
    }
    EXPECT_EQ(service.Status(), ReachabilityStatus::Reachable);
    EXPECT_EQ(checks, (std::vector<ReachabilityStatus>{ReachabilityStatus::NotReachable,
                                                       ReachabilityStatus::NotReachable,
                                                       ReachabilityStatus::Reachable}));
    EXPECT_EQ(changes, (std::vector<ReachabilityStatus>{ReachabilityStatus::NotReachable,
                                                        ReachabilityStatus::Reachable}));
}

TEST(DesktopReachabilityService, AnAnswerAfterTheServiceDiedIsDropped) {
    Engine::App app;
    {
        DesktopReachabilityService service(app, false);
        // The answer is due on the next frame, but the service is gone by the end of this block
        // while the app lives on.
        service.ForceCheck();
    }
    app.Frame(kFrame);  // must not touch the dead service
    SUCCEED();
}

}  // namespace
}  // namespace Platform
