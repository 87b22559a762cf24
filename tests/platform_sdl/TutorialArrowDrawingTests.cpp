#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/scene/TutorialArrowTemplate.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"

namespace Platform::Sdl {
namespace {

const std::filesystem::path kContent = QUILLO_CONTENT_DIR;

// How many pixels of one row are the arrow's bright fill.
int ArrowPixels(SDL_Surface& surface, int row) {
    int count = 0;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int x = 0; x < surface.w; ++x) {
        const std::uint8_t* p = pixels + row * surface.pitch + x * 4;
        count += (p[0] > 200 && p[1] > 170 && p[2] < 120) ? 1 : 0;
    }
    return count;
}

// The arrow is drawn over its button, its wide end up and its point down at the button.
TEST(TutorialArrowDrawingTest, TheArrowIsDrawnAboveItsButtonPointingDown) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    {
        Headless::HeadlessPlatform platform;
        Engine::Scene& scene = platform.App().GetScene();
        Engine::Node& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
        cameraNode.AddComponent<Engine::Camera>().backgroundColor = Engine::Color(0.55f, 0.78f, 0.42f, 1.0f);
        Engine::Node& button = scene.CreateNode("Button");
        button.SetPosition({0.0f, -1.0f, 0.0f});
        button.AddComponent<Engine::SpriteRenderer>("button").size = {1.6f, 1.0f};
        Engine::Node& arrow = scene.Spawn(Scenes::TutorialArrowTemplate::Make({}), &button);
        arrow.SetLocalPosition({0.0f, 0.8f, 0.0f});
        platform.Frames(1);

        SpriteLibrary library;
        ASSERT_TRUE(library.Load(kContent / "sprites.json"));
        SdlRenderer renderer(software, std::move(library));
        renderer.Draw(scene);
        SDL_RenderPresent(software);
        if (const char* shot = std::getenv("QUILLO_ARROW_SHOT")) {
            renderer.Screenshot(shot);
        }
        // At 48 pixels a unit, the tip (world y -0.2) is row 250 and the wide end (y 0.8) row 202; the
        // button spans rows 264 to 312.
        const int wide = ArrowPixels(*target, 208);
        const int narrow = ArrowPixels(*target, 244);
        EXPECT_GE(wide, 16);
        EXPECT_LT(narrow, wide / 3);
        EXPECT_EQ(ArrowPixels(*target, 290), 0);
    }
    SDL_DestroyRenderer(software);
    TTF_Quit();
}

}  // namespace
}  // namespace Platform::Sdl
