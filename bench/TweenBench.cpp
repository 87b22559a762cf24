#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/core/TransformTarget.h"
#include "engine/tween/TweenManager.h"

namespace {

using Engine::Vector3;

// The least a scene node could be: plain fields behind the virtual transform interface.
class BenchTarget : public Engine::TransformTarget {
public:
    Vector3 LocalPosition() const override { return _local; }
    void SetLocalPosition(Vector3 value) override { _local = value; }
    Vector3 Position() const override { return _local; }
    void SetPosition(Vector3 value) override { _local = value; }
    Vector3 LocalScale() const override { return _scale; }
    void SetLocalScale(Vector3 value) override { _scale = value; }
    Vector3 LocalEulerAngles() const override { return _euler; }
    void SetLocalEulerAngles(Vector3 degrees) override { _euler = degrees; }
    Engine::LifeToken Life() const override { return _life.Token(); }

private:
    Vector3 _local;
    Vector3 _scale = Vector3::One();
    Vector3 _euler;
    Engine::Lifetime _life;
};

// One frame of 1,000 running MoveLocal tweens; long enough that none completes while measured.
void BM_TweenUpdate1000(benchmark::State& state) {
    constexpr int kTweens = 1000;
    std::vector<BenchTarget> targets(kTweens);
    Engine::TweenManager tweens;
    for (int i = 0; i < kTweens; ++i) {
        tweens.MoveLocal(targets[i], {static_cast<float>(i), 1.0f, 2.0f}, 1.0e7f);
    }
    tweens.Update(0.0f);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate1000);

// A growth timeline: a linear scale leg up, a callback between, a linear leg back down.
std::shared_ptr<Engine::Sequence> Growth(Engine::TweenManager& tweens, BenchTarget& target, float legSeconds,
                                         std::function<void()> between) {
    auto sequence = tweens.Sequence();
    auto up = tweens.Scale(target, 2.0f, legSeconds);
    up->SetEase(Engine::Ease::Linear);
    auto down = tweens.Scale(target, 1.0f, legSeconds);
    down->SetEase(Engine::Ease::Linear);
    sequence->Append(up).AppendCallback(std::move(between)).Append(down);
    return sequence;
}

// The farm's most common timeline: a scale leg, a callback and a second scale leg, played by a
// sequence with its own time scale. Legs long enough that no item boundary falls in a measured step.
void BM_SequenceUpdate1000(benchmark::State& state) {
    constexpr int kSequences = 1000;
    std::vector<BenchTarget> targets(kSequences);
    Engine::TweenManager tweens;
    int calls = 0;
    for (int i = 0; i < kSequences; ++i) {
        auto sequence = Growth(tweens, targets[i], 1.0e7f, [&calls] { ++calls; });
        sequence->SetTimeScale(1.5f);
    }
    tweens.Update(0.0f);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_SequenceUpdate1000);

// Whole lives of short growth timelines: made, played across their boundaries at 60 frames a second,
// completed and dropped, so that making a tween and crossing item boundaries are counted too.
void BM_SequenceLives100(benchmark::State& state) {
    constexpr int kSequences = 100;
    constexpr int kFrames = 121;  // two one-second legs at 60 frames a second, and one more
    std::vector<BenchTarget> targets(kSequences);
    Engine::TweenManager tweens;
    int completions = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSequences; ++i) {
            auto sequence = Growth(tweens, targets[i], 1.0f, [] {});
            sequence->OnComplete([&completions] { ++completions; });
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            tweens.Update(1.0f / 60.0f);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(completions);
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(BM_SequenceLives100);

}  // namespace
