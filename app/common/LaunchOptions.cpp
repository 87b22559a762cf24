/*
 * Turns the command line into a LaunchOptions value, or throws LaunchOptionsError with a message
 * that quotes the offending text. One loop splits each argument into a name and an optional inline
 * value, and small readers convert and check the values. Rules that involve two options are
 * checked after the loop, so the order of options on the command line does not matter to them.
 * Repeating an option replaces its earlier value, except for taps, back keys, shots and cutouts,
 * which add up.
 */
#include "common/LaunchOptions.h"

#include "engine/text/InvariantNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Launcher {
namespace {

#ifdef QUILLO_CONTENT_DIR
constexpr const char* kContentDir = QUILLO_CONTENT_DIR;
#else
// Without a folder set by the build, the content is looked for relative to the working directory.
constexpr const char* kContentDir = "content";
#endif

// The largest width or height accepted, itself included.
constexpr int kMaxWindowSide = 16384;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Succeeds only when the number takes up the whole text: "12px" stops at the p and is refused, as
// are a leading space or plus sign. A minus sign passes, so callers check the range.
bool ReadInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

double ReadSeconds(std::string_view option, std::string_view text, bool allowZero) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which no timer could use, hence the isfinite test.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0 ||
        (!allowZero && value == 0.0)) {
        throw LaunchOptionsError(std::string(option) + " expects a number of seconds" +
                                 (allowZero ? " (0 or more)" : " greater than 0") + ", got " + Quoted(text));
    }
    return value;
}

void ReadWindow(std::string_view text, int& width, int& height) {
    // For "540x960" the separator is at index 3, giving 540 and 960. A second separator, as in
    // "540x960x2", stays in the height text and makes ReadInt refuse it.
    const std::size_t x = text.find_first_of("xX");
    int w = 0;
    int h = 0;
    // The test for a missing separator has to come first, because the substr calls rely on a real
    // position.
    if (x == std::string_view::npos || !ReadInt(text.substr(0, x), w) || !ReadInt(text.substr(x + 1), h) ||
        w <= 0 || h <= 0 || w > kMaxWindowSide || h > kMaxWindowSide) {
        throw LaunchOptionsError("--window expects WIDTHxHEIGHT in pixels, e.g. 540x960, got " +
                                 Quoted(text));
    }
    // Written only once both sides have passed, so a throw leaves the caller's size untouched.
    width = w;
    height = h;
}

}  // namespace

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program name. The views point into argv, which outlives the
    // call.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

namespace {

// "X,Y@SECONDS": a tap at window pixels counted from the top-left corner.
LaunchOptions::ScriptedInput ReadTap(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::size_t at = text.find('@');
    std::optional<int> x;
    std::optional<int> y;
    std::optional<double> seconds;
    if (comma != std::string_view::npos && at != std::string_view::npos && comma < at) {
        x = Engine::InvariantNumber::TryParseInt(text.substr(0, comma));
        y = Engine::InvariantNumber::TryParseInt(text.substr(comma + 1, at - comma - 1));
        seconds = Engine::InvariantNumber::TryParseDouble(text.substr(at + 1));
    }
    if (!x || !y || !seconds || *x < 0 || *y < 0 || *seconds < 0.0) {
        throw LaunchOptionsError("--tap expects X,Y@SECONDS, e.g. 495,157@1.2, got " + Quoted(text));
    }
    LaunchOptions::ScriptedInput tap;
    tap.at = *seconds;
    tap.x = *x;
    tap.y = *y;
    return tap;
}

// "SECONDS:FILE.png": a screenshot taken without quitting.
std::pair<double, std::filesystem::path> ReadShot(std::string_view text) {
    // Only the first colon separates, so the file name may contain more of them: "2.5:a:b.png"
    // means 2.5 s and "a:b.png".
    const std::size_t colon = text.find(':');
    std::optional<double> seconds;
    // The second condition refuses an empty file name, as in "2.5:".
    if (colon != std::string_view::npos && colon + 1 < text.size()) {
        seconds = Engine::InvariantNumber::TryParseDouble(text.substr(0, colon));
    }
    if (!seconds || *seconds < 0.0) {
        throw LaunchOptionsError("--shot expects SECONDS:FILE.png, got " + Quoted(text));
    }
    return {*seconds, std::filesystem::path(text.substr(colon + 1))};
}

int ReadApiLevel(std::string_view text) {
    const std::optional<int> level = Engine::InvariantNumber::TryParseInt(text);
    if (!level || *level < 0) {
        throw LaunchOptionsError("--api-level expects a whole number of 0 or more, e.g. 28, got " +
                                 Quoted(text));
    }
    return *level;
}

// "X,Y,W,H": a display cutout in pixels from the bottom-left corner.
Engine::PixelRect ReadCutout(std::string_view text) {
    std::vector<float> values;
    std::size_t start = 0;
    // Reads up to five numbers although four are wanted: a fifth makes the count wrong, so
    // "1,2,3,4,5" is refused instead of being cut short.
    while (values.size() < 5) {
        // With no comma left, find returns npos, and the minimum turns that into the end of the
        // text, which marks the last number.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<float> value =
            Engine::InvariantNumber::TryParseFloat(text.substr(start, comma - start));
        if (!value || !std::isfinite(*value)) {
            // Leaving early with fewer than four values is enough to signal the error, since the
            // size check below throws.
            break;
        }
        values.push_back(*value);
        if (comma == text.size()) {
            break;
        }
        start = comma + 1;
    }
    // The position may be 0, but an empty width or height would describe no cutout.
    if (values.size() != 4 || values[0] < 0.0f || values[1] < 0.0f || values[2] <= 0.0f ||
        values[3] <= 0.0f) {
        throw LaunchOptionsError(
            "--cutout expects X,Y,W,H in pixels from the bottom-left, e.g. 220,900,100,60, got " +
            Quoted(text));
    }
    return Engine::PixelRect{values[0], values[1], values[2], values[3]};
}

}  // namespace

