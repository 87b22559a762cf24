/*
 * Checks that the camera module shows the same world width on every tested screen and adapts the
 * height, the tablet scale and the tall-phone flag to the ratio. The fixture registers three bare
 * cameras and a config, and Screen then plays the part of a device whose size change makes the
 * module fit again. A last test repeats the resize in the whole game, where the fit is read after
 * one frame.
 */
#include "game/core/modules/CameraSettingsModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "game/GameSession.h"
#include "game/GameTestFolder.h"
#include "game/core/Game.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/ReferenceModule.h"

namespace Core::Modules {
namespace {

// Differs from One in x and y, so a test can tell whether the scale was applied.
const Engine::Vector3 kTabletScale{0.8f, 0.8f, 1.0f};

struct CameraSettingsTest : ::testing::Test {
    GameTests::GameTestFolder folder;
    Engine::App app;
    std::shared_ptr<CameraSettingsModule> cameras = std::make_shared<CameraSettingsModule>();
    Engine::Camera* main = nullptr;
    Engine::Camera* scroll = nullptr;
    Engine::Camera* city = nullptr;

    // The config and the camera references are registered before any test calls Initialize, which
    // fits the cameras from them.
    void SetUp() override {
        Game::SetApp(&app);
        auto references = std::make_shared<ReferenceModule>();
        main = &app.GetScene().CreateNode("MainCamera").AddComponent<Engine::Camera>();
        scroll = &app.GetScene().CreateNode("ScrollCamera").AddComponent<Engine::Camera>();
        city = &app.GetScene().CreateNode("CityCamera").AddComponent<Engine::Camera>();
        references->mainCamera = main;
        references->scrollCamera = scroll;
        references->cityCamera = city;
        auto config = std::make_shared<ConfigModule>();
        config->tabletScale = kTabletScale;
        Game::RegisterModule(config);
        Game::RegisterLocations({}, references);
        Game::RegisterModule(references);
        Game::RegisterModule(cameras);
    }

