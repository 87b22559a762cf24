/*
 * Times number formatting, translation, rich text parsing and random draws, one small call at a
 * time. Inputs are prepared before each loop, and DoNotOptimize keeps the compiler from dropping
 * results that nothing else reads.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/random/SeededRandom.h"
#include "engine/text/InvariantNumber.h"
#include "engine/text/Localization.h"
#include "engine/text/RichText.h"

namespace {

// A HUD refreshes its numbers every frame, so number text is on the frame path.
void BM_TextNumberToString(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::InvariantNumber::ToString(value));
        // Stepping the value keeps the loop from formatting the same number on every pass.
        value += 0.25;
    }
}
BENCHMARK(BM_TextNumberToString);

void BM_TextToFixed(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::InvariantNumber::ToFixed(value, 2, true));
        value += 0.25;
    }
}
BENCHMARK(BM_TextToFixed);

void BM_TextTranslationWithNumber(benchmark::State& state) {
    Engine::Localization localization;
    // Loaded once, so the loop times the lookup and the filling in of a number but not the table's
    // setup.
    localization.LoadTable("en", {{"income", "Earn <sprite=2> %d per second, %d in total"}});
    double value = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(localization.GetTranslation("income", value));
        value += 1;
    }
}
BENCHMARK(BM_TextTranslationWithNumber);

void BM_TextRichTextParse(benchmark::State& state) {
    const std::string text =
        "Earn <sprite=2> <color=#FFD700>1.5M</color> per <b>second</b>, <color=red>now!</color>";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::RichText::Parse(text));
    }
}
BENCHMARK(BM_TextRichTextParse);

void BM_RandomRange(benchmark::State& state) {
    // A fixed seed makes every run draw the same sequence. One iteration makes an integer and a
    // float draw, so its time covers both.
    Engine::SeededRandom random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.Range(0, 1000));
        benchmark::DoNotOptimize(random.Range(0.0f, 1.0f));
    }
}
BENCHMARK(BM_RandomRange);

}  // namespace
