#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace Engine {

class WallClock;

// A wall-clock date and time in 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian, no time zone),
// whose arithmetic saturates at Min and Max so sentinel dates never overflow.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Tick 0, the same as Min().
    constexpr DateTime() = default;
    // Throws std::out_of_range for a field outside the calendar.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    // Ticks outside [0, kMaxTicks] clamp to Min or Max.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks);
    }
    static constexpr DateTime Min() { return DateTime(std::int64_t{0}); }
    static constexpr DateTime Max() { return DateTime(kMaxTicks); }

    // The device's local wall clock, read through the current clock source.
    static DateTime Now();
    // The clock source is one of the engine's two process-wide seams: tests and the headless back end
    // replace it to set and move "now"; null restores the system clock. Returns the previous source so a
    // scope can put it back.
    static std::shared_ptr<const WallClock> SetClockSource(std::shared_ptr<const WallClock> clock);
    static void ResetClockSource();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerMillisecond % 1000); }

    // Fractional amounts round to the nearest tick, like TimeSpan::FromSeconds and its siblings.
    DateTime AddMilliseconds(double milliseconds) const {
        return AddUnits(milliseconds, TimeSpan::kTicksPerMillisecond);
    }
    DateTime AddSeconds(double seconds) const { return AddUnits(seconds, TimeSpan::kTicksPerSecond); }
    DateTime AddMinutes(double minutes) const { return AddUnits(minutes, TimeSpan::kTicksPerMinute); }
    DateTime AddHours(double hours) const { return AddUnits(hours, TimeSpan::kTicksPerHour); }
    DateTime AddDays(double days) const { return AddUnits(days, TimeSpan::kTicksPerDay); }
    constexpr DateTime AddTicks(std::int64_t ticks) const {
        return FromTicks(TimeDetail::SaturatingAdd(_ticks, ticks));
    }
    constexpr DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

    constexpr DateTime operator+(TimeSpan span) const { return Add(span); }
    constexpr DateTime operator-(TimeSpan span) const {
        return FromTicks(TimeDetail::SaturatingSub(_ticks, span.Ticks()));
    }
    // Never overflows: any two dates lie within kMaxTicks of each other.
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr auto operator<=>(const DateTime&) const = default;

    // Patterns yyyy, MM, dd, HH, mm, ss and fff; every other character is copied as it is.
    std::string ToString(std::string_view format) const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

private:
    explicit constexpr DateTime(std::int64_t ticks) : _ticks(ticks) {}

    DateTime AddUnits(double value, std::int64_t ticksPerUnit) const;

    std::int64_t _ticks = 0;
};

}  // namespace Engine
