/*
 * Checks a date stored as a count of ticks since the start of year 1: its conversion to and from
 * calendar fields, its arithmetic, its text form and the clock behind Now(). Bad calendar fields
 * throw, while arithmetic that leaves the range stops at Min or Max. One second is 10,000,000
 * ticks, and results are rounded to whole ticks. The clock source is shared by the whole process,
 * so the tests that replace it use a fixture that resets it afterwards.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/time/ManualWallClock.h"

namespace Engine {
namespace {

TEST(DateTime, CalendarFieldsOfKnownDates) {
    struct Case {
        DateTime date;
        int year, month, day, hour, minute, second, millisecond;
    };
    // The leap year cases follow the Gregorian rule: 2000 has a 29 February because 400 divides
    // it, while 1900 goes from 28 February straight to 1 March. The last two cases carry a step
    // across a year end and back over a month start.
    const Case cases[] = {
        {DateTime::Min(), 1, 1, 1, 0, 0, 0, 0},
        {DateTime::Max(), 9999, 12, 31, 23, 59, 59, 999},
        {DateTime(2000, 2, 29, 13, 14, 15, 16), 2000, 2, 29, 13, 14, 15, 16},
        {DateTime(1900, 2, 28).AddDays(1), 1900, 3, 1, 0, 0, 0, 0},
        {DateTime(2024, 2, 28).AddDays(1), 2024, 2, 29, 0, 0, 0, 0},
        {DateTime(2024, 12, 31, 23, 59, 59).AddSeconds(1), 2025, 1, 1, 0, 0, 0, 0},
        {DateTime(2023, 3, 1).AddHours(-1), 2023, 2, 28, 23, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToString());
        EXPECT_EQ(c.date.Year(), c.year);
        EXPECT_EQ(c.date.Month(), c.month);
        EXPECT_EQ(c.date.Day(), c.day);
        EXPECT_EQ(c.date.Hour(), c.hour);
        EXPECT_EQ(c.date.Minute(), c.minute);
        EXPECT_EQ(c.date.Second(), c.second);
        EXPECT_EQ(c.date.Millisecond(), c.millisecond);
    }
    // The tick counts the game's saved dates use.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // Max is one tick before year 10000, which is why its millisecond field reads 999.
    EXPECT_EQ(DateTime::Max().Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(DateTime(), DateTime::Min());
}

// Walks the full range day by day from tick 0, so constructor and field getters are checked
// against a plain running sum. Assertions stop at the first bad day, where expectations could
// report millions.
TEST(DateTime, EveryCalendarDayFollowsThePreviousByOneDay) {
    std::int64_t expected = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                const DateTime date(year, month, day);
                ASSERT_EQ(date.Ticks(), expected) << year << "-" << month << "-" << day;
                ASSERT_EQ(date.Year(), year);
                ASSERT_EQ(date.Month(), month);
                ASSERT_EQ(date.Day(), day);
                expected += TimeSpan::kTicksPerDay;
            }
        }
    }
    // After the last day the sum stands at the first tick beyond the range: 3,652,059 days of
    // 864,000,000,000 ticks.
    EXPECT_EQ(expected, DateTime::kMaxTicks + 1);
}

// Each case breaks one limit by the smallest step. Second 60 is refused too, so a leap second
// cannot be expressed.
TEST(DateTime, FieldsOutsideTheCalendarThrow) {
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

// Max and Min serve as end stops: a step beyond them, an infinite step or a raw tick count outside
// the range lands on the nearer one. NaN has no direction, so it leaves the date as it was.
TEST(DateTime, ArithmeticSaturatesAtMinAndMax) {
    const double inf = std::numeric_limits<double>::infinity();
    const DateTime now(2024, 6, 1, 12, 0, 0);
    EXPECT_EQ(DateTime::Max().AddDays(1), DateTime::Max());
    EXPECT_EQ(DateTime::Max().AddSeconds(1e-3), DateTime::Max());
    EXPECT_EQ(DateTime::Max() + TimeSpan::Max(), DateTime::Max());
    EXPECT_EQ(DateTime::Max().AddTicks(std::numeric_limits<std::int64_t>::max()), DateTime::Max());
    EXPECT_EQ(DateTime::Min().AddSeconds(-1), DateTime::Min());
    EXPECT_EQ(DateTime::Min() - TimeSpan::FromDays(1), DateTime::Min());
    EXPECT_EQ(DateTime::Min() - TimeSpan::Max(), DateTime::Min());
    // Subtracting the most negative span moves forward, so this ends at Max and not at Min.
    EXPECT_EQ(DateTime::Min() - TimeSpan::Min(), DateTime::Max());
    EXPECT_EQ(DateTime::Min() + TimeSpan::Min(), DateTime::Min());
    EXPECT_EQ(now.AddDays(1e300), DateTime::Max());
    EXPECT_EQ(now.AddMinutes(-inf), DateTime::Min());
    EXPECT_EQ(now.AddHours(std::nan("")), now);
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::Min());
    EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks + 1), DateTime::Max());

    // The distance between any two dates fits in a span without saturating, since kMaxTicks is
    // about 3.2e18 and a signed 64-bit count reaches about 9.2e18.
    EXPECT_EQ((DateTime::Max() - DateTime::Min()).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ((DateTime::Min() - DateTime::Max()).Ticks(), -DateTime::kMaxTicks);
    const TimeSpan sinceNever = DateTime::Min() - now;
    EXPECT_EQ(sinceNever.Ticks(), -now.Ticks());
    // June 2024 lies about 739,000 days after Min.
    EXPECT_LT(sinceNever.TotalDays(), -700'000.0);
    // A sentinel plus a real duration stays put instead of wrapping into a plausible date.
    EXPECT_EQ(DateTime::Max().AddMinutes(30) - now, DateTime::Max() - now);
}

TEST(DateTime, FractionalStepsRoundToTheNearestTick) {
    const DateTime start(2024, 1, 1);
    EXPECT_EQ(start.AddSeconds(0.0004).Ticks(), start.Ticks() + 4'000);
    // This is -1.75 ticks, which rounds to -2; cutting off the fraction would give -1.
    EXPECT_EQ(start.AddSeconds(-1.75e-7).Ticks(), start.Ticks() - 2);
    EXPECT_EQ(start.AddMilliseconds(2.5) - start, TimeSpan::FromTicks(25'000));
    DateTime frames = start;
    // A sixtieth of a second is 166,666.67 ticks and rounds to 166,667, so each step gains a third
    // of a tick. After 600 steps the sum is about 200 ticks over ten seconds, inside the 600
    // allowed below.
    for (int i = 0; i < 600; ++i) {
        frames = frames.AddSeconds(1.0 / 60.0);
    }
    EXPECT_LE((frames - start - TimeSpan::FromSeconds(10)).Duration(), TimeSpan::FromTicks(600));
    EXPECT_EQ(start.AddMinutes(1.5), DateTime(2024, 1, 1, 0, 1, 30));
    EXPECT_EQ(start.AddHours(-0.25), DateTime(2023, 12, 31, 23, 45, 0));
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
    EXPECT_EQ(start.Add(TimeSpan::FromTicks(1)).Ticks(), start.Ticks() + 1);

    DateTime moving = start;
    moving += TimeSpan::FromHours(2);
    moving -= TimeSpan::FromMinutes(30);
    EXPECT_EQ(moving, DateTime(2024, 1, 1, 1, 30, 0));
    EXPECT_LT(start, moving);
    EXPECT_EQ(moving - start, TimeSpan::FromMinutes(90));
}

TEST(DateTime, FormatsTheGamePatterns) {
    struct Case {
        DateTime date;
        const char* format;
        const char* text;
    };
    // Fields are padded with zeros to the width of their pattern, so year 1 prints as 0001.
    // Characters that belong to no pattern, such as "at" and the exclamation mark, are copied
    // through.
    const Case cases[] = {
        {DateTime(2024, 3, 5, 7, 8, 9, 45), "yyyy-MM-dd HH:mm", "2024-03-05 07:08"},
        {DateTime(2024, 3, 5, 7, 8, 9, 45), "yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {DateTime(2024, 3, 5, 17, 8, 9, 45), "dd/MM/yyyy HH.mm.ss.fff", "05/03/2024 17.08.09.045"},
        {DateTime::Min(), "yyyy-MM-dd HH:mm", "0001-01-01 00:00"},
        {DateTime::Max(), "yyyy-MM-dd HH:mm:ss", "9999-12-31 23:59:59"},
        {DateTime(2024, 3, 5), "at yyyy!", "at 2024!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToString(c.format), c.text);
    }
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9).ToString(), "2024-03-05 07:08:09");
}

class DateTimeClock : public ::testing::Test {
protected:
    // Without this reset, later tests in the same process would still read a manual clock.
    void TearDown() override { DateTime::ResetClockSource(); }
};

TEST_F(DateTimeClock, NowFollowsAnInjectedClockThatTestsSetAndMove) {
    // The test keeps its own shared pointer, so it can move the clock after handing it over.
    auto clock = std::make_shared<ManualWallClock>(DateTime(2024, 5, 1, 9, 30, 0));
    DateTime::SetClockSource(clock);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 1, 9, 30, 0));
    clock->Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 1, 11, 0, 0));
    clock->Advance(-TimeSpan::FromDays(2));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 4, 29, 11, 0, 0));
    clock->Set(DateTime::Max());
    // Moving the clock saturates like date arithmetic, so a clock at Max stays there.
    clock->Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(DateTime::Now(), DateTime::Max());
}

TEST_F(DateTimeClock, EverySwapOfTheSourceCountsAtOnceOnEveryThread) {
    const DateTime early(2001, 2, 3, 4, 5, 6);
    const DateTime late(2030, 1, 1);
    auto first = std::make_shared<ManualWallClock>(early);
    DateTime::SetClockSource(first);
    EXPECT_EQ(DateTime::Now(), early);
    // The swap hands back the source it replaced, which lets a caller put it back later, as
    // happens below.
    auto previous = DateTime::SetClockSource(std::make_shared<ManualWallClock>(late));
    EXPECT_EQ(previous, first);
    EXPECT_EQ(DateTime::Now(), late);
    DateTime seenElsewhere;
    // Joining at once makes the other thread's write to seenElsewhere complete before it is read.
    // The thread never set a source itself, so the source cannot be per thread.
    std::thread([&] { seenElsewhere = DateTime::Now(); }).join();
    EXPECT_EQ(seenElsewhere, late);
    DateTime::SetClockSource(previous);
    EXPECT_EQ(DateTime::Now(), early);
    DateTime::ResetClockSource();
    EXPECT_GT(DateTime::Now(), early);
}

TEST_F(DateTimeClock, ResetAndNullRestoreTheLocalSystemClock) {
    // A manual clock at Min makes a failed restore obvious, since its time would be far below the
    // expected one.
    DateTime::SetClockSource(std::make_shared<ManualWallClock>(DateTime::Min()));
    DateTime::SetClockSource(nullptr);
    // Read before Now(), so the expected time can only be equal or earlier. It also lacks the
    // fraction of a second, and the five seconds allowed below cover that and a slow run.
    const std::time_t before = std::time(nullptr);
    const DateTime now = DateTime::Now();
    std::tm local{};
    localtime_r(&before, &local);
    // std::tm counts years from 1900 and months from 0. Its seconds may reach 60 on a leap second,
    // which the constructor would refuse with an exception, so they are capped at 59.
    const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    EXPECT_GE(now, expected);
    EXPECT_LT(now - expected, TimeSpan::FromSeconds(5));

    DateTime::SetClockSource(std::make_shared<ManualWallClock>(DateTime::Min()));
    DateTime::ResetClockSource();
    EXPECT_GE(DateTime::Now(), expected);
}

}  // namespace
}  // namespace Engine
