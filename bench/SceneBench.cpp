/*
 * Times point casts, frame updates and draw collection on two synthetic scenes. Button scenes feed
 * the casts, which differ in what moved since the last one: nothing, the panels or a single
 * button. Farm scenes feed the updates and the collection of drawables. Each benchmark builds its
 * scene before the timed loop and keeps it through the iterations, so moves made in one iteration
 * carry over to the next.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/physics/PointCasts.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"

namespace {

using namespace Engine;

// 500 buttons over a 25 x 20 grid under ten panels, overlapping their neighbours, some turned, each with a
// sprite on a sorting layer: the shape of a busy screen of the game.
void BuildButtons(Scene& scene) {
    std::vector<Node*> panels;
    for (int p = 0; p < 10; ++p) {
        Node& panel = scene.CreateNode("panel" + std::to_string(p));
        // The x scales run from 1.00 to 1.09. They are set before the buttons are placed, since
        // scaling a panel later would pull its buttons off the grid.
        panel.SetLocalScale({1.0f + 0.01f * static_cast<float>(p), 1.0f, 1.0f});
        panels.push_back(&panel);
    }
    for (int i = 0; i < 500; ++i) {
        Node& node = scene.CreateNode("button" + std::to_string(i), panels[static_cast<std::size_t>(i % 10)]);
        // The grid is laid out in world space, whatever the panel's scale. Button 137 hangs under
        // panel 7 and lands in column 12, row 5, at (9.6, 4.0, -0.04).
        node.SetPosition({static_cast<float>(i % 25) * 0.8f, static_cast<float>(i / 25) * 0.8f,
                          -0.01f * static_cast<float>(i % 7)});
        if (i % 5 == 0) {
            node.SetLocalEulerAngles({0, 0, 15});
        }
        auto& sprite = node.AddComponent<SpriteRenderer>("button");
        sprite.SetSortingLayerName(i % 3 == 0 ? "UI" : "MapUI");
        sprite.sortingOrder = i % 4;
        node.AddComponent<TapBox>();
    }
}

// The steps 7 and 3 share no factor with 25 and 20, so the 64 points fall on different grid cells
// in scattered order. Point 10 takes column 20 and row 10, giving (16.3, 8.2).
std::vector<Vector2> CastPoints() {
    std::vector<Vector2> points;
    for (int i = 0; i < 64; ++i) {
        points.push_back(
            {static_cast<float>(i * 7 % 25) * 0.8f + 0.3f, static_cast<float>(i * 3 % 20) * 0.8f + 0.2f});
    }
    return points;
}

void BM_PointCast500(benchmark::State& state) {
    Scene scene;
    BuildButtons(scene);
    const std::vector<Vector2> points = CastPoints();
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const CastHit hit = PointCasts::HitAt(scene, points[next]);
        hits += hit ? 1 : 0;
        next = (next + 1) % points.size();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointCast500);

// The same cast right after every button moved: the cached world matrices are all stale.
void BM_PointCast500AfterMove(benchmark::State& state) {
    Scene scene;
    BuildButtons(scene);
    const std::vector<Vector2> points = CastPoints();
    std::size_t next = 0;
    float shift = 0.0f;
    for (auto _ : state) {
        // The offset differs from the last one on every pass, so each move is a real one, and it
        // returns to 0 after passing 0.5 to keep the buttons near the cast points. Moving the ten
        // roots carries all 500 buttons along.
        shift = shift > 0.5f ? 0.0f : shift + 0.001f;
        for (Node* panel : scene.Roots()) {
            panel->SetLocalPosition({shift, 0, 0});
        }
        benchmark::DoNotOptimize(PointCasts::HitAt(scene, points[next]));
        next = (next + 1) % points.size();
    }
}
BENCHMARK(BM_PointCast500AfterMove);

// The common frame: one button moved by a tween since the last cast.
void BM_PointCast500AfterOneMove(benchmark::State& state) {
    Scene scene;
    BuildButtons(scene);
    const std::vector<Vector2> points = CastPoints();
    Node& moving = *scene.Roots()[3]->GetChild(7);
    const Vector3 home = moving.Position();
    std::size_t next = 0;
    float shift = 0.0f;
    for (auto _ : state) {
        shift = shift > 0.5f ? 0.0f : shift + 0.001f;
        moving.SetPosition(home + Vector3{shift, 0, 0});
        benchmark::DoNotOptimize(PointCasts::HitAt(scene, points[next]));
        next = (next + 1) % points.size();
    }
}
BENCHMARK(BM_PointCast500AfterOneMove);

class Spinner : public Component {
public:
    bool WantsFrame() const override { return true; }

protected:
    void OnFrame(float dt) override {
        // At 60 frames a second this adds 1.5 degrees a frame. The angle is not wrapped, and the x
        // position grows with it, replacing the place BuildFarm gave the leaf.
        _angle += 90.0f * dt;
        GetNode().SetLocalEulerAngles({0, 0, _angle});
        GetNode().SetLocalPosition({_angle * 0.001f, 0, 0});
    }

private:
    float _angle = 0.0f;
};

// 2,000 nodes three levels deep (20 roots, 180 groups, 1,800 leaves), 1,000 sprites, and 100 updating
// components that move and turn their nodes.
void BuildFarm(Scene& scene) {
    std::size_t leafIndex = 0;
    for (int r = 0; r < 20; ++r) {
        Node& root = scene.CreateNode("root");
        for (int g = 0; g < 9; ++g) {
            Node& group = scene.CreateNode("group", &root);
            for (int l = 0; l < 10; ++l, ++leafIndex) {
                Node& leaf = scene.CreateNode("leaf", &group);
                leaf.SetLocalPosition({static_cast<float>(l), static_cast<float>(g), 0});
                // The index runs on across groups, so 5 of every 9 leaves give 1,000 sprites out
                // of 1,800. A multiple of 18 is also one of 9, so each of the 100 spinners sits on
                // a leaf with a sprite.
                if (leafIndex % 9 < 5) {
                    leaf.AddComponent<SpriteRenderer>("crop").sortingOrder = l;
                }
                if (leafIndex % 18 == 0) {
                    leaf.AddComponent<Spinner>();
                }
            }
        }
    }
}

void BM_SceneUpdate2000(benchmark::State& state) {
    Scene scene;
    BuildFarm(scene);
    for (auto _ : state) {
        // The hook and destroy steps of App::Frame in the same order, without its scheduler,
        // tweens or input.
        scene.RunStarts();
        scene.RunFrames(1.0f / 60.0f);
        scene.FlushDestroyed();
    }
    state.counters["nodes"] = static_cast<double>(scene.NodeCount());
    state.counters["updaters"] = static_cast<double>(scene.FindAll<Spinner>().size());
    state.counters["sprites"] = static_cast<double>(scene.FindAll<SpriteRenderer>().size());
}
BENCHMARK(BM_SceneUpdate2000);

// A frame with churn: one short-lived effect node made and destroyed each frame.
void BM_SceneUpdate2000WithChurn(benchmark::State& state) {
    Scene scene;
    BuildFarm(scene);
    Node* previous = nullptr;
    for (auto _ : state) {
        Node& effect = scene.CreateNode("effect", scene.Roots()[3]);
        effect.AddComponent<SpriteRenderer>("spark");
        if (previous != nullptr) {
            // Destroys are deferred to FlushDestroyed, so the old and the new effect both exist
            // during the hooks. The pointer must move on to the new node before the flush frees
            // the old one.
            scene.Destroy(*previous);
        }
        previous = &effect;
        scene.RunStarts();
        scene.RunFrames(1.0f / 60.0f);
        scene.FlushDestroyed();
    }
}
BENCHMARK(BM_SceneUpdate2000WithChurn);

void BM_CollectDrawables2000(benchmark::State& state) {
    Scene scene;
    BuildFarm(scene);
    auto& camera = scene.CreateNode("camera").AddComponent<Camera>();
    // Kept outside the loop so that storage grown by one collection can serve the next.
    std::vector<DrawItem> items;
    for (auto _ : state) {
        scene.CollectDrawables(camera, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_CollectDrawables2000);

}  // namespace
