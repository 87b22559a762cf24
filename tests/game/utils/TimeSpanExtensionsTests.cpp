/*
 * Time spans must become game texts in a compact or a full form, with English or Japanese units.
 * The table gives the language as a flag, so no saved setting plays a part, and a second test
 * takes the longest and the most negative span through the same formatter.
 */
#include "game/utils/TimeSpanExtensions.h"

#include <gtest/gtest.h>

namespace Utils::Extensions {
namespace {

using Engine::TimeSpan;

// Adds the parts up without limiting them, so 25 hours or negative parts are allowed: (0, -1, -5)
// is 65 seconds below zero.
TimeSpan Hms(double hours, double minutes, double seconds) {
    return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) + TimeSpan::FromSeconds(seconds);
}

struct Case {
    TimeSpan span;
    bool compact;
    bool japanese;
    const char* expected;
};

TEST(TimeSpanExtensions, ToGameFormatTable) {
    // The compact form shows seconds alone below a minute, then two units, and from 24 hours only
    // whole days: 71h 59m becomes 2d, dropping the other 23h 59m.
    const Case cases[] = {
        {Hms(0, 0, 59), true, false, "59s"},
        {Hms(0, 0, 59), false, false, "0h 0m 59s"},
        {Hms(0, 0, 0), true, false, "0s"},
        {Hms(0, 0, 0), false, false, "0h 0m 0s"},
        {Hms(0, 1, 0), true, false, "1m 0s"},
        {Hms(0, 5, 3), true, false, "5m 3s"},
        {Hms(0, 59, 59.999), true, false, "59m 59s"},  // components truncate, never round up
        {Hms(1, 0, 0), true, false, "1h 0m"},
        {Hms(1, 0, 0), false, false, "1h 0m 0s"},
        {Hms(1, 0, 9), false, false, "1h 0m 9s"},
        {Hms(2, 5, 30), true, false, "2h 5m"},
        {Hms(23, 59, 59), true, false, "23h 59m"},
        {Hms(24, 0, 0), true, false, "1d"},
        {Hms(25, 0, 0), true, false, "1d"},
        {Hms(71, 59, 0), true, false, "2d"},
        // The full form folds whole days into its hours.
        {Hms(25, 0, 0), false, false, "25h 0m 0s"},
        {Hms(49, 30, 15), false, false, "49h 30m 15s"},
        // A timer past its end reads as zero rather than as negative parts.
        {Hms(0, 0, -5), true, false, "0s"},
        {Hms(0, -1, -5), false, false, "0h 0m 0s"},
        {Hms(0, 0, 45), true, true, "45秒"},
        {Hms(0, 5, 3), true, true, "5分 3秒"},
        {Hms(2, 5, 0), true, true, "2時間 5分"},
        {Hms(48, 0, 0), true, true, "2日"},
        {Hms(1, 0, 9), false, true, "1時間 0分 9秒"},
        {Hms(25, 0, 0), false, true, "25時間 0分 0秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpanExtensions::ToGameFormat(c.span, c.compact, c.japanese), c.expected)
            << c.span.Ticks() << " ticks" << (c.compact ? " compact" : " full") << (c.japanese ? " ja" : "");
    }
}

TEST(TimeSpanExtensions, LongestSpanStillFormats) {
    // The span is 10675199 days, 2 hours, 48 minutes and 5 seconds, and 10675199 * 24 + 2 gives
    // the 256204778 hours.
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(TimeSpan::Max(), false, false), "256204778h 48m 5s");
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(TimeSpan::Max(), true, false), "10675199d");
    // The most negative span has no positive counterpart, so it must reach zero without being
    // negated.
    EXPECT_EQ(TimeSpanExtensions::ToGameFormat(TimeSpan::Min(), true, false), "0s");
}

}  // namespace
}  // namespace Utils::Extensions
