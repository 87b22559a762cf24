#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/json/Json.h"
#include "platform/headless/TempDataFolder.h"
#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/DesktopAnalyticsBackEnd.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopSocialEventsService.h"

namespace Platform {
namespace {

struct AnalyticsStandInTest : ::testing::Test {
    // Declared before lines, which takes its file path from this folder.
    Headless::TempDataFolder folder{"quillo-analytics-test"};
    Engine::App app;
    AnalyticsJsonLines lines{AnalyticsJsonLines::DefaultFile(folder.Path())};

    std::vector<std::string> ReadLines() const {
        std::vector<std::string> result;
        std::ifstream in(lines.File());
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }
    // Turns each line into service:call, with :name added when the name is not empty. An event
    // "kept" of the back end gives "backend:event:kept", while its dependency check gives just
    // "backend:check_dependencies".
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const std::string& line : ReadLines()) {
            const auto json = Engine::TryParse(line);
            EXPECT_TRUE(json.has_value()) << line;
            // A line that does not parse is reported above and then skipped, so the remaining
            // lines can still be compared.
            if (json) {
                calls.push_back(
                    (*json)["service"].get<std::string>() + ":" + (*json)["call"].get<std::string>() +
                    ((*json)["name"].get<std::string>().empty() ? ""
                                                                : ":" + (*json)["name"].get<std::string>()));
            }
        }
        return calls;
    }
};

TEST_F(AnalyticsStandInTest, AnyTextStaysInsideItsOneLineAndARepeatedNameIsKept) {
    // The first value holds quotes, a line break and the beginning of what looks like another
    // record. Written unescaped, it would end the line early and forge a second entry.
    lines.Write({"backend",
                 "event",
                 "ips_heartbeat",
                 {{"time_elapsed", std::string("12\"}\n{\"service\":\"x")},
                  {"time_elapsed", std::int64_t{12}},
                  {"ips", 2.5}},
                 {},
                 {}});
    const auto written = ReadLines();
    ASSERT_EQ(written.size(), 1u);
    const auto json = Engine::TryParse(written[0]);
    ASSERT_TRUE(json.has_value());
    const auto& params = (*json)["params"];
    // The parameters are a list of name, value and kind, not an object keyed by name, so both
    // time_elapsed entries survive beside ips: three in all.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0]["value"], "12\"}\n{\"service\":\"x");
    EXPECT_EQ(params[0]["kind"], "text");
    EXPECT_EQ(params[1]["name"], "time_elapsed");
    EXPECT_EQ(params[1]["kind"], "int");
    EXPECT_EQ(params[2]["kind"], "float");
}

TEST_F(AnalyticsStandInTest, TheBackEndIsAvailableNextFrameDropsEventsWhileOffAndNeverWritesTheToken) {
    DesktopAnalyticsBackEnd backEnd(app, lines);
    std::optional<bool> available;
    backEnd.CheckDependencies([&](bool answer) { available = answer; });
    // The answer must not come from inside the call, so callers can rely on it arriving on a later
    // frame.
    EXPECT_FALSE(available.has_value());
    app.Frame(1.0 / 60.0);
    EXPECT_EQ(available, std::optional<bool>(true));

    // Both switches are themselves written to the file, even the one that turns collection off;
    // only the event and the user property between them are lost.
    backEnd.SetCollectionEnabled(false);
    backEnd.LogEvent("dropped", {});
    backEnd.SetUserProperty("dropped_too", "1");
    backEnd.SetCollectionEnabled(true);
    backEnd.LogEvent("kept", {{"a", std::int64_t{1}}});
    std::string token;
    backEnd.RequestMessagingToken([&](MessagingTokenAnswer answer) { token = answer.token; });
    app.Frame(1.0 / 60.0);
    // An empty text is found at position 0 of every line, so the search below means something only
    // with a real token.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"backend:check_dependencies", "backend:set_collection",
                                                 "backend:set_collection", "backend:event:kept",
                                                 "backend:request_messaging_token"}));
    for (const std::string& line : ReadLines()) {
        EXPECT_EQ(line.find(token), std::string::npos);
    }
}

// Keeps only successful conversion data; the other callbacks are there because the interface asks
// for them.
struct Listener final : IConversionListener {
    std::vector<std::string> heard;
    void OnConversionDataSuccess(const std::string& data) override { heard.push_back(data); }
    void OnConversionDataFail(const std::string&) override {}
    void OnAppOpenAttribution(const std::string&) override {}
    void OnAppOpenAttributionFailure(const std::string&) override {}
};

TEST_F(AnalyticsStandInTest, AttributionSendsOnlyWhileStartedAndReportsAnOrganicInstallOnce) {
    DesktopAttributionService attribution(app, lines);
    auto listener = std::make_shared<Listener>();
    attribution.Setup("secretdevkey0123456789", "123456", listener);
    // Setup alone is not enough: before Start the event is dropped and leaves no line.
    attribution.SendEvent("dropped", {});
    attribution.Start();
    attribution.SendEvent("af_level_5", {{"k", "v"}});
    // The service is started a second time before the first answer has had a frame to arrive. The
    // listener must still hear the organic install once, though both starts are written.
    attribution.Stop();
    attribution.Start();
    app.Frame(1.0 / 60.0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{DesktopAttributionService::kOrganicConversion}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attribution:setup", "attribution:start",
                                                 "attribution:event:af_level_5", "attribution:stop",
                                                 "attribution:start"}));
    // The setup call is in the file, but the key it was given must not be.
    for (const std::string& line : ReadLines()) {
        EXPECT_EQ(line.find("secretdevkey"), std::string::npos);
    }

    // A listener that went away hears nothing.
    DesktopAttributionService second(app, lines);
    auto gone = std::make_shared<Listener>();
    second.Setup("", "", gone);
    second.Start();
    // The listener goes away between Start and the frame that would bring its answer. Nothing is
    // expected afterwards; the test passes when that frame runs through.
    gone.reset();
    app.Frame(1.0 / 60.0);
}

TEST_F(AnalyticsStandInTest, SocialEventsWaitForTheInitialisation) {
    DesktopSocialEventsService social(app, lines);
    bool completed = false;
    social.Initialize([&] { completed = true; });
    // Asking for the initialisation is not enough. Until its answer arrives on the next frame
    // events are dropped, so this one is missing from the list below.
    social.LogAppEvent("dropped", std::nullopt, {});
    app.Frame(1.0 / 60.0);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(social.IsInitialized());
    social.LogAppEvent("fb_mobile_initiated_checkout", 2.5, {{"fb_currency", "EUR"}});
    social.LogPurchase(2.5, "EUR", {});
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"social:initialize", "social:event:fb_mobile_initiated_checkout",
                                        "social:purchase"}));
}

}  // namespace
}  // namespace Platform
