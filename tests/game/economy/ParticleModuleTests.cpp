/*
 * Runs the particle module against real pools on a headless platform, where time passes only as
 * the tests advance frames. Each effect is followed through one cycle: a play call takes a node
 * from its pool and places it, the effect runs for its time, and the node goes back to the queue.
 * The tests look just before and just after the expected end to pin the duration. The flights to
 * the currency counters are replaced by ScriptedFlight, which records its parameters and ends
 * after a known time.
 */
#include "game/core/modules/ParticleModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/TextRenderer.h"
#include "engine/scheduler/Wait.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"
#include "game/core/modules/BoostersModule.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/particles/CurrencyParticleScript.h"
#include "game/core/particles/ICurrencyEffect.h"
#include "game/core/particles/Particle.h"
#include "game/core/particles/VegetableParticle.h"
#include "game/interface/framework/GameColors.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/EffectsContent.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Core::Modules {
namespace {

// A stand-in for the HUD's fly-to-counter effect: it records its run and flies for a set time.
struct ScriptedFlight : Engine::Component, Particles::ICurrencyEffect {
    static constexpr double kFlightSeconds = 1.2;
    // Starts at a value no test passes, so a flight that was run without SetEffectParams shows up
    // in the comparison.
    double quantity = -1.0;
    Engine::Vector2 start;
    Engine::Vector2 target;
    int runs = 0;

    void SetEffectParams(double q, Engine::Vector2 s, Engine::Vector2 t) override {
        quantity = q;
        start = s;
        target = t;
    }
    Engine::Routine ShowCoinsEffect() override {
        ++runs;
        // The flight lasts as long as this routine, and its end is what sends the node back to the
        // pool.
        co_await Engine::Wait::Seconds(kFlightSeconds);
    }
};

struct MapInterface : InterfaceModule {
    bool mapOpened = false;
    bool IsLocationsMapOpened() const override { return mapOpened; }
};

Engine::Scene::NodeTemplate FlightTemplate() {
    return [](Engine::Scene& scene, Engine::Node* parent) -> Engine::Node& {
        Engine::Node& node = scene.CreateNode("Flight", parent);
        node.AddComponent<ScriptedFlight>();
        return node;
    };
}

// The particle module over the scene's effect pools, with the counters' targets and flight stand-ins.
struct ParticleModuleTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    Headless::HeadlessPlatform platform;
    Engine::Scene& scene = platform.App().GetScene();
    std::shared_ptr<PoolModule> pools = std::make_shared<PoolModule>();
    std::shared_ptr<ReferenceModule> references = std::make_shared<ReferenceModule>();
    std::shared_ptr<MapInterface> interfaceModule = std::make_shared<MapInterface>();
    std::shared_ptr<BoostersModule> boosters = std::make_shared<BoostersModule>();
    std::shared_ptr<AudioModule> audio = std::make_shared<AudioModule>();
    std::shared_ptr<ParticleModule> particles = std::make_shared<ParticleModule>();
    Engine::Camera* camera = nullptr;

    void SetUp() override {
        Game::SetApp(&platform.App());
        Engine::Node& cameraNode = scene.CreateNode("MainCamera");
        // Ten units in front of the z = 0 plane, which is why the tap test converts its pixels at
        // depth 10.
        cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraNode.AddComponent<Engine::Camera>();
        references->mainCamera = camera;
        references->coinsEffectTarget = &Target("Coins", {-5.0f, 11.0f});
        references->diamondsEffectTarget = &Target("Diamonds", {5.0f, 11.0f});
        references->dollarsEffectTarget = &Target("Dollars", {0.0f, 11.5f});

        Scenes::EffectTemplates::SetUpPools(*pools, scene.CreateNode("Pools"), Scenes::EffectsContent());
        pools->coinsEffect.nodeTemplate = FlightTemplate();
        pools->diamondsEffect.nodeTemplate = FlightTemplate();
        pools->dollarsEffect.nodeTemplate = FlightTemplate();
        pools->boxParticle.nodeTemplate = FlightTemplate();

        // Registered under the base type, so that code asking for the InterfaceModule gets this
        // one and its mapOpened switch.
        Game::RegisterModule<InterfaceModule>(interfaceModule);
        Game::RegisterModule(particles);
        Game::RegisterModule(pools);
        Game::RegisterModule(references);
        Game::RegisterModule(boosters);
        Game::RegisterModule(audio);
        audio->currencyEffect.clip = "currency_effect";
        audio->Initialize();
        particles->Initialize();
        pools->Initialize();
    }

    Engine::Node& Target(const char* name, Engine::Vector2 at) {
        Engine::Node& node = scene.CreateNode(name);
        // The z of 3 plays no part in a flight: targets are handed over and compared as 2D points.
        node.SetPosition({at.x, at.y, 3.0f});
        return node;
    }

    // Press and release each get a frame of their own, so two frames have passed when this
    // returns.
    void Tap(Engine::Vector2 pixels) {
        platform.PointerDown(0, pixels);
        platform.Frames(1);
        platform.PointerUp(0, pixels);
        platform.Frames(1);
    }