// Values are copied into strings, paths and numbers, so args only has to stay valid during the
// call.
LaunchOptions LaunchOptions::Parse(std::span<const std::string_view> args) {
    LaunchOptions options;
    options.contentDir = kContentDir;
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        if (name.starts_with("--")) {
            // Splits at the first equals sign only, so "--data-dir=a=b" gives the name
            // "--data-dir" and the value "a=b".
            if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
                inlineValue = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        }
        // Fetches the value of the current option, inline or from the next argument. In the second
        // case it advances i so that the loop skips that argument, which is why a branch may call
        // it only once.
        const auto value = [&]() -> std::string_view {
            if (inlineValue) {
                if (inlineValue->empty()) {
                    throw LaunchOptionsError(std::string(name) + " needs a value");
                }
                return *inlineValue;
            }
            // An argument that looks like a long option is not taken as a value, so "--data-dir
            // --dev" reports a missing value. A single dash is let through, so "--after -1"
            // reaches ReadSeconds and gets its more precise message.
            if (i + 1 >= args.size() || (args[i + 1].starts_with("--") && args[i + 1].size() > 2)) {
                throw LaunchOptionsError(std::string(name) + " needs a value");
            }
            return args[++i];
        };
        // Called by options that are plain switches, so that "--headless=no" is an error and does
        // not turn headless on.
        const auto flag = [&] {
            if (inlineValue) {
                throw LaunchOptionsError(std::string(name) + " takes no value");
            }
        };

        if (name == "--help" || name == "-h") {
            flag();
            options.help = true;
        } else if (name == "--headless") {
            flag();
            options.headless = true;
        } else if (name == "--data-dir") {
            options.dataDir = std::filesystem::path(value());
        } else if (name == "--content-dir") {
            options.contentDir = std::filesystem::path(value());
        } else if (name == "--window") {
            ReadWindow(value(), options.windowWidth, options.windowHeight);
        } else if (name == "--screenshot") {
            options.screenshot = std::filesystem::path(value());
        } else if (name == "--after") {
            options.screenshotAfter = ReadSeconds(name, value(), true);
            afterGiven = true;
        } else if (name == "--seconds") {
            options.seconds = ReadSeconds(name, value(), false);
        } else if (name == "--tap") {
            options.script.push_back(ReadTap(value()));
        } else if (name == "--back-key") {
            // Shares the script list with the taps. Its order does not matter here, because
            // InputScript sorts by time.
            LaunchOptions::ScriptedInput key;
            key.isKey = true;
            key.at = ReadSeconds(name, value(), true);
            options.script.push_back(key);
        } else if (name == "--shot") {
            options.shots.push_back(ReadShot(value()));
        } else if (name == "--remote-config") {
            options.remoteConfig = std::filesystem::path(value());
        } else if (name == "--seed") {
            const std::string_view text = value();
            std::uint32_t seed = 0;
            // Parsing into an unsigned 32-bit number refuses a minus sign and reports 4294967296
            // as out of range, so no separate range check is needed.
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                throw LaunchOptionsError("--seed expects a whole number from 0 to 4294967295, got " +
                                         Quoted(text));
            }
            options.seed = seed;
        } else if (name == "--api-level") {
            options.apiLevel = ReadApiLevel(value());
        } else if (name == "--device-model") {
            options.deviceModel = std::string(value());
        } else if (name == "--cutout") {
            options.cutouts.push_back(ReadCutout(value()));
        } else if (name == "--offline") {
            flag();
            options.offline = true;
        } else if (name == "--dev") {
            flag();
            options.devMode = true;
        } else if (name == "--analytics-consent") {
            const std::string_view choice = value();
            if (choice != "on" && choice != "off") {
                throw LaunchOptionsError("--analytics-consent takes on or off, not " + Quoted(choice));
            }
            // Stays empty when the option is absent, which is different from "off": only a given
            // choice is recorded when the game is built.
            options.analyticsConsent = choice == "on";
        } else if (name == "--test-scene") {
            flag();
            options.testScene = true;
        } else if (name.starts_with("-")) {
            throw LaunchOptionsError("unknown option " + Quoted(name));
        } else {
            throw LaunchOptionsError("unexpected argument " + Quoted(name));
        }
    }
    // Help skips the checks on combinations, but a malformed option elsewhere on the line has
    // already thrown.
    if (options.help) {
        return options;
    }
    // screenshotAfter has a default of 1, so its value cannot tell whether the option was given;
    // afterGiven records that.
    if (afterGiven && !options.screenshot) {
        throw LaunchOptionsError("--after needs --screenshot");
    }
    if (options.headless && options.screenshot) {
        throw LaunchOptionsError("--screenshot needs a window and cannot be used with --headless");
    }
    return options;
}

