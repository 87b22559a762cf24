/*
 * Checks a signed duration held as a count of ticks, 10,000,000 to the second. Components split
 * the count into days down to milliseconds, totals give the whole length in one unit, and the
 * factories turn fractional units into ticks. Results beyond the range stop at Min or Max, so no
 * sum wraps round to the other sign.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {
namespace {

TEST(TimeSpan, ComponentsTruncateTowardZero) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // 90,061.5 seconds is one day, one hour, one minute and 1.5 seconds, and the negative span
    // gives the same parts with the sign on each. A span of -1 tick shows zero everywhere, because
    // parts are cut toward zero and not rounded down.
    const Case cases[] = {
        {TimeSpan::Zero(), 0, 0, 0, 0, 0},
        {TimeSpan::FromSeconds(90'061.5), 1, 1, 1, 1, 500},
        {TimeSpan::FromSeconds(-90'061.5), -1, -1, -1, -1, -500},
        {TimeSpan::FromTicks(-1), 0, 0, 0, 0, 0},
        {TimeSpan::FromMinutes(-59), 0, 0, -59, 0, 0},
        {TimeSpan::FromHours(49.75), 2, 1, 45, 0, 0},
        {TimeSpan::FromTicks(TimeSpan::kTicksPerDay - 1), 0, 23, 59, 59, 999},
        {TimeSpan::Max(), 10'675'199, 2, 48, 5, 477},
        {TimeSpan::Min(), -10'675'199, -2, -48, -5, -477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.Ticks());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpan, TotalsAreExactQuotientsOfTicks) {
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(-150).TotalMinutes(), -2.5);
    // From here the comparison is exact, where EXPECT_DOUBLE_EQ above accepts a few units in the
    // last place.
    EXPECT_EQ(TimeSpan::FromDays(7).TotalSeconds(), 604'800.0);
    EXPECT_EQ(TimeSpan::FromTicks(15 * TimeSpan::kTicksPerSecond).TotalSeconds(), 15.0);
    EXPECT_EQ(TimeSpan::FromTicks(1).TotalSeconds(), 1e-7);
    EXPECT_EQ(TimeSpan::FromMilliseconds(250).TotalMilliseconds(), 250.0);
}

TEST(TimeSpan, FractionalUnitsRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.0625).Ticks(), 625'000);
    // 1.25 ticks round down to 1 and 1.75 round up to 2; the negative case rounds away from zero
    // to -2, mirroring the positive one.
    EXPECT_EQ(TimeSpan::FromSeconds(1.25e-7).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(1.75e-7).Ticks(), 2);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.75e-7).Ticks(), -2);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0 / 60.0).Ticks(), 166'667);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.4).Ticks(), 4'000);
    EXPECT_EQ(TimeSpan::FromMinutes(0.5), TimeSpan::FromSeconds(30));
    EXPECT_EQ(TimeSpan::FromDays(0.25), TimeSpan::FromHours(6));
    EXPECT_EQ(TimeSpan::FromHours(-1.5), -TimeSpan::FromMinutes(90));
}

TEST(TimeSpan, ArithmeticSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TimeSpan::Max() + TimeSpan::FromTicks(1), TimeSpan::Max());
    EXPECT_EQ(TimeSpan::Min() - TimeSpan::FromTicks(1), TimeSpan::Min());
    // The true difference is about twice Max, so it stops there.
    EXPECT_EQ(TimeSpan::Max() - TimeSpan::Min(), TimeSpan::Max());
    EXPECT_EQ(TimeSpan::Min() + TimeSpan::Min(), TimeSpan::Min());
    EXPECT_EQ(-TimeSpan::Min(), TimeSpan::Max());
    // The length of the most negative span is Max, the same as its negation above.
    EXPECT_EQ(TimeSpan::Min().Duration(), TimeSpan::Max());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::Max());
    EXPECT_EQ(TimeSpan::FromSeconds(-inf), TimeSpan::Min());
    // NaN becomes a zero span, whereas infinities go to the end of their sign.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());

    TimeSpan span = TimeSpan::FromMinutes(1);
    // 60 plus 30 minus 45 seconds leaves 45.
    span += TimeSpan::FromSeconds(30);
    span -= TimeSpan::FromSeconds(45);
    EXPECT_EQ(span, TimeSpan::FromSeconds(45));
    EXPECT_EQ(-span, TimeSpan::FromSeconds(-45));
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
    EXPECT_GT(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(59.999));
}

}  // namespace
}  // namespace Engine