    // True while the pool's one object is in use. It turns false once that object is queued again,
    // and also if a second one is out, so each test must start from an unused pool.
    template <class T>
    static bool IsOut(const Pool<T>& pool) {
        return pool.ActiveCount() == 1 && pool.QueuedCount() == 0;
    }
};

TEST_F(ParticleModuleTest, ATapShowsTheTapEffectUnderTheFingerForOneSecond) {
    const Engine::Vector2 pixels{700.0f, 1200.0f};
    Tap(pixels);
    auto& pool = pools->TapEffectPool();
    ASSERT_TRUE(IsOut(pool));
    // Depth 10 from a camera at z = -10 lands on the z = 0 plane; setting z to 0 afterwards drops
    // any rounding left by the conversion.
    Engine::Vector3 expected = camera->ScreenToWorldPoint({pixels.x, pixels.y, 10.0f});
    expected.z = 0.0f;
    const Engine::Node* effect =
        pool.Container()->Children().empty() ? nullptr : pool.Container()->GetChild(0);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInTree());
    EXPECT_EQ(effect->Position(), expected);
    EXPECT_TRUE(effect->GetComponent<Engine::ParticleSystem>()->IsPlaying());

    // The two frames spent in Tap already count, so this brings the time since the press to
    // exactly one second, with the effect still out. The next 0.05 seconds take it past the end.
    platform.Advance(1.0 - 2 * Headless::HeadlessPlatform::kFrame);
    EXPECT_TRUE(IsOut(pool));
    platform.Advance(0.05);
    EXPECT_EQ(pool.QueuedCount(), 1u);
    EXPECT_FALSE(effect->ActiveFlag());

    // The second tap must take the queued node again: the created count stays at 1.
    Tap(pixels);
    EXPECT_EQ(pool.CreatedCount(), 1);
}

