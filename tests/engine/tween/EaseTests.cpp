/*
 * Checks the easing function that maps a progress value to an eased one, first at chosen points
 * and then at both ends of the curves. Default gives the same values as OutQuad, and progress
 * outside 0 to 1 is clamped.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct EaseCase {
    Ease ease;
    float progress;
    float expected;
};

TEST(Ease, CurvesAtChosenPoints) {
    // OutQuad at 0.25 is 1 - 0.75² = 0.4375. InOutQuad at 0.25 is 2 · 0.25² = 0.125, and at 0.75
    // it mirrors that to 0.875.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::Linear, 0.8f, 0.8f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},  {Ease::Default, 0.5f, 0.75f},     {Ease::Default, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},   {Ease::InQuad, 0.25f, 0.0625f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutQuad, -1.0f, 0.0f},
        {Ease::InOutQuad, 2.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_FLOAT_EQ(EaseValue(c.ease, c.progress), c.expected)
            << "ease " << static_cast<int>(c.ease) << " at " << c.progress;
    }
}

// Equality is exact here, so a curve may not end a rounding error short of its target.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : {Ease::Default, Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad}) {
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    }
}

}  // namespace
}  // namespace Engine
