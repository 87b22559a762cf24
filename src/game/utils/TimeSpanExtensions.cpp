/*
 * Breaks a tick count into whole units by integer division and joins the ones the chosen form
 * shows with their unit words. The two-argument overload only adds the current language. Fractions
 * of a second are dropped, so 59.9 seconds reads as 59.
 */
#include "game/utils/TimeSpanExtensions.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/utils/DurationUnits.h"

namespace Utils::Extensions {
namespace {

std::string Amount(std::int64_t value, std::string_view unit) {
    std::string text = Engine::InvariantNumber::ToString(value);
    text += unit;
    return text;
}

}  // namespace

std::string TimeSpanExtensions::ToGameFormat(Engine::TimeSpan span, bool compact, bool japanese) {
    using Engine::TimeSpan;
    // Clamped before the divisions, so no part of the text can be negative.
    const std::int64_t ticks = std::max<std::int64_t>(span.Ticks(), 0);
    // The remainder within the hour: 7500 seconds are 125 minutes, and 125 % 60 leaves 5 beside
    // the 2 hours.
    const std::int64_t minutes = ticks / TimeSpan::kTicksPerMinute % 60;
    const std::int64_t seconds = ticks / TimeSpan::kTicksPerSecond % 60;
    const auto hour = DurationUnits::Hour(japanese);
    const auto minute = DurationUnits::Minute(japanese);
    const auto second = DurationUnits::Second(japanese);

    if (!compact) {
        // Timers can run past a day; folding the days into the hours keeps them from reading as "1h".
        const std::int64_t hours = ticks / TimeSpan::kTicksPerHour;
        return Amount(hours, hour) + " " + Amount(minutes, minute) + " " + Amount(seconds, second);
    }
    // The day form drops the smaller units instead of rounding: 47 hours reads "1d".
    if (ticks >= TimeSpan::kTicksPerDay) {
        return Amount(ticks / TimeSpan::kTicksPerDay, DurationUnits::Day(japanese));
    }
    if (ticks >= TimeSpan::kTicksPerHour) {
        return Amount(ticks / TimeSpan::kTicksPerHour, hour) + " " + Amount(minutes, minute);
    }
    // Less than an hour is left here, so zero minutes means less than one minute in total.
    if (minutes <= 0) {
        return Amount(seconds, second);
    }
    return Amount(minutes, minute) + " " + Amount(seconds, second);
}

std::string TimeSpanExtensions::ToGameFormat(Engine::TimeSpan span, bool compact) {
    return ToGameFormat(span, compact, Core::Game::IsCurrentLanguageJapanese());
}

}  // namespace Utils::Extensions
