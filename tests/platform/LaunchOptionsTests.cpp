/*
 * Checks how command line words become LaunchOptions, and which message comes out when they
 * cannot. Parse hands a list of words to the parser, and ErrorOf turns the thrown
 * LaunchOptionsError into text, so good and bad lines can both be compared as plain values. The
 * tests cover defaults, both ways of giving a value, options that need or exclude each other, and
 * the limits of numbers. Messages are compared in full, so a change of wording has to be made here
 * too.
 */
#include "common/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Launcher {
namespace {

LaunchOptions Parse(std::vector<std::string_view> args) {
    return LaunchOptions::Parse(args);
}

// A line that parses gives "(no error)", so a case that should have failed shows up as a wrong
// message. Exceptions of other types are not caught here and pass on to the test.
std::string ErrorOf(std::vector<std::string_view> args) {
    try {
        Parse(std::move(args));
    } catch (const LaunchOptionsError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(LaunchOptionsTests, NoArgumentsGiveThePortraitWindowAndNothingElse) {
    const LaunchOptions options = Parse({});
    EXPECT_EQ(options.windowWidth, 540);
    EXPECT_EQ(options.windowHeight, 960);
    EXPECT_FALSE(options.dataDir);
    EXPECT_FALSE(options.screenshot);
    EXPECT_FALSE(options.seconds);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.contentDir.empty());
}

TEST(LaunchOptionsTests, ReadsEveryOptionInBothSpellings) {
    const LaunchOptions spaced =
        Parse({"--data-dir", "/tmp/q", "--window", "800x600", "--screenshot", "shot.png", "--after", "2.5",
               "--seconds", "30", "--content-dir", "c"});
    // The same values again, joined with "=". The window also uses a capital X here, which has to
    // be read like the small one.
    const LaunchOptions joined = Parse({"--data-dir=/tmp/q", "--window=800X600", "--screenshot=shot.png",
                                        "--after=2.5", "--seconds=30", "--content-dir=c"});
    for (const LaunchOptions& options : {spaced, joined}) {
        EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/q"));
        EXPECT_EQ(options.windowWidth, 800);
        EXPECT_EQ(options.windowHeight, 600);
        EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
        EXPECT_DOUBLE_EQ(options.screenshotAfter, 2.5);
        EXPECT_EQ(options.seconds, 30.0);
        EXPECT_EQ(options.contentDir, std::filesystem::path("c"));
    }
    EXPECT_TRUE(Parse({"--headless", "--seconds", "0.5"}).headless);
    // Zero is allowed for --after, while --seconds must be greater than 0.
    EXPECT_DOUBLE_EQ(Parse({"--screenshot", "a.png", "--after", "0"}).screenshotAfter, 0.0);
}

TEST(LaunchOptionsTests, ReadsTheGameAndScriptOptions) {
    // The seed is the largest 32-bit unsigned value, 4294967295, which a signed int could not
    // hold.
    const LaunchOptions options =
        Parse({"--remote-config", "rc.json", "--offline", "--dev", "--tap", "10,20@1.5", "--back-key", "2",
               "--shot", "3:s.png", "--test-scene", "--seed", "4294967295"});
    EXPECT_EQ(options.remoteConfig, std::filesystem::path("rc.json"));
    EXPECT_TRUE(options.offline);
    EXPECT_TRUE(options.devMode);
    EXPECT_TRUE(options.testScene);
    EXPECT_EQ(options.seed, 4294967295u);
    // The tap and the back key share one script, told apart by isKey, while --shot fills a list of
    // its own.
    ASSERT_EQ(options.script.size(), 2u);
    EXPECT_EQ(options.script[0].x, 10);
    EXPECT_EQ(options.script[0].y, 20);
    EXPECT_DOUBLE_EQ(options.script[0].at, 1.5);
    EXPECT_TRUE(options.script[1].isKey);
    ASSERT_EQ(options.shots.size(), 1u);
    EXPECT_EQ(options.shots[0].second, std::filesystem::path("s.png"));
}

TEST(LaunchOptionsTests, ThePhoneToPlayDefaultsToTheDesktopWithoutANotch) {
    const LaunchOptions plain = Parse({});
    EXPECT_EQ(plain.apiLevel, 0);
    EXPECT_EQ(plain.deviceModel, "Desktop");
    EXPECT_TRUE(plain.cutouts.empty());

    // --cutout may be given more than once, in either spelling, and each use adds one rectangle in
    // the order given. The numbers are x, y, width and height and may have fractions.
    const LaunchOptions phone = Parse({"--api-level", "28", "--device-model", "HUAWEI PAR-LX1", "--cutout",
                                       "220,900,100,60", "--cutout=0,1150.5,40,49.5"});
    EXPECT_EQ(phone.apiLevel, 28);
    EXPECT_EQ(phone.deviceModel, "HUAWEI PAR-LX1");
    ASSERT_EQ(phone.cutouts.size(), 2u);
    EXPECT_FLOAT_EQ(phone.cutouts[0].x, 220.0f);
    EXPECT_FLOAT_EQ(phone.cutouts[0].y, 900.0f);
    EXPECT_FLOAT_EQ(phone.cutouts[0].width, 100.0f);
    EXPECT_FLOAT_EQ(phone.cutouts[0].height, 60.0f);
    EXPECT_FLOAT_EQ(phone.cutouts[1].y, 1150.5f);
    EXPECT_FLOAT_EQ(phone.cutouts[1].height, 49.5f);
}

TEST(LaunchOptionsTests, TheAnalyticsChoiceIsOnOffOrNotGiven) {
    // An empty optional means that no choice was given, which has to stay distinct from an
    // explicit "off". Other words are refused rather than read as one of the two.
    EXPECT_EQ(Parse({}).analyticsConsent, std::nullopt);
    EXPECT_EQ(Parse({"--analytics-consent", "on"}).analyticsConsent, std::optional<bool>(true));
    EXPECT_EQ(Parse({"--analytics-consent=off"}).analyticsConsent, std::optional<bool>(false));
    EXPECT_EQ(ErrorOf({"--analytics-consent", "yes"}), "--analytics-consent takes on or off, not 'yes'");
}

TEST(LaunchOptionsTests, HelpWinsOverEverythingButUnknownOptions) {
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"-h"}).help);
    // Without --help this line would be refused, because --screenshot cannot go with --headless.
    // Asking for help skips that check.
    EXPECT_TRUE(Parse({"--headless", "--screenshot", "a.png", "--help"}).help);
    // Parsing goes on after --help, so an unknown option behind it is still reported.
    EXPECT_EQ(ErrorOf({"--help", "--nope"}), "unknown option '--nope'");
}

