/*
 * Turns a gate's finish date into what its panel shows. Nothing is stored: callers pass the finish
 * date and the current time. Price and bar take the same path, from the time left to a clamped
 * fraction of the duration to a linear blend, and both check HasDuration first.
 */
#include "game/gameplay/gates/ProgressGateTimer.h"

#include <algorithm>
#include <cmath>

#include "game/core/config/RemoteConfig.h"
#include "game/utils/DoubleExtensions.h"
#include "game/utils/TimeSpanExtensions.h"

namespace Gameplay {
namespace {

double Lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

// Needs a positive whole, which the callers ensure through HasDuration. The clamp gives 0 once the
// finish has passed and 1 when more than the full duration is left.
double Fraction(double left, double whole) {
    return std::clamp(left / whole, 0.0, 1.0);
}

}  // namespace

Engine::TimeSpan ProgressGateTimer::TimeLeft(Engine::DateTime finishDate, Engine::DateTime now) {
    return finishDate - now;
}

int ProgressGateTimer::CurrentDiamondsPrice(const Parameters& parameters, Engine::DateTime finishDate,
                                            Engine::DateTime now, int minimum) {
    if (!HasDuration(parameters)) {
        return minimum;
    }
    const double t = Fraction(TimeLeft(finishDate, now).TotalMinutes(), parameters.duration);
    // With 30 of 60 minutes left, a full price of 100 and a minimum of 10, t is 0.5 and the price
    // is 55.
    const double price = std::floor(Lerp(minimum, parameters.diamondsPrice, t));
    // Capped before the cast, since converting a double beyond the int range is undefined. The
    // outer max also covers a full price set below the minimum.
    return std::max(minimum, static_cast<int>(std::min(price, 2.0e9)));
}

int ProgressGateTimer::CurrentDiamondsPrice(const Parameters& parameters, Engine::DateTime finishDate,
                                            Engine::DateTime now) {
    return CurrentDiamondsPrice(parameters, finishDate, now,
                                static_cast<int>(SDK::RemoteConfig::MinDiamondsGatePrice.Value()));
}

float ProgressGateTimer::BarTarget(const Parameters& parameters, Engine::DateTime finishDate,
                                   Engine::DateTime now, float empty) {
    if (!HasDuration(parameters)) {
        return empty;
    }
    // The duration is in minutes, hence the factor 60. With half the time left, an empty position
    // of -4.25 gives -2.125.
    const double t = Fraction(TimeLeft(finishDate, now).TotalSeconds(), parameters.duration * 60.0);
    return static_cast<float>(Lerp(empty, 0.0, t));
}

Engine::DateTime ProgressGateTimer::FinishFrom(const Parameters& parameters, Engine::DateTime now) {
    return now + Engine::TimeSpan::FromMinutes(parameters.duration);
}

std::string ProgressGateTimer::TimeLeftText(Engine::TimeSpan left) {
    return Utils::Extensions::TimeSpanExtensions::ToGameFormat(left, false);
}

std::string ProgressGateTimer::DiamondsPriceText(int price) {
    return "<sprite=0>" + std::to_string(price);
}

std::string ProgressGateTimer::AdTimeText(double minutes) {
    return "-" + MinutesText(minutes);
}

std::string ProgressGateTimer::MinutesText(double minutes) {
    return Utils::Extensions::DoubleExtensions::FormatMinutes(minutes);
}

}  // namespace Gameplay