    // The density is written before the size, so whatever reacts to the size change already sees
    // the new density.
    void Screen(int width, int height, float dpi = 420.0f) {
        app.Screen().dpi = dpi;
        app.SetScreenSize(width, height);
    }
};

TEST_F(CameraSettingsTest, FitsTheFixedWidthOnEveryScreen) {
    struct Case {
        int width, height;
        float ratio, ortho, heightOffset;
        bool tabletScale, tall;
    };
    // The half width is fixed at 7.2 units, so the orthographic size is 7.2 * ratio, and the
    // height offset is twice its distance from the reference 12.8. For 1536x2048 that is 7.2 *
    // 1.3333 = 9.6 and 2 * (9.6 - 12.8) = -6.4. The last two rows pin both limits as exclusive.
    const Case cases[] = {
        {1080, 1920, 1.7778f, 12.8f, 0.0f, false, false},       // 16:9, the reference layout
        {1536, 2048, 1.3333f, 9.6f, -6.4f, true, false},        // 4:3 tablet
        {1125, 2436, 2.1653f, 15.5904f, 5.5808f, false, true},  // tall phone
        {1000, 1400, 1.4f, 10.08f, -5.44f, false, false},       // exactly 1.4 is not squat
        {1000, 2150, 2.15f, 15.48f, 5.36f, false, false},       // exactly 2.15 is not tall
    };
    // Called once, before the loop, so each case also proves that a size change alone refits the
    // cameras.
    cameras->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen(c.width, c.height);
        EXPECT_NEAR(cameras->GetRatio(), c.ratio, 1e-4);
        EXPECT_NEAR(cameras->GetOrtoSize(), c.ortho, 1e-4);
        EXPECT_NEAR(cameras->HeightOffset, c.heightOffset, 1e-4);
        EXPECT_EQ(cameras->targetScale, c.tabletScale ? kTabletScale : Engine::Vector3::One());
        EXPECT_EQ(cameras->CheckPhoneX(), c.tall);
        for (Engine::Camera* camera : {main, scroll, city}) {
            EXPECT_EQ(camera->orthographicSize, cameras->GetOrtoSize());
            EXPECT_NEAR(camera->HalfWidth(), 7.2f, 1e-4);
        }
        EXPECT_NEAR(cameras->GetScreenHeightInUnits(), 2.0f * c.ortho, 1e-4);
        // The two values are reciprocals; at 1080 pixels across 14.4 units there are 75 pixels to
        // a unit.
        EXPECT_NEAR(cameras->GetPixelsPerUnit() * cameras->GetScreenUnit(), 1.0f, 1e-6);
        EXPECT_NEAR(cameras->GetPixelsPerUnit(), c.width / 14.4f, 1e-3);
        EXPECT_EQ(cameras->GetScreenWidthInUnits(), 14.4f);
        EXPECT_EQ(cameras->GetScreenRightPos(), 7.2f);
        EXPECT_EQ(cameras->GetScreenTopPos(), cameras->GetOrtoSize());
        EXPECT_EQ(cameras->ScrollLimit, 0.0f);
    }
}

// A size of 0 by 0 has no ratio, so the 12.8 from the 1080x1920 fit must stay.
TEST_F(CameraSettingsTest, AWindowWithoutSizeKeepsTheLastFit) {
    Screen(1080, 1920);
    cameras->Initialize();
    Screen(0, 0);
    EXPECT_NEAR(cameras->GetOrtoSize(), 12.8f, 1e-4);
    EXPECT_EQ(main->orthographicSize, cameras->GetOrtoSize());
}

TEST_F(CameraSettingsTest, TabletsByDiagonalAndRatioAndNeverWithUnknownDensity) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The diagonal in pixels divided by the density gives inches: 1536x2048 is 2560 pixels, so 264
    // dpi makes about 9.7. The third row is large enough but has a ratio of 2.06, so size alone
    // doesn't make a tablet.
    const Case cases[] = {
        {1080, 1920, 420.0f, false},  // 5.2-inch phone
        {1536, 2048, 264.0f, true},   // 9.7-inch tablet
        {1440, 2960, 350.0f, false},  // 9.4 inches but taller than 2:1
        {1200, 1920, 0.0f, false},    // unknown density
        {1200, 1920, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        Screen(c.width, c.height, c.dpi);
        cameras->Initialize();
        EXPECT_EQ(cameras->IsTablet(), c.tablet);
        // Dividing by a density of 0 would give infinity, so this holds the module to a finite
        // answer for the last two rows.
        EXPECT_TRUE(std::isfinite(cameras->DeviceDiagonalSizeInInches()));
    }
    // Initialize isn't called again, so the diagonal must follow the current screen: 2560 / 256 =
    // 10.
    Screen(1536, 2048, 256.0f);
    EXPECT_NEAR(cameras->DeviceDiagonalSizeInInches(), 10.0f, 1e-4);
}

TEST(CameraSettingsSceneTest, TheGameKeepsTheWorldWidthWhenTheWindowIsResized) {
    GameTests::GameSession game;
    // 540x960 has the reference 16:9 ratio, so the size is again 12.8 with half the pixels;
    // 768x1024 below is 4:3 and gives 9.6.
    game.Platform().SetScreenSize(540, 960);
    game.Platform().Frames(1);
    auto* module = Game::Get<CameraSettingsModule>();
    Engine::Camera* main = module->MainCamera();
    ASSERT_NE(main, nullptr);
    EXPECT_NEAR(main->HalfWidth(), 7.2f, 1e-4);
    EXPECT_NEAR(main->orthographicSize, 12.8f, 1e-4);
    EXPECT_EQ(module->targetScale, Engine::Vector3::One());

    game.Platform().SetScreenSize(768, 1024);
    game.Platform().Frames(1);
    for (Engine::Camera* camera : {module->MainCamera(), module->ScrollCamera(), module->CityCamera()}) {
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->HalfWidth(), 7.2f, 1e-4);
        EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-4);
    }
    EXPECT_EQ(module->targetScale, Game::Get<ConfigModule>()->tabletScale);
    // Keeps the check above meaningful: if the game's tablet scale were One, it would pass without
    // any scaling.
    EXPECT_NE(module->targetScale, Engine::Vector3::One());
}

}  // namespace
}  // namespace Core::Modules
