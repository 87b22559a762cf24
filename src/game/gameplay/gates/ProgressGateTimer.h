#pragma once

#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/core/economy/configuration/ProgressGateParameters.h"

namespace Gameplay {

// The arithmetic every timed gate shares: the time left, the falling diamond price, the bar's target and
// the texts of its progress panel.
class ProgressGateTimer {
public:
    // Where the bar rests once empty: the field gate's art is wider than the city slot's.
    static constexpr float kFieldBarEmpty = -7.75f;
    static constexpr float kSlotBarEmpty = -4.25f;
    static constexpr float kBarSeconds = 1.0f;

    using Parameters = Core::Economy::Configuration::ProgressGateParameters;

    // A gate without a positive duration has no time to run, so it reads as finished.
    static bool HasDuration(const Parameters& parameters) { return parameters.duration > 0.0; }
    // Saturating, so the maximum and minimum sentinels never overflow.
    static Engine::TimeSpan TimeLeft(Engine::DateTime finishDate, Engine::DateTime now);
    // Falls from the full price to the minimum as the time runs out, never below the minimum.
    static int CurrentDiamondsPrice(const Parameters& parameters, Engine::DateTime finishDate,
                                    Engine::DateTime now, int minimum);
    // With the remote minimum.
    static int CurrentDiamondsPrice(const Parameters& parameters, Engine::DateTime finishDate,
                                    Engine::DateTime now);
    // 0 (full) at the start, `empty` once no time is left.
    static float BarTarget(const Parameters& parameters, Engine::DateTime finishDate, Engine::DateTime now,
                           float empty);
    // The finish date after a start now.
    static Engine::DateTime FinishFrom(const Parameters& parameters, Engine::DateTime now);

    static std::string TimeLeftText(Engine::TimeSpan left);
    static std::string DiamondsPriceText(int price);
    // "-15m" on the ad button.
    static std::string AdTimeText(double minutes);
    static std::string MinutesText(double minutes);
};

}  // namespace Gameplay
