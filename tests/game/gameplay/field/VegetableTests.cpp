#include "game/gameplay/farm/field/Vegetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/field/CycleSession.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

struct VegetableTest : GameTests::CycleSession {
    // Buys field 0 and runs one manual cycle up to collecting, or only into watering.
    void GrowFieldZero(bool toTheEnd = true) {
        Buy(0);
        game.Platform().Tap(At(0).GetNode().FindInChildren<FieldTapDetector>()->GetNode());
        ASSERT_TRUE(Machine(0).IsActive());
        if (toTheEnd) {
            ASSERT_TRUE(game.Platform().RunUntil([] { return Machine(0).IsCollecting(); }, 6.0));
        } else {
            ASSERT_TRUE(game.Platform().RunUntil([] { return PlantedCount(0) == 5; }, 3.0));
            game.Platform().Advance(0.5);
        }
    }
    static std::vector<const Engine::Node*> Nodes(const std::vector<Vegetable*>& vegetables) {
        std::vector<const Engine::Node*> nodes;
        for (const Vegetable* vegetable : vegetables) {
            nodes.push_back(&vegetable->GetNode());
        }
        return nodes;
    }
    static Case& Crate() { return *At(0).VegetableCase(); }
    static double Price() { return At(0).MathParams()->VegetablePrice(); }
};

TEST_F(VegetableTest, SwipingFieldZeroFillsItsCrateWithTheFieldsCrop) {
    GrowFieldZero();
    const std::vector<Vegetable*> vegetables = Vegetables(0);
    ASSERT_EQ(vegetables.size(), 5u);
    const double crops = At(0).MathParams()->Crops();
    ASSERT_GT(crops, 0.0);
    const std::size_t pulses = game.Haptics().Pulses().size();
    game.Platform().SwipeOver(Nodes(vegetables), 0.5);
    for (const Vegetable* vegetable : vegetables) {
        EXPECT_TRUE(vegetable->IsCollected());
    }
    EXPECT_EQ(game.Haptics().Pulses().size(), pulses + 5);
    ASSERT_TRUE(game.Platform().RunUntil([] { return Crate().Vegetables() == 5.0; }, 8.0));
    EXPECT_DOUBLE_EQ(Crate().Coins(), crops);
    // The cycle saw every vegetable go and the field waits for the next tap.
    EXPECT_FALSE(Machine(0).IsActive());
    EXPECT_EQ(Core::Game::Get<Core::Modules::PoolModule>()->VegetablesPool().ActiveCount(), 0u);
}

TEST_F(VegetableTest, AGrowingVegetableCannotBeSwiped) {
    GrowFieldZero(false);
    const std::vector<Vegetable*> vegetables = Vegetables(0);
    ASSERT_FALSE(vegetables.front()->CanCollect());
    game.Platform().SwipeOver(Nodes(vegetables), 0.3);
    for (const Vegetable* vegetable : vegetables) {
        EXPECT_FALSE(vegetable->IsCollected());
    }
    EXPECT_EQ(PlantedCount(0), 5);
}

TEST_F(VegetableTest, AVegetableIsNeverPaidTwice) {
    GrowFieldZero();
    Vegetable& vegetable = *Vegetables(0).front();
    game.Platform().SwipeOver({&vegetable.GetNode()}, 0.2);
    ASSERT_TRUE(vegetable.IsCollected());
    vegetable.Collect(false);
    game.Platform().SwipeOver({&vegetable.GetNode()}, 0.2);
    game.Platform().Advance(6.0);
    EXPECT_EQ(Crate().Vegetables(), 1.0);
    EXPECT_DOUBLE_EQ(Crate().Coins(), Price());
}

TEST_F(VegetableTest, TheFlightEndsAtTheCrateEntryAndSlidesInFromTheRight) {
    GrowFieldZero();
    const float entry = Crate().VegetableEnterPosition();
    struct Row {
        float offset;
        double seconds;
    };
    const std::vector<Vegetable*> vegetables = Vegetables(0);
    int row = 0;
    for (const auto& [offset, seconds] : {Row{-1.0f, 1.0}, Row{0.0f, 1.0}, Row{2.0f, 2.6}}) {
        Vegetable& vegetable = *vegetables.at(static_cast<std::size_t>(row++));
        Engine::Vector3 position = vegetable.GetNode().Position();
        position.x = entry + offset;
        vegetable.GetNode().SetPosition(position);
        float landedX = 0.0f;
        double landed = -1.0;
        const double start = Now();
        Crate().OnVegetableAdded.Set([&](double) {
            landedX = vegetable.GetNode().Position().x;
            landed = Now() - start;
        });
        vegetable.Collect(false);
        ASSERT_TRUE(game.Platform().RunUntil([&] { return landed >= 0.0; }, 4.0)) << offset;
        EXPECT_NEAR(landed, seconds, 1.5 / 60.0) << offset;
        EXPECT_NEAR(landedX, entry, 1e-3) << offset;
    }
    EXPECT_DOUBLE_EQ(Crate().Coins(), 3.0 * Price());
}

TEST_F(VegetableTest, AResetMidFlightNeitherCrashesNorCredits) {
    GrowFieldZero();
    for (Vegetable* vegetable : Vegetables(0)) {
        vegetable->Collect(false);
    }
    game.Platform().Advance(0.5);
    Core::Game::ChangeLocation(1);
    game.Platform().Advance(5.0);
    EXPECT_EQ(SaveModule::LoadNLocationValue<double>(0, "case_0_coins", -1.0), 0.0);
    EXPECT_EQ(Crate().Coins(), 0.0);
    EXPECT_EQ(PlantedCount(0), 0);
    // Back home, the crate is as the reset left it and the field takes taps again.
    Core::Game::ChangeLocation(0);
    EXPECT_EQ(Crate().Coins(), 0.0);
    EXPECT_FALSE(Machine(0).IsActive());
}

// The pools' reset destroys their vegetables, which ends their flights too; a vegetable that outlives it
// must still never land after a reset.
TEST_F(VegetableTest, AResetEndsTheFlightOfAVegetableThatLivesOn) {
    GrowFieldZero();
    const Core::VegetableDetails details = Vegetables(0).front()->Details();
    auto* pools = Core::Game::Get<Core::Modules::PoolModule>();
    Engine::Node& node = game.App().GetScene().Spawn(pools->vegetables.nodeTemplate, &At(0).GetNode());
    node.SetActive(true);
    Vegetable& vegetable = *node.GetComponent<Vegetable>();
    const Engine::Ref<Vegetable> alive(&vegetable);
    vegetable.Slot = At(0).slots.back();
    node.SetPosition(At(0).slots.back()->GetNode().Position());
    vegetable.SetVegetable(details);
    bool landed = false;
    Crate().OnVegetableAdded.Set([&](double) { landed = true; });

    vegetable.Collect(false);
    ASSERT_NE(vegetable.MoveSequence(), nullptr);
    game.Platform().Advance(0.5);
    Core::Game::OnStateReset.Raise();
    EXPECT_EQ(vegetable.MoveSequence(), nullptr);
    game.Platform().Advance(4.0);
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_FALSE(landed);
    EXPECT_EQ(Crate().Coins(), 0.0);
}

}  // namespace
}  // namespace Gameplay::Farm
