#include "engine/random/Random.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Words at or above the last whole multiple of the span are redrawn so that no value is favoured.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    return NextUnit();
}

float Random::Range(float min, float max) {
    return NextBetween(min, max);
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        // Two statements: the order of evaluating constructor arguments is up to the compiler.
        const float x = NextBetween(-1.0f, 1.0f);
        const float y = NextBetween(-1.0f, 1.0f);
        const Vector2 point(x, y);
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

std::string Random::Guid() {
    return NextGuid();
}

std::string Random::GuidWithDashes() {
    const std::string plain = NextGuid();
    return plain.substr(0, 8) + '-' + plain.substr(8, 4) + '-' + plain.substr(12, 4) + '-' +
           plain.substr(16, 4) + '-' + plain.substr(20);
}

std::string Random::NextGuid() {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t word = 0; word < 4; ++word) {
        const std::uint32_t bits = NextBits();
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[word * 4 + i] = static_cast<std::uint8_t>(bits >> (24 - 8 * i));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(32);
    for (std::uint8_t byte : bytes) {
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0F]);
    }
    return text;
}

float Random::NextUnit() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    constexpr float kLargest = 16777215.0f;
    return static_cast<float>(NextBits() >> 8) / kLargest;
}

float Random::NextBetween(float min, float max) {
    const float t = NextUnit();
    // Separate statements keep compilers from fusing these into one multiply-add, which would
    // round differently on devices that have the instruction.
    const float span = max - min;
    const float offset = span * t;
    const float value = min + offset;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace Engine
