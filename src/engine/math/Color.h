/*
 * A constexpr colour value that defaults to opaque white and stores its components as given,
 * without clamping.
 */
#pragma once

namespace Engine {

// An RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
    // Compares the floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black at zero alpha, so WithAlpha(1) on it equals Black().
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace Engine
