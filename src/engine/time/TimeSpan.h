/*
 * Stores a length of time as one signed 64-bit tick count. Fractional amounts enter through
 * FromUnits, which leaves rounding and clamping to RoundToTicks, while sums, differences and
 * negation go through the two saturating helpers. The Total getters give the whole span in one
 * unit as a double; the component getters split it into parts as a clock display would. Instances
 * change only by assignment, += and -=.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace Engine {

namespace TimeDetail {

constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // The builtin reports overflow instead of invoking undefined behaviour. A sum can overflow
    // only when both operands have the same sign, so the sign of b tells which bound was crossed:
    // max + 1 gives max.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        // A difference overflows only when the signs differ, or for 0 minus the minimum; a
        // negative b therefore means the result was too large.
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

// Whole ticks of value * ticksPerUnit, rounded half away from zero and clamped to +-limit; NaN is 0.
std::int64_t RoundToTicks(double value, double ticksPerUnit, std::int64_t limit);

}  // namespace TimeDetail

// A signed duration in 100-ns ticks whose arithmetic saturates at Min and Max instead of overflowing.
class TimeSpan {
public:
    // Each larger unit builds on the one before, so a day is 864,000,000,000 ticks and the 64-bit
    // range covers about 10.6 million days either way.
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan Min() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }
    static constexpr TimeSpan Max() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }
    // Fractional amounts round to the nearest tick, so a clock moved by 1/60 s a frame keeps pace.
    static TimeSpan FromMilliseconds(double milliseconds) {
        return FromUnits(milliseconds, kTicksPerMillisecond);
    }
    // One sixtieth of a second is 166,666.67 ticks and is stored as 166,667.
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
    static TimeSpan FromDays(double days) { return FromUnits(days, kTicksPerDay); }

    constexpr std::int64_t Ticks() const { return _ticks; }

    // A double holds integers exactly up to 2^53, so the totals of longer spans can be off by some
    // ticks.
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }

    // Components truncate toward zero, so a negative span has negative components.
    constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
    // The division drops the smaller units and the remainder drops whole days: -90 minutes gives
    // -1 here and -30 from Minutes().
    constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

    // Min() has no positive counterpart in 64 bits, so its duration is Max(), one tick short.
    constexpr TimeSpan Duration() const { return _ticks < 0 ? -*this : *this; }

    constexpr TimeSpan operator-() const { return TimeSpan(TimeDetail::SaturatingSub(0, _ticks)); }
    constexpr TimeSpan operator+(TimeSpan other) const {
        return TimeSpan(TimeDetail::SaturatingAdd(_ticks, other._ticks));
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        return TimeSpan(TimeDetail::SaturatingSub(_ticks, other._ticks));
    }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // Compares the tick counts, and being defaulted it also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    explicit constexpr TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
        constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max();
        const std::int64_t ticks = TimeDetail::RoundToTicks(value, static_cast<double>(ticksPerUnit), kLimit);
        // RoundToTicks clamps to a symmetric range whose lower end is one tick above the true
        // minimum. Mapping that end to Min() makes FromDays(-1e9) saturate to the same value as
        // the arithmetic does.
        return ticks <= -kLimit ? Min() : TimeSpan(ticks);
    }

    std::int64_t _ticks = 0;
};

}  // namespace Engine
