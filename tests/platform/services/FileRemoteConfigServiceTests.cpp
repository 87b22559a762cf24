/*
 * Checks remote configuration read from a local file, from fetch to activated values, and the
 * limits put on what is accepted. A test writes the file, fetches, runs frames until the
 * completion comes and then activates; fetched values are not visible before Activate. A missing
 * file leaves the active values alone, while a malformed or oversized one fails the fetch. Two
 * tests work without the fixture: one on values served by the scripted service, one on how texts
 * are read as bools.
 */
#include "platform/services/FileRemoteConfigService.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "platform/services/ScriptedRemoteConfigService.h"

namespace Platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct FileRemoteConfigServiceTest : ::testing::Test {
    // The process id and the clock keep test runs that go on at the same time out of each other's
    // folders. It comes before service, whose file path is built from it.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quillo-remote-file-" + std::to_string(::getpid()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::App app;
    FileRemoteConfigService service{app, FileRemoteConfigService::DefaultFile(folder)};
    int completions = 0;

    FileRemoteConfigServiceTest() { std::filesystem::create_directories(folder); }
    ~FileRemoteConfigServiceTest() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary, so the file is written out and closed by the end of the
    // statement, before a fetch reads it.
    void Write(const std::string& text) { std::ofstream(service.File()) << text; }

    // Fetches and runs frames until the answer came; returns the seconds it took.
    double FetchAndWait() {
        const double start = app.RealTimeSinceLaunch();
        // Counted from the current value, so a test can fetch more than once.
        const int before = completions;
        service.Fetch(0.0, [this] { ++completions; });
        // At most 600 frames, ten seconds of app time, so an answer that does not come ends in a
        // failed expectation and not in an endless loop.
        for (int i = 0; i < 600 && completions == before; ++i) {
            app.Frame(kFrame);
        }
        return app.RealTimeSinceLaunch() - start;
    }
};

TEST_F(FileRemoteConfigServiceTest, ServesTheFilesValuesAsTextsOnceActivated) {
    Write(R"({"max_field_level": 700, "auto_harvesting": true, "ad_caption_key": "watch",
              "farm_params": {"baseTractorCapacity": 500}, "ram_min": 1.5, "gone": null})");
    const double took = FetchAndWait();
    EXPECT_EQ(completions, 1);
    EXPECT_GE(took, FileRemoteConfigService::kAnswerDelay);
    // Allows a few frames on top of the delay, because the answer can only arrive on a frame.
    EXPECT_LT(took, FileRemoteConfigService::kAnswerDelay + 3 * kFrame);
    EXPECT_EQ(service.LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_TRUE(service.Keys().empty());  // fetched, not yet active

    EXPECT_TRUE(service.Activate());
    EXPECT_EQ(service.Keys().size(), 6u);  // "gone" is held as a key without a text
    EXPECT_EQ(service.GetInt64("max_field_level"), 700);
    EXPECT_EQ(service.GetBool("auto_harvesting"), true);
    EXPECT_EQ(service.GetString("ad_caption_key"), "watch");
    // An object is served as compact JSON text, without the space the file has after the colon.
    EXPECT_EQ(service.GetString("farm_params"), R"({"baseTractorCapacity":500})");
    EXPECT_EQ(service.GetString("ram_min"), "1.5");
    // A text that does not fit the wanted type gives no value, not a zero or false: "watch" is no
    // number, and 700 is neither a bool word nor 0 or 1.
    EXPECT_FALSE(service.GetInt64("ad_caption_key").has_value());
    EXPECT_FALSE(service.GetBool("max_field_level").has_value());
    EXPECT_FALSE(service.GetString("gone").has_value());
    EXPECT_FALSE(service.Activate());  // nothing new fetched since
}

