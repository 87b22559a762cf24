/*
 * Converts between ticks and calendar fields, formats dates and reads the current time from a
 * replaceable clock. The calendar getters and ToString go from ticks through a day number to year,
 * month and day, and the constructor goes the other way. The clock source and its generation
 * counter are shared by the whole process, while each thread keeps its own copy of the source for
 * Now. Whoever changes the source must store it first and move the generation afterwards.
 */
#include "engine/time/DateTime.h"

#include <atomic>
#include <stdexcept>

#include "engine/time/SystemWallClock.h"
#include "engine/time/WallClock.h"

namespace Engine {
namespace {

// Days from 1970-01-01 to tick 0 (0001-01-01).
constexpr std::int64_t kEpochDayOffset = 719'162;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Years are counted from March, so that a leap day falls at the very end. January and February
    // therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March is month 0 here, and the 153 formula gives the days before a month: April is 1, and
    // (153 + 2) / 5 is 31. For 1970-01-01 the shifted year is 1969 and dayOfYear 306; era 4 and
    // dayOfEra 135080 then add up to 719468, so the result is 0.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

CivilDate CivilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: 146096 - 100 + 4 - 1 is 145999, which gives year 399 and not 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted months 10 and 11 are January and February, which belong to the next calendar year;
    // the line below adds it back.
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Ticks are never negative in a DateTime, so the division rounds down to the start of the day.
CivilDate CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay - kEpochDayOffset);
}

std::shared_ptr<const WallClock> SystemClock() {
    static const auto clock = std::make_shared<const SystemWallClock>();
    return clock;
}

// Never holds null: it starts with the system clock, and both setters store a real clock. Now
// relies on this when it calls through the pointer.
std::atomic<std::shared_ptr<const WallClock>>& ClockSource() {
    static std::atomic<std::shared_ptr<const WallClock>> source{SystemClock()};
    return source;
}

// Moves after every change of source. The source is read many times a frame and changed a few times a
// session, so each thread keeps the source it last loaded until this moves.
std::atomic<std::uint64_t>& SourceGeneration() {
    static std::atomic<std::uint64_t> generation{1};
    return generation;
}

struct CachedSource {
    // The shared counter starts at 1, so 0 makes the first Now on each thread load the source.
    std::uint64_t generation = 0;
    // Shares ownership, so a replaced clock lives on until each thread that cached it calls Now
    // again or ends.
    std::shared_ptr<const WallClock> clock;
};

void Require(bool inRange, const char* field) {
    if (!inRange) {
        throw std::out_of_range(std::string("DateTime: ") + field + " out of range");
    }
}

// value is never negative here: every calendar field is.
void AppendNumber(std::string& out, int value, int digits) {
    // Fills the width with zeros, then writes digits from the right: 7 in four digits is "0007".
    // Digits beyond the width would be dropped, so callers pass a width that fits the field.
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(digits), '0');
    for (std::size_t i = out.size(); i > start && value > 0; value /= 10) {
        out[--i] = static_cast<char>('0' + value % 10);
    }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    Require(year >= 1 && year <= 9999, "year");
    // Tested before the day, because DaysInMonth returns 0 for a bad month and the error would
    // then name the day.
    Require(month >= 1 && month <= 12, "month");
    Require(day >= 1 && day <= DaysInMonth(year, month), "day");
    Require(hour >= 0 && hour <= 23, "hour");
    Require(minute >= 0 && minute <= 59, "minute");
    Require(second >= 0 && second <= 59, "second");
    Require(millisecond >= 0 && millisecond <= 999, "millisecond");
    const std::int64_t days = DaysFromCivil(year, month, day) + kEpochDayOffset;
    _ticks = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
             minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
             millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::Now() {
    thread_local CachedSource cached;
    // Read before the source, so that a cached source is never older than the generation kept with it.
    const std::uint64_t generation = SourceGeneration().load(std::memory_order_acquire);
    if (cached.generation != generation) {
        // If the source changes between the two loads, a newer clock is kept under the older
        // generation; the next call sees the mismatch and loads again.
        cached.clock = ClockSource().load();
        cached.generation = generation;
    }
    return cached.clock->Now();
}

std::shared_ptr<const WallClock> DateTime::SetClockSource(std::shared_ptr<const WallClock> clock) {
    auto previous = ClockSource().exchange(clock ? std::move(clock) : SystemClock());
    // Must follow the exchange. Moved earlier, a thread could store the old clock under the new
    // generation and keep it until the next change. The release pairs with the acquire in Now.
    SourceGeneration().fetch_add(1, std::memory_order_release);
    return previous;
}

void DateTime::ResetClockSource() {
    ClockSource().store(SystemClock());
    SourceGeneration().fetch_add(1, std::memory_order_release);
}

bool DateTime::IsLeapYear(int year) {
    // 2024 and 2000 are leap years; 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilOf(_ticks).year;
}

int DateTime::Month() const {
    return CivilOf(_ticks).month;
}

int DateTime::Day() const {
    return CivilOf(_ticks).day;
}

DateTime DateTime::AddUnits(double value, std::int64_t ticksPerUnit) const {
    // The limit passed is larger than the distance between any two dates, so a shift of that size
    // passes the end of the range and AddTicks clamps it to Min or Max.
    return AddTicks(TimeDetail::RoundToTicks(value, static_cast<double>(ticksPerUnit), kMaxTicks + 1));
}

std::string DateTime::ToString(std::string_view format) const {
    const CivilDate date = CivilOf(_ticks);
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size()) {
        const std::string_view rest = format.substr(i);
        // Case matters: MM is the month and mm the minute. There is no escape, so "dd" inside a
        // word is replaced too, while a single d is copied. Each field is as wide as its pattern,
        // so the result is as long as the format.
        if (rest.starts_with("yyyy")) {
            AppendNumber(out, date.year, 4);
            i += 4;
        } else if (rest.starts_with("fff")) {
            AppendNumber(out, Millisecond(), 3);
            i += 3;
        } else if (rest.starts_with("MM") || rest.starts_with("dd") || rest.starts_with("HH") ||
                   rest.starts_with("mm") || rest.starts_with("ss")) {
            const int value = rest[0] == 'M'   ? date.month
                              : rest[0] == 'd' ? date.day
                              : rest[0] == 'H' ? Hour()
                              : rest[0] == 'm' ? Minute()
                                               : Second();
            AppendNumber(out, value, 2);
            i += 2;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

std::string DateTime::ToString() const {
    // The part below a second is cut off, not rounded.
    return ToString("yyyy-MM-dd HH:mm:ss");
}

}  // namespace Engine
