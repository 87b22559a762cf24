#include <benchmark/benchmark.h>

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

}  // namespace
