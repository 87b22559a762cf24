/*
 * Gives a clip name a short synthesized sound. Pick hashes the name to a recipe number and a
 * playback rate, and Make renders a recipe one sample at a time from an oscillator or noise shaped
 * by a volume curve. Neither keeps state between calls, so equal arguments give equal results.
 */
#include "platform/sdl/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Platform::Sdl {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Deterministic noise so that the same recipe always sounds the same.
struct Noise {
    // The state must not be zero, because the shifts and xors below would then return zero for
    // ever; from a nonzero seed zero is unreachable.
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32 bits to 0..2, then the subtraction centres them on zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Rises linearly to 1 over attack, then falls as a square to 0 at length: with 0.003 and 0.09, t =
// 0.0465 is halfway down and gives 0.25.
float Envelope(float t, float attack, float length) {
    if (t < attack) {
        return t / attack;
    }
    const float rest = (t - attack) / (length - attack);
    return rest >= 1.0f ? 0.0f : (1.0f - rest) * (1.0f - rest);
}

}  // namespace

std::vector<float> SoundSynth::Make(int recipe, int sampleRate) {
    static constexpr float kLengths[kRecipes] = {0.09f, 0.22f, 0.14f, 0.03f, 0.28f, 0.45f, 0.16f, 0.12f};
    // The second modulo brings negative recipes into range: -1 becomes 7.
    const int index = ((recipe % kRecipes) + kRecipes) % kRecipes;
    const float length = kLengths[index];
    const float rate = static_cast<float>(sampleRate);
    const int count = static_cast<int>(length * rate);
    std::vector<float> samples(static_cast<std::size_t>(count));
    Noise noise;
    float phase = 0.0f;
    float low = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        float v = 0.0f;
        switch (index) {
            case 0:  // blip
                v = std::sin(kTau * 880.0f * t) * Envelope(t, 0.003f, length);
                break;
            case 1: {  // coin: two square-ish steps up
                const float f = t < 0.07f ? 988.0f : 1319.0f;
                // Accumulating the phase keeps the wave continuous when the frequency changes.
                phase += f / rate;
                v = (std::fmod(phase, 1.0f) < 0.5f ? 0.35f : -0.35f) * Envelope(t, 0.002f, length);
                break;
            }
            case 2: {  // pop: a falling sine
                // Falls from 600 Hz to about 208 Hz at 0.14 s.
                phase += (600.0f - 2800.0f * t) / rate;
                v = std::sin(kTau * phase) * Envelope(t, 0.002f, length);
                break;
            }
            case 3:  // click
                v = noise.Next() * Envelope(t, 0.001f, length);
                break;
            case 4:  // whoosh: low-passed noise swelling and fading
                low += (noise.Next() - low) * 0.08f;
                // The half sine is zero at both ends, so the noise starts and stops without a
                // click.
                v = low * 2.5f * std::sin(std::numbers::pi_v<float> * t / length);
                break;
            case 5:  // chime: a major triad ringing out
                v = (std::sin(kTau * 660.0f * t) + std::sin(kTau * 831.0f * t) +
                     std::sin(kTau * 990.0f * t)) *
                    0.3f * Envelope(t, 0.004f, length);
                break;
            case 6: {  // thud: a low sweep
                phase += (150.0f - 400.0f * t) / rate;
                v = std::sin(kTau * phase) * Envelope(t, 0.002f, length);
                break;
            }
            default: {  // buzz: a soft sawtooth
                phase += 220.0f / rate;
                v = (std::fmod(phase, 1.0f) * 2.0f - 1.0f) * 0.3f * Envelope(t, 0.004f, length);
                break;
            }
        }
        samples[static_cast<std::size_t>(i)] = v * 0.5f;
    }
    return samples;
}

SoundSynth::Choice SoundSynth::Pick(std::string_view clip) {
    std::uint32_t h = 2166136261u;
    for (const char c : clip) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    Choice choice;
    choice.recipe = static_cast<int>(h % static_cast<std::uint32_t>(kRecipes));
    // Takes bits above those that chose the recipe; the result runs from 0.85 to 1.20.
    choice.pitch = 0.85f + static_cast<float>((h >> 8) % 36u) / 100.0f;
    return choice;
}

}  // namespace Platform::Sdl
