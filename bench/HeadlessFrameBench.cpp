#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Wait.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace Engine;

// Long enough that nothing ends while the benchmark runs.
constexpr float kForever = 1.0e7f;

Routine WaitLong() {
    co_await Wait::Seconds(kForever);
}

Routine WaitForFlag(const bool& flag) {
    co_await Wait::Until([&flag] { return flag; });
}

// 2,000 nodes under 40 panels: 500 sprites, 200 texts, 100 buttons with colliders, the rest plain holders;
// 300 tweens moving, scaling and fading sprites, and 200 routines waiting on time or on a condition.
void BuildBusyFarm(App& app, const bool& flag) {
    Scene& scene = app.GetScene();
    Node& cameraNode = scene.CreateNode("camera");
    cameraNode.SetPosition({0, 0, -10});
    cameraNode.AddComponent<Camera>();
    std::vector<Node*> panels;
    for (int p = 0; p < 40; ++p) {
        panels.push_back(&scene.CreateNode("panel" + std::to_string(p)));
    }
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; static_cast<int>(scene.NodeCount()) < 2000; ++i) {
        Node& node = scene.CreateNode("item" + std::to_string(i), panels[static_cast<std::size_t>(i % 40)]);
        // Spread over the camera's view, so that a finger crosses buttons.
        node.SetLocalPosition(
            {static_cast<float>(i % 14) * 0.4f - 2.6f, static_cast<float>(i / 14 % 25) * 0.4f - 4.8f, 0});
        if (i < 500) {
            auto& sprite = node.AddComponent<SpriteRenderer>("crop");
            sprite.sortingOrder = i % 7;
            sprites.push_back(&sprite);
        } else if (i < 700) {
            node.AddComponent<TextRenderer>("12.5K");
        } else if (i < 800) {
            node.AddComponent<TapBox>();
        }
    }
    for (int t = 0; t < 300; ++t) {
        SpriteRenderer& sprite = *sprites[static_cast<std::size_t>(t)];
        switch (t % 3) {
            case 0:
                app.Tweens().MoveLocalY(sprite.GetNode(), 100.0f, kForever);
                break;
            case 1:
                app.Tweens().Scale(sprite.GetNode(), 2.0f, kForever);
                break;
            default:
                app.Tweens().Fade(sprite, 0.0f, kForever);
                break;
        }
    }
    for (int r = 0; r < 200; ++r) {
        if (r % 2 == 0) {
            app.GetScheduler().Start(WaitLong());
        } else {
            app.GetScheduler().Start(WaitForFlag(flag));
        }
    }
}

void BM_HeadlessFrame2000(benchmark::State& state) {
    Headless::HeadlessPlatform platform;
    const bool flag = false;
    BuildBusyFarm(platform.App(), flag);
    platform.Frames(2);
    for (auto _ : state) {
        platform.Frames(1);
    }
    state.counters["nodes"] = static_cast<double>(platform.App().GetScene().NodeCount());
    state.counters["tweens"] = platform.LiveTweens();
    state.counters["routines"] = platform.RunningRoutines();
}
BENCHMARK(BM_HeadlessFrame2000)->Unit(benchmark::kMicrosecond);

// The same frame with a finger held down and moving over the buttons: a point cast per frame after the
// tweens have moved things.
void BM_HeadlessFrame2000WithFinger(benchmark::State& state) {
    Headless::HeadlessPlatform platform;
    const bool flag = false;
    BuildBusyFarm(platform.App(), flag);
    platform.PointerDown(0, {100, 100});
    platform.Frames(2);
    constexpr float kRow = 300.0f;  // pixels up: the rows of buttons
    float x = 100.0f;
    for (auto _ : state) {
        x = x > 1000.0f ? 100.0f : x + 3.0f;
        platform.PointerMove(0, {x, kRow});
        platform.Frames(1);
    }
    int hits = 0;
    int samples = 0;
    for (float sx = 100.0f; sx <= 1000.0f; sx += 3.0f, ++samples) {
        hits += PointerDispatcher::HitTest(platform.App().GetScene(), {sx, kRow}) != nullptr ? 1 : 0;
    }
    state.counters["overButton"] = static_cast<double>(hits) / static_cast<double>(samples);
}
BENCHMARK(BM_HeadlessFrame2000WithFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