// Each effect goes back to its pool after its own time, measured from when it was played.
TEST_F(ParticleModuleTest, EffectsGoBackAfterOneThreeAndFourSeconds) {
    Engine::Node& crate = scene.CreateNode("Crate");
    struct Case {
        const char* name;
        double seconds;
        std::function<void()> play;
        std::function<bool()> out;
    };
    // PlayParticle is told its time, 0.6 seconds here, while the 3 and 4 seconds of the other two
    // are not passed in and belong to the effects themselves. Each case uses a different pool, so
    // IsOut sees one object at a time.
    const Case cases[] = {
        {"particle", 0.6, [&] { particles->PlayParticle(pools->WaterParticlePool(), 0.6f, {}, nullptr); },
         [&] { return IsOut(pools->WaterParticlePool()); }},
        {"vegetable", 3.0, [&] { particles->PlayVegetableParticle(3, "veg_carrot_icon", &crate); },
         [&] { return IsOut(pools->VegetableParticlePool()); }},
        {"amount", 4.0, [&] { particles->PlayCurrencyParticle(120.0, true, {}, nullptr, false, false); },
         [&] { return IsOut(pools->CoinsParticlePool()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        EXPECT_TRUE(c.out());
        // Together the two steps bracket the end by 0.02 seconds on each side: the vegetable is
        // still out at 2.98 and back at 3.02.
        platform.Advance(c.seconds - 0.02);
        EXPECT_TRUE(c.out());
        platform.Advance(0.04);
        EXPECT_FALSE(c.out());
    }
}

TEST_F(ParticleModuleTest, ALocationAmountShowsOnlyWhileTheMapIsShown) {
    // The last argument marks a location amount. These two calls differ in the one before it, and
    // with the map closed neither takes anything from the coins or the diamonds pool.
    particles->PlayCurrencyParticle(50.0, false, {}, nullptr, false, true);
    particles->PlayCurrencyParticle(50.0, false, {}, nullptr, true, true);
    EXPECT_EQ(pools->CoinsParticlePool().CreatedCount(), 0);
    EXPECT_EQ(pools->DiamondsParticlePool().CreatedCount(), 0);

    interfaceModule->mapOpened = true;
    particles->PlayCurrencyParticle(50.0, false, {}, nullptr, true, true);
    ASSERT_TRUE(IsOut(pools->DiamondsParticlePool()));
    const auto* text =
        pools->DiamondsParticlePool().Container()->GetChild(0)->FindInChildren<Engine::TextRenderer>();
    EXPECT_EQ(text->SortingLayerName(), "Locations");
}

TEST_F(ParticleModuleTest, AFloatingAmountReadsTheFormattedAmountOnItsLayerAndTurnsGoldUnderABooster) {
    Engine::Node& holder = scene.CreateNode("Holder");
    particles->PlayCurrencyParticle(1234.0, true, {1.0f, 2.0f, 0.0f}, &holder, false, false);
    particles->PlayCurrencyParticle(7.0, false, {}, nullptr, false, false);
    // The boost starts between the second and third call. The first amount still reads white
    // below, so the color is chosen when an amount is played and doesn't change afterwards.
    boosters->SetAdBoostTime(Engine::DateTime::Now().AddMinutes(10));
    particles->PlayCurrencyParticle(7.0, false, {}, nullptr, true, false);

    const auto* main = holder.GetChild(0)->FindInChildren<Engine::TextRenderer>();
    EXPECT_EQ(main->text, "<sprite=0>1.2K");
    EXPECT_EQ(main->color, Engine::Color::White());
    EXPECT_EQ(main->SortingLayerName(), "TopUI");
    EXPECT_EQ(holder.GetChild(0)->Position(), Engine::Vector3(1.0f, 2.0f, 0.0f));

    // Coins and diamonds amounts wait in one container, in the order they were made.
    const Engine::Node& shared = *pools->CoinsParticlePool().Container();
    ASSERT_EQ(shared.ChildCount(), 2u);
    const auto* map = shared.GetChild(0)->FindInChildren<Engine::TextRenderer>();
    EXPECT_EQ(map->text, "<sprite=0>7");
    EXPECT_EQ(map->SortingLayerName(), "MapUI");

    const auto* boosted = shared.GetChild(1)->FindInChildren<Engine::TextRenderer>();
    EXPECT_EQ(boosted->color, Interface::GameColors::ActiveBooster);
    EXPECT_EQ(boosted->spriteSet, "diamonds");
}

TEST_F(ParticleModuleTest, AVegetableIconPopsUpOverItsCrateAndComesBackToThePool) {
    Engine::Node& crate = scene.CreateNode("Crate");
    crate.SetPosition({2.0f, -3.0f, 0.0f});
    particles->PlayVegetableParticle(3, "veg_carrot_icon", &crate);
    ASSERT_EQ(crate.ChildCount(), 1u);
    // The reference stays usable after the pop-up ends, because the pool moves the node back under
    // its container and switches it off instead of destroying it.
    Engine::Node& popUp = *crate.GetChild(0);
    EXPECT_EQ(popUp.Position(), crate.Position());
    auto* particle = popUp.GetComponent<Particles::VegetableParticle>();
    EXPECT_EQ(particle->amount->text, "3");
    EXPECT_EQ(particle->spriteRenderer->sprite, "veg_carrot_icon");

    platform.Advance(3.05);
    EXPECT_EQ(popUp.Parent(), pools->VegetableParticlePool().Container());
    EXPECT_FALSE(popUp.ActiveFlag());
}

TEST_F(ParticleModuleTest, CurrencyFlightsGoToTheirCountersAndComeBackWhenTheyLand) {
    struct Case {
        const char* name;
        std::function<void(Engine::Vector2)> play;
        Pool<Particles::ICurrencyEffect>& pool;
        Engine::Vector2 target;
        double quantity;
    };
    // The box flight takes no amount from its caller: it carries a fixed 5 and heads for the coins
    // counter, the same target as the first case.
    const Case cases[] = {
        {"coins",
         [&](Engine::Vector2 at) { particles->PlayCoinsEffect(40.0, at); },
         pools->CoinsEffectPool(),
         {-5.0f, 11.0f},
         40.0},
        {"diamonds",
         [&](Engine::Vector2 at) { particles->PlayDiamondsEffect(3.0, at); },
         pools->DiamondsEffectPool(),
         {5.0f, 11.0f},
         3.0},
        {"dollars",
         [&](Engine::Vector2 at) { particles->PlayDollarsEffect(700.0, at); },
         pools->DollarsEffectPool(),
         {0.0f, 11.5f},
         700.0},
        {"box",
         [&](Engine::Vector2 at) { particles->PlayBoxCoinsEffect(at); },
         pools->BoxParticlePool(),
         {-5.0f, 11.0f},
         5.0},
    };
    const Engine::Vector2 spawn{1.5f, -2.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play(spawn);
        ASSERT_TRUE(IsOut(c.pool));
        Engine::Node& node = *c.pool.Container()->GetChild(0);
        auto* flight = node.GetComponent<ScriptedFlight>();
        EXPECT_EQ(flight->runs, 1);
        EXPECT_EQ(flight->quantity, c.quantity);
        EXPECT_EQ(flight->start, spawn);
        EXPECT_EQ(flight->target, c.target);
        EXPECT_EQ(node.Position(), Engine::Vector3(spawn.x, spawn.y, 0.0f));

        platform.Advance(ScriptedFlight::kFlightSeconds - 0.05);
        EXPECT_TRUE(IsOut(c.pool));
        platform.Advance(0.1);
        EXPECT_EQ(c.pool.QueuedCount(), 1u);
    }
    // One sound per flight, the box included; the clip name is the one given to the audio module
    // in SetUp.
    EXPECT_EQ(platform.Sounds().CountOf("currency_effect"), 4);
}

TEST_F(ParticleModuleTest, AFlightWithoutItsCounterIsAnError) {
    references->dollarsEffectTarget = nullptr;
    EXPECT_THROW(particles->PlayDollarsEffect(10.0, {}), std::logic_error);
    // The missing target is noticed before the pool is asked for a node, so the failed call leaves
    // nothing behind in the scene.
    EXPECT_EQ(pools->DollarsEffectPool().CreatedCount(), 0);
}

}  // namespace
}  // namespace Core::Modules