TEST(LaunchOptionsTests, BadCommandLinesSayWhatIsWrong) {
    const std::string kCutoutError =
        "--cutout expects X,Y,W,H in pixels from the bottom-left, e.g. 220,900,100,60, got ";
    // Each row is one bad line and its exact message. A word like "--headless" is not taken as the
    // value of the option before it, but "-1" is, so it gets the message about the range and not
    // "needs a value". Numbers have to fill the whole word, so "12ab" and "540x960px" fail, and so
    // do "inf" and "nan". The seed rows stand just outside its range at both ends: -1 and
    // 4294967296. A cutout may start at 0 but needs a width above 0.
    const struct {
        std::vector<std::string_view> args;
        std::string message;
    } cases[] = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--window", "540"}, "--window expects WIDTHxHEIGHT in pixels, e.g. 540x960, got '540'"},
        {{"--window", "0x960"}, "--window expects WIDTHxHEIGHT in pixels, e.g. 540x960, got '0x960'"},
        {{"--window", "540x-960"}, "--window expects WIDTHxHEIGHT in pixels, e.g. 540x960, got '540x-960'"},
        {{"--window", "540x960px"}, "--window expects WIDTHxHEIGHT in pixels, e.g. 540x960, got '540x960px'"},
        {{"--window", "99999x960"}, "--window expects WIDTHxHEIGHT in pixels, e.g. 540x960, got '99999x960'"},
        {{"--seconds", "0"}, "--seconds expects a number of seconds greater than 0, got '0'"},
        {{"--seconds", "-1"}, "--seconds expects a number of seconds greater than 0, got '-1'"},
        {{"--seconds", "1,5"}, "--seconds expects a number of seconds greater than 0, got '1,5'"},
        {{"--seconds", "inf"}, "--seconds expects a number of seconds greater than 0, got 'inf'"},
        {{"--screenshot", "a.png", "--after", "soon"},
         "--after expects a number of seconds (0 or more), got 'soon'"},
        {{"--after", "1"}, "--after needs --screenshot"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs a window and cannot be used with --headless"},
        {{"--tap", "495@1"}, "--tap expects X,Y@SECONDS, e.g. 495,157@1.2, got '495@1'"},
        {{"--tap", "1,2@-1"}, "--tap expects X,Y@SECONDS, e.g. 495,157@1.2, got '1,2@-1'"},
        {{"--shot", "a.png"}, "--shot expects SECONDS:FILE.png, got 'a.png'"},
        {{"--back-key", "x"}, "--back-key expects a number of seconds (0 or more), got 'x'"},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--seed", "12ab"}, "--seed expects a whole number from 0 to 4294967295, got '12ab'"},
        {{"--api-level", "-1"}, "--api-level expects a whole number of 0 or more, e.g. 28, got '-1'"},
        {{"--api-level", "28.5"}, "--api-level expects a whole number of 0 or more, e.g. 28, got '28.5'"},
        {{"--device-model"}, "--device-model needs a value"},
        {{"--cutout", "1,2,3"}, kCutoutError + "'1,2,3'"},
        {{"--cutout", "1,2,3,4,5"}, kCutoutError + "'1,2,3,4,5'"},
        {{"--cutout", "1,2,0,4"}, kCutoutError + "'1,2,0,4'"},
        {{"--cutout", "-1,2,3,4"}, kCutoutError + "'-1,2,3,4'"},
        {{"--cutout", "1,2,3,nan"}, kCutoutError + "'1,2,3,nan'"},
        {{"--cutout", "1,,3,4"}, kCutoutError + "'1,,3,4'"},
    };
    for (const auto& c : cases) {
        // ErrorOf takes the words by value and moves from its own copy, so the row is still whole
        // when its first word is printed on failure.
        EXPECT_EQ(ErrorOf(c.args), c.message) << c.args.front();
    }
}

TEST(LaunchOptionsTests, ArgvFormSkipsTheProgramName) {
    const char* argv[] = {"quillo-farm", "--window", "320x480"};
    // The count of 3 includes the program name in argv[0]. If that were parsed too, it would be
    // refused as an unexpected argument.
    const LaunchOptions options = LaunchOptions::Parse(3, argv);
    EXPECT_EQ(options.windowWidth, 320);
    EXPECT_EQ(options.windowHeight, 480);
}

TEST(LaunchOptionsTests, HelpTextListsEveryOption) {
    const std::string help = LaunchOptions::HelpText();
    // The names are listed by hand, so a new option is checked against the help text only once it
    // is added here.
    for (const char* option :
         {"--data-dir", "--content-dir", "--window", "--screenshot", "--after", "--seconds", "--seed",
          "--headless", "--api-level", "--device-model", "--cutout", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace Launcher
