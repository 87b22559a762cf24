/*
 * Checks the pools of a running game: a click plays a pooled tap effect, the effect goes back to
 * its pool and the next click uses it again. The fixture starts a full session, because the pools
 * get their templates and containers from the loaded game. A location change separates two kinds
 * of pool: gameplay objects are destroyed with the old farm, while effects live on. A module
 * outside a session has no pools and says so by throwing.
 */
#include "game/core/modules/PoolModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/GameSession.h"
#include "game/core/Game.h"
#include "game/core/particles/DotBurst.h"

namespace Core::Modules {
namespace {

struct PoolModuleTest : ::testing::Test {
    GameTests::GameSession game;
    // Borrowed from the running game, and valid only once SetUp has seen the session become ready.
    PoolModule* pools = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.RunUntilReady());
        pools = Game::Get<PoolModule>();
    }

    // A frame runs after the press and another after the release, so the game sees them as two
    // separate steps.
    void Click(Engine::Vector2 pixels) {
        game.Platform().PointerDown(0, pixels);
        game.Platform().Frames(1);
        game.Platform().PointerUp(0, pixels);
        game.Platform().Frames(1);
    }
};

TEST_F(PoolModuleTest, AClickAnywhereShowsTheTapEffectAsFlyingDots) {
    Click({300.0f, 500.0f});
    ASSERT_EQ(pools->TapEffectPool().ActiveCount(), 1u);
    const Engine::Node& effect = *pools->TapEffectPool().Container()->GetChild(0);
    game.Platform().Frames(3);
    const auto* burst = effect.GetComponent<Particles::DotBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->DotsShown());
    const auto dots = effect.FindAllInChildren<Engine::SpriteRenderer>();
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front()->sprite, "particle_tap");
    EXPECT_EQ(dots.front()->SortingLayerName(), "GlobalEffects");

    // A second is enough for the effect to finish. Its node is queued and not destroyed, so the
    // burst found earlier can still be asked whether its dots are hidden.
    game.Platform().Advance(1.0);
    EXPECT_FALSE(burst->DotsShown());
    EXPECT_EQ(pools->TapEffectPool().QueuedCount(), 1u);
}

// The pooled tap effect plays again on the next click; its ring turns by the golden angle each play.
TEST_F(PoolModuleTest, EachPlayOfTheTapEffectTurnsItsRing) {
    // Plays the effect once and returns the direction of its first dot. Fatal assertions need a
    // function returning void, so an empty list is reported with EXPECT and replaced by a zero
    // vector.
    auto firstDotAngle = [&] {
        Click({300.0f, 500.0f});
        const Engine::Node& effect = *pools->TapEffectPool().Container()->GetChild(0);
        game.Platform().Frames(3);
        const auto dots = effect.FindAllInChildren<Engine::SpriteRenderer>();
        EXPECT_FALSE(dots.empty());
        const Engine::Vector3 at = dots.empty() ? Engine::Vector3{} : dots.front()->GetNode().LocalPosition();
        game.Platform().Advance(1.0);
        return std::atan2(at.y, at.x);
    };
    const float first = firstDotAngle();
    // The effect must be back in the pool before the second play, since only the same object can
    // carry its turn forward.
    ASSERT_EQ(pools->TapEffectPool().QueuedCount(), 1u);
    const float second = firstDotAngle();
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    // The difference of two atan2 angles can be negative, so two full turns are added before the
    // remainder is taken. From 3.0 to -0.883 the difference is -3.883, which becomes 8.683 and
    // then 2.4.
    const float turned = std::fmod(second - first + 2.0f * twoPi, twoPi);
    EXPECT_NEAR(turned, 2.39996323f, 1e-3f);
}

TEST_F(PoolModuleTest, ALocationChangeEmptiesTheGameplayPoolsAndKeepsTheEffects) {
    Click({300.0f, 500.0f});
    // Lets the effect finish and return to its pool before the location changes.
    game.Platform().Advance(1.1);
    // This reference reads as null once its node is destroyed, so it shows whether the effect
    // survived the change.
    const Engine::Ref<Engine::Node> effect(pools->TapEffectPool().Container()->GetChild(0));

    Game::ChangeLocation(1);
    EXPECT_EQ(pools->CasesPool().ResetCount(), 1);
    EXPECT_EQ(pools->CartonsPool().ResetCount(), 1);
    EXPECT_EQ(pools->TrucksPool().ResetCount(), 1);
    EXPECT_EQ(pools->VegetablesPool().ResetCount(), 1);
    EXPECT_EQ(pools->TapEffectPool().ResetCount(), 0);
    EXPECT_EQ(pools->CoinsParticlePool().ResetCount(), 0);
    EXPECT_EQ(pools->WaterParticlePool().ResetCount(), 0);
    ASSERT_NE(effect.Get(), nullptr);

    Click({300.0f, 500.0f});
    // Still one object made in total: the second click took the surviving effect from the queue.
    EXPECT_EQ(pools->TapEffectPool().CreatedCount(), 1);
}

TEST_F(PoolModuleTest, TheFarmSceneGivesTheCartonAndTruckPoolsTheirTemplates) {
    EXPECT_TRUE(pools->CartonsPool().HasTemplate());
    EXPECT_TRUE(pools->TrucksPool().HasTemplate());
    EXPECT_NE(pools->CartonsPool().Container(), nullptr);
    EXPECT_TRUE(pools->SeedPlantParticlePool().HasTemplate());
    // Coin and diamond particles are two pools under one container node.
    EXPECT_EQ(pools->CoinsParticlePool().Container(), pools->DiamondsParticlePool().Container());
}

TEST(PoolModuleBeforeInitialize, ThePoolsAreNotThereYet) {
    // Built by hand without a session, so nothing has set it up. Access throws and does not hand
    // out an empty pool.
    PoolModule module;
    EXPECT_THROW(module.TapEffectPool(), std::logic_error);
}

}  // namespace
}  // namespace Core::Modules