TEST_F(FileRemoteConfigServiceTest, WithoutAFileTheFetchFindsNothingNew) {
    Write(R"({"max_field_level": 700})");
    FetchAndWait();
    service.Activate();
    // A missing file counts as a successful fetch without news, so Activate has nothing to take
    // over and the 700 from before stays active.
    std::filesystem::remove(service.File());
    FetchAndWait();
    EXPECT_EQ(service.LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_FALSE(service.Activate());
    EXPECT_EQ(service.GetInt64("max_field_level"), 700);
}

TEST_F(FileRemoteConfigServiceTest, AFileThatIsNotAnObjectFailsTheFetch) {
    // The first text breaks off in the middle; the second is valid JSON, but a list where an
    // object of keys is needed.
    for (const char* text : {"{\"max_field_level\": ", "[1, 2]"}) {
        Write(text);
        FetchAndWait();
        EXPECT_EQ(service.LastFetchStatus(), RemoteFetchStatus::Failure) << text;
        EXPECT_FALSE(service.Activate());
    }
}

// Documents no real configuration comes near: each fails the fetch at once with the reason, before the
// parser or the serializer spend seconds or the stack on them.
TEST_F(FileRemoteConfigServiceTest, AFileBeyondTheInputLimitsFailsTheFetchWithItsReason) {
    std::vector<std::string> warnings;
    // Only warnings are collected, so lines of other levels do not disturb the count of one for
    // each failed fetch.
    const auto previous = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    // Builds an object with that many small entries: keys(2) gives {"k0":1,"k1":1}.
    const auto keys = [](int count) {
        std::string text = "{";
        for (int i = 0; i < count; ++i) {
            text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
        }
        return text + "}";
    };
    // Each document is paired with the words its warning must contain. The 20000 keys come to
    // roughly 220 kB and the text of 102400 bytes also stays well below the file limit, so each
    // trips its own rule. The text of 2 MiB breaks both the file and the text limit and must be
    // reported for the file size, so that check comes first.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
        {"{\"a\":" + std::string(65, '[') + std::string(65, ']') + "}", "nested deeper than 64 levels"},
        {keys(20000), "more than 10000 keys"},
        {"{\"a\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}", "larger than 1048576 bytes"},
        {"{\"a\":\"" + std::string(100 * 1024, 'x') + "\"}", "a text longer than 65536 bytes"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        warnings.clear();
        Write(text);
        FetchAndWait();
        EXPECT_EQ(service.LastFetchStatus(), RemoteFetchStatus::Failure);
        EXPECT_FALSE(service.Activate());
        // Asserted, because the next line reads the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(reason), std::string::npos) << warnings[0];
    }
    // Right at the limits the file is served.
    Write("{\"a\":" + std::string(63, '[') + std::string(63, ']') + ",\"b\":\"" + std::string(60000, 'y') +
          "\"}");
    // The outer object counts as a level: with 63 lists it reaches exactly 64. The text of 60000
    // bytes is below the 65536 allowed.
    FetchAndWait();
    EXPECT_EQ(service.LastFetchStatus(), RemoteFetchStatus::Success);
    // Exactly 10000 keys still pass; the limit is broken only by more.
    Write(keys(10000));
    FetchAndWait();
    EXPECT_EQ(service.LastFetchStatus(), RemoteFetchStatus::Success);
    EXPECT_TRUE(service.Activate());
    EXPECT_EQ(service.Keys().size(), 10000u);
    // The sink writes to the local warnings vector, so the previous one is put back before the
    // test ends.
    Engine::Log::SetSink(previous);
}

TEST(RemoteInputLimits, ServedValuesLongerThanTheLimitFailTheFetch) {
    Engine::App app;
    ScriptedRemoteConfigService service(app);
    // Queued answers are taken in order, one for each Fetch: 102400 bytes is too long for a text,
    // 1000 is fine. The scripted service must keep the same limit as the file one.
    service.QueueSuccess({{"a", std::string(100 * 1024, 'x')}});
    service.QueueSuccess({{"a", std::string(1000, 'x')}});
    int completions = 0;
    for (RemoteFetchStatus expected : {RemoteFetchStatus::Failure, RemoteFetchStatus::Success}) {
        service.Fetch(0.0, [&] { ++completions; });
        const int before = completions;
        for (int i = 0; i < 10 && completions == before; ++i) {
            app.Frame(kFrame);
        }
        EXPECT_EQ(service.LastFetchStatus(), expected);
    }
}

TEST(RemoteConfigBoolReading, AcceptsWordsAndDigitsInAnyCase) {
    Engine::App app;
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    // Read through a fetched value so the rule is the one the game sees.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("quillo-remote-bool-" + std::to_string(::getpid()) + ".json");
    // Upper and lower case and surrounding spaces do not matter. Other words and the empty text
    // give no value, so a caller can tell them from false.
    const Case cases[] = {{"true", true}, {"False", false},      {" TRUE ", true},  {"1", true},
                          {"0", false},   {"yes", std::nullopt}, {"", std::nullopt}};
    nlohmann::ordered_json values;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index makes the key, k0 for the first case, so the loop at the end can find each
        // case again. The digits go in as JSON strings, not as numbers.
        values["k" + std::to_string(i)] = cases[i].text;
    }
    std::ofstream(file) << values.dump();
    FileRemoteConfigService reader(app, file, 0.0);
    bool done = false;
    reader.Fetch(0.0, [&] { done = true; });
    for (int i = 0; i < 10 && !done; ++i) {
        app.Frame(kFrame);
    }
    reader.Activate();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reader.GetBool("k" + std::to_string(i)), cases[i].value) << cases[i].text;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Platform
