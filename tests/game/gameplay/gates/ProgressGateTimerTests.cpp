/*
 * Checks the gate timer's static calculations with dates passed in, so no running game or clock is
 * needed. Price and bar both follow the share of the duration still left: the price slides from
 * the full diamond price to a minimum, the bar value from 0 to its empty position. The second test
 * feeds in the earliest and latest dates.
 */
#include "game/gameplay/gates/ProgressGateTimer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Gameplay {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

ProgressGateTimer::Parameters Gate(double duration, double price) {
    ProgressGateTimer::Parameters parameters;
    parameters.duration = duration;
    parameters.adDecreaseTime = 15;
    parameters.diamondsPrice = price;
    return parameters;
}

TEST(ProgressGateTimerTest, PriceFallsAndBarEmptiesAsTheTimeRunsOut) {
    const DateTime now = DateTime::FromTicks(TimeSpan::FromDays(800).Ticks());
    struct Case {
        double duration;
        double minutesLeft;
        int minimum;
        int price;
        float bar;
    };
    // With half the time left and a minimum of 10 the price is 10 + (100 - 10) * 0.5 = 55; a
    // minimum of 1 gives 50.5, expected as 50. Time left outside 0 to 30 counts as the nearer end,
    // a duration of zero or less as finished, and a minimum above the price wins.
    for (const Case& c : {Case{30, 30, 1, 100, 0.0f}, Case{30, 15, 1, 50, -3.875f}, Case{30, 0, 1, 1, -7.75f},
                          Case{30, -5, 1, 1, -7.75f}, Case{30, 45, 1, 100, 0.0f}, Case{0, 0, 1, 1, -7.75f},
                          Case{-3, 10, 1, 1, -7.75f}, Case{30, 0, 10, 10, -7.75f},
                          Case{30, 15, 10, 55, -3.875f}, Case{30, 15, 200, 200, -3.875f}}) {
        const auto gate = Gate(c.duration, 100);
        const DateTime finish = now + TimeSpan::FromMinutes(c.minutesLeft);
        EXPECT_EQ(ProgressGateTimer::CurrentDiamondsPrice(gate, finish, now, c.minimum), c.price)
            << c.duration << " min, " << c.minutesLeft << " left, minimum " << c.minimum;
        const float bar = ProgressGateTimer::BarTarget(gate, finish, now, ProgressGateTimer::kFieldBarEmpty);
        // Zero minutes left of a zero duration is 0 / 0 in a plain division.
        EXPECT_FALSE(std::isnan(bar));
        EXPECT_FLOAT_EQ(bar, c.bar) << c.duration << " min, " << c.minutesLeft << " left";
    }
}

TEST(ProgressGateTimerTest, TheSentinelDatesNeverOverflow) {
    const auto gate = Gate(30, 100);
    const DateTime now = DateTime::FromTicks(TimeSpan::FromDays(800).Ticks());
    EXPECT_EQ(ProgressGateTimer::CurrentDiamondsPrice(gate, DateTime::Max(), now, 1), 100);
    EXPECT_FLOAT_EQ(
        ProgressGateTimer::BarTarget(gate, DateTime::Max(), now, ProgressGateTimer::kSlotBarEmpty), 0.0f);
    EXPECT_EQ(ProgressGateTimer::CurrentDiamondsPrice(gate, DateTime::Min(), now, 1), 1);
    EXPECT_FLOAT_EQ(
        ProgressGateTimer::BarTarget(gate, DateTime::Min(), now, ProgressGateTimer::kSlotBarEmpty), -4.25f);
    // The duration is far longer than the one day left before Max, so the sum has to stop there.
    EXPECT_EQ(ProgressGateTimer::FinishFrom(Gate(1e12, 1), DateTime::Max() - TimeSpan::FromDays(1)),
              DateTime::Max());
}

}  // namespace
}  // namespace Gameplay
