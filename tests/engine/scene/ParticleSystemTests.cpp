/*
 * Runs particle systems through a scene's frame loop and checks their play state and clock. Time
 * moves only through RunFrame, while Play, Stop and SetActive must take effect at once, which is
 * why several checks follow those calls with no frame between.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/LifecycleProbe.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

using Testing::RunFrame;

TEST(ParticleSystem, PlaysForItsDurationOrLoops) {
    Scene scene;
    auto& burst = scene.CreateNode("burst").AddComponent<ParticleSystem>();
    burst.duration = 0.5f;
    auto& smoke = scene.CreateNode("smoke").AddComponent<ParticleSystem>();
    smoke.duration = 0.5f;
    smoke.loop = true;
    burst.Play();
    smoke.Play();
    RunFrame(scene, 0.25f);  // a component starts and updates in the same frame
    EXPECT_TRUE(burst.IsPlaying());
    RunFrame(scene, 0.25f);
    EXPECT_FALSE(burst.IsPlaying());
    RunFrame(scene, 0.25f);
    EXPECT_TRUE(smoke.IsPlaying());
    // Three frames of 0.25 add up to 0.75, and the loop wraps at 0.5, which leaves 0.25 on the
    // clock.
    EXPECT_NEAR(smoke.Time(), 0.25f, 1e-5f);
    smoke.Stop();
    EXPECT_FALSE(smoke.IsPlaying());
}

TEST(ParticleSystem, InactiveDoesNotPlayAndDeactivationStops) {
    Scene scene;
    Node& node = scene.CreateNode("fx");
    auto& fx = node.AddComponent<ParticleSystem>();
    fx.playOnStart = true;
    RunFrame(scene);
    EXPECT_TRUE(fx.IsPlaying());  // played at Start
    node.SetActive(false);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_FALSE(fx.IsPlaying());
    node.SetActive(true);
    // No frame runs after SetActive(true), so playback has to resume inside that call.
    EXPECT_TRUE(fx.IsPlaying());  // plays again on re-activation
}

}  // namespace
}  // namespace Engine