std::string LaunchOptions::HelpText() {
    // The defaults in this text are typed by hand. The window size, the screenshot time, the
    // headless length, the API level and the device model repeat values from the header, so change
    // both together.
    return "Usage: quillo-farm [options]\n"
           "\n"
           "  --data-dir DIR          where the save and the game's files live\n"
           "                          (default: the user data folder; ./quillo-data with --headless)\n"
           "  --content-dir DIR       the game's content folder (default: the one built in)\n"
           "  --window WxH            window size in pixels (default: 540x960)\n"
           "  --screenshot FILE.png   write a frame as a PNG, then quit\n"
           "  --after SECONDS         when to take the screenshot (default: 1)\n"
           "  --seconds N             quit after N seconds of play\n"
           "  --remote-config FILE    the remote configuration values (JSON object; default:\n"
           "                          remote_config.json in the data folder)\n"
           "  --seed N                replay the random draws of a run whose log gave seed N\n"
           "  --api-level N           the phone system version the game sees (default: 0; 28 and up\n"
           "                          report display cutouts)\n"
           "  --device-model TEXT     the phone model the game sees (default: Desktop)\n"
           "  --cutout X,Y,W,H        a display cutout in pixels from the bottom-left (repeatable)\n"
           "  --offline               play as a device without an internet connection\n"
           "  --dev                   developer mode (remote keys with the \"dev_\" prefix win,\n"
           "                          every analytics event is written to the log)\n"
           "  --analytics-consent on|off  the player's analytics choice, as the consent screen records it\n"
           "  --tap X,Y@SECONDS       tap the window at pixels X,Y (from the top-left) after SECONDS\n"
           "  --back-key SECONDS      press and release the back key (Escape) after SECONDS\n"
           "  --shot SECONDS:FILE     also write a frame at SECONDS without quitting (repeatable)\n"
           "  --test-scene            show the engine's test scene instead of the game\n"
           "  --headless              no window: run frames of 1/60 s as fast as possible for --seconds\n"
           "                          (default: 10) and print the log\n"
           "  --help                  show this text\n";
}

}  // namespace Launcher
