/*
 * Checks that SoundSynth gives a usable burst of samples for each recipe number, and that a clip
 * name maps to the same recipe and pitch on repeated calls.
 */
#include "platform/sdl/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {
namespace {

TEST(SoundSynthTests, EveryRecipeIsShortAudibleAndInRange) {
    for (int recipe = 0; recipe < SoundSynth::kRecipes; ++recipe) {
        const std::vector<float> samples = SoundSynth::Make(recipe, 44100);
        ASSERT_GT(samples.size(), 100u) << recipe;
        // At 44100 samples a second this keeps each sound under one second.
        EXPECT_LT(samples.size(), 44100u) << recipe;
        float peak = 0.0f;
        for (const float s : samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.05f) << recipe;
        EXPECT_LE(peak, 1.0f) << recipe;
    }
}

TEST(SoundSynthTests, AClipNameAlwaysPicksTheSameSound) {
    const SoundSynth::Choice a = SoundSynth::Pick("coin_collect");
    const SoundSynth::Choice b = SoundSynth::Pick("coin_collect");
    EXPECT_EQ(a.recipe, b.recipe);
    EXPECT_EQ(a.pitch, b.pitch);
    EXPECT_GE(a.pitch, 0.85f);
    EXPECT_LE(a.pitch, 1.21f);
    // Clips may share a recipe, so the test asks just that one of clip1 to clip19 differs from
    // clip0.
    int distinct = 0;
    const SoundSynth::Choice first = SoundSynth::Pick("clip0");
    for (int i = 1; i < 20; ++i) {
        distinct += SoundSynth::Pick("clip" + std::to_string(i)).recipe != first.recipe ? 1 : 0;
    }
    EXPECT_GT(distinct, 0);
}

}  // namespace
}  // namespace Platform::Sdl
