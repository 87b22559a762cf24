#include "game/gameplay/farm/field/Vegetable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "game/core/modules/PoolModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/gameplay/farm/field/Case.h"
#include "game/gameplay/farm/field/FieldTapDetector.h"
#include "game/gameplay/farm/field/FieldView.h"
#include "game/gameplay/field/CycleSession.h"
#include "game/interface/framework/InterfaceModule.h"
#include "game/interface/scroll/StageScroll.h"

namespace Gameplay::Farm {
namespace {

using Core::Modules::SaveModule;

constexpr double kFrame = 1.0 / 60.0;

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
    // A field's ground against the farm camera as it stands after the frame, when the frame is drawn.
    static bool GroundOnCamera(int number = 0) {
        const Engine::Rect view = Core::Game::References()->scrollCamera->WorldViewRect();
        const Engine::Rect ground = At(number).View()->spriteRenderer->WorldBounds();
        return ground.max.x >= view.min.x && ground.min.x <= view.max.x && ground.max.y >= view.min.y &&
               ground.min.y <= view.max.y;
    }

    static void SetCameraY(float y) {
        Core::Game::References()->scrollCamera->GetNode().SetLocalPosition({0.0f, y, -10.0f});
    }

    // Runs one frame and checks every sprite against the ground; gives whether they are shown.
    bool FrameShows(const std::vector<Vegetable*>& vegetables, const char* phase) {
        game.Platform().Frames(1, kFrame);
        const bool shown = GroundOnCamera();
        for (const Vegetable* vegetable : vegetables) {
            EXPECT_EQ(vegetable->spriteRenderer->Enabled(), shown) << phase << " at " << Now();
        }
        return shown;
    }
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

TEST_F(VegetableTest, VegetablesAreDrawnOnlyWhileTheirFieldIsOnCameraFromTheFrameItChanges) {
    GrowFieldZero();
    const std::vector<Vegetable*> vegetables = Vegetables(0);
    ASSERT_EQ(vegetables.size(), 5u);
    auto& scroll = *Core::Game::Get<Core::Modules::InterfaceModule>()->stageScroll.Get();

    // A flick from the bare ground between fields 1 and 2: field 0 leaves the top of the screen while the
    // camera glides on, moved in the frame's own update.
    SetCameraY(-10.0f);
    ASSERT_TRUE(FrameShows(vegetables, "before the flick"));
    Engine::Vector2 at{540.0f, 960.0f - 7.0f * 75.0f};
    game.Platform().PointerDown(0, at);
    FrameShows(vegetables, "down");
    for (int i = 0; i < 10; ++i) {
        at.y += 3.0f * 75.0f / 10.0f;
        game.Platform().PointerMove(0, at);
        ASSERT_TRUE(FrameShows(vegetables, "dragging"));
    }
    game.Platform().PointerUp(0, at);
    bool shown = FrameShows(vegetables, "released");
    ASSERT_TRUE(shown);
    ASSERT_GT(scroll.CurrentSpeed(), 0.0f);
    while (shown && scroll.CurrentSpeed() > 0.0f) {
        shown = FrameShows(vegetables, "gliding");
    }
    EXPECT_FALSE(shown) << "field 0 should leave the camera during the glide";

    // In flight to the crate they still follow their field, both ways.
    SetCameraY(0.0f);
    ASSERT_TRUE(FrameShows(vegetables, "back"));
    for (Vegetable* vegetable : vegetables) {
        vegetable->Collect(false);
    }
    game.Platform().Frames(10, kFrame);
    ASSERT_NE(vegetables.front()->MoveSequence(), nullptr);
    SetCameraY(-20.0f);
    EXPECT_FALSE(FrameShows(vegetables, "flying off camera"));
    SetCameraY(0.0f);
    EXPECT_TRUE(FrameShows(vegetables, "flying on camera"));
    ASSERT_TRUE(game.Platform().RunUntil([] { return Crate().Vegetables() == 5.0; }, 8.0));

    // Planted again while the field is away, a vegetable from the pool is hidden at once, not from its
    // next frame on, and comes back with the field.
    SetCameraY(-20.0f);
    game.Platform().Frames(1, kFrame);
    VegetableSlot& slot = *At(0).slots.front();
    slot.Seed(*At(0).VegetableDetails());
    const std::vector<Vegetable*> planted{slot.Vegetable()};
    EXPECT_FALSE(planted.front()->spriteRenderer->Enabled());
    EXPECT_FALSE(FrameShows(planted, "planted off camera"));
    SetCameraY(0.0f);
    EXPECT_TRUE(FrameShows(planted, "planted, back on camera"));

    // The ground's reach is worked out again when it grows or moves, with the camera still.
    SetCameraY(-20.0f);
    ASSERT_FALSE(FrameShows(planted, "away again"));
    Engine::SpriteRenderer& ground = *At(0).View()->spriteRenderer;
    const Engine::Vector2 size = ground.size;
    ground.size.y = 10.0f;
    EXPECT_TRUE(FrameShows(planted, "taller ground"));
    ground.size = size;
    EXPECT_FALSE(FrameShows(planted, "ground as it was"));
    const Engine::Vector3 place = ground.GetNode().LocalPosition();
    ground.GetNode().SetLocalPosition(place + Engine::Vector3{0.0f, -4.0f, 0.0f});
    EXPECT_TRUE(FrameShows(planted, "lower ground"));
    ground.GetNode().SetLocalPosition(place);
    EXPECT_FALSE(FrameShows(planted, "ground back"));
}

// The fields share one look at the camera a frame, yet each shows or hides its own vegetables, and a field
// switched off leaves its sprites as they are until it is back.
TEST_F(VegetableTest, EachFieldFollowsTheCameraOnItsOwn) {
    Buy(1);
    GrowFieldZero();
    game.Platform().Tap(At(1).GetNode().FindInChildren<FieldTapDetector>()->GetNode());
    ASSERT_TRUE(game.Platform().RunUntil([] { return Machine(1).IsCollecting(); }, 6.0));
    const std::vector<Vegetable*> first = Vegetables(0);
    const std::vector<Vegetable*> second = Vegetables(1);
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(second.size(), 5u);
    auto frame = [&](float cameraY, const char* phase) {
        SetCameraY(cameraY);
        game.Platform().Frames(1, kFrame);
        for (int number : {0, 1}) {
            for (const Vegetable* vegetable : number == 0 ? first : second) {
                EXPECT_EQ(vegetable->spriteRenderer->Enabled(), GroundOnCamera(number))
                    << phase << ", field " << number << " at camera y " << cameraY;
            }
        }
    };
    // From field 0 down past field 1: somewhere on the way only field 1 is on camera.
    bool apart = false;
    for (float y = 0.0f; y >= -40.0f; y -= 0.25f) {
        frame(y, "sweeping down");
        apart = apart || (GroundOnCamera(0) != GroundOnCamera(1));
    }
    EXPECT_TRUE(apart) << "the sweep should show one field without the other";
    for (float y = -40.0f; y <= 0.0f; y += 0.25f) {
        frame(y, "sweeping up");
    }

    // Field 1 switched off while it leaves the camera: its sprites keep the flag they had.
    ASSERT_TRUE(GroundOnCamera(1));
    At(1).GetNode().SetActive(false);
    SetCameraY(-40.0f);
    game.Platform().Frames(2, kFrame);
    ASSERT_FALSE(GroundOnCamera(1));
    for (const Vegetable* vegetable : second) {
        EXPECT_TRUE(vegetable->spriteRenderer->Enabled());
    }
    for (const Vegetable* vegetable : first) {
        EXPECT_EQ(vegetable->spriteRenderer->Enabled(), GroundOnCamera(0));
    }
    At(1).GetNode().SetActive(true);
    frame(-40.0f, "field 1 back");
    frame(0.0f, "home");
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
