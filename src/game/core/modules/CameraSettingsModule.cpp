/*
 * Sizes the orthographic cameras from the screen's height-to-width ratio, so the visible width
 * stays fixed and the visible height varies. Initialize fits once and subscribes to resizes, and
 * each fit sets the ratio and camera size first and then derives the unit measures from them. The
 * tablet test is separate and reads the screen's density when asked.
 */
#include "game/core/modules/CameraSettingsModule.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "game/core/Game.h"
#include "game/core/modules/ConfigModule.h"
#include "game/core/modules/ReferenceModule.h"

namespace Core::Modules {
namespace {

// Float limits against the float ratio: a 1000 x 1400 screen is exactly 1.4 and not squat.
constexpr float kSquatRatio = 1.4f;
// Strictly above this a screen counts as tall: 1080 x 2400 is about 2.22 and does.
constexpr float kTallRatio = 2.15f;
constexpr float kTabletMaxRatio = 2.0f;
constexpr float kTabletMinInches = 6.5f;

}  // namespace

void CameraSettingsModule::Initialize() {
    Fit();
    Engine::App* app = Game::App();
    // A repeated call fits again but does not subscribe a second time.
    if (app != nullptr && !_screenResize.Active()) {
        _screenResize = app->OnScreenResize.Subscribe([this](int, int) { Fit(); });
    }
}

Engine::ScreenInfo CameraSettingsModule::Screen() {
    Engine::App* app = Game::App();
    return app != nullptr ? app->Screen() : Engine::ScreenInfo{};
}

void CameraSettingsModule::Fit() {
    const Engine::ScreenInfo screen = Screen();
    // A minimised window reports no size; the last fit stays rather than turning into NaN.
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    // Must come first: SetScreenParams divides by the _ortoSize set here.
    SetFixedWidthScreen(screen);
    SetScreenParams(screen);
}

void CameraSettingsModule::SetFixedWidthScreen(const Engine::ScreenInfo& screen) {
    _ratio = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    // A squat screen reads its scale from ConfigModule, which therefore has to exist before the
    // first fit.
    targetScale = _ratio < kSquatRatio ? TabletScale() : Engine::Vector3::One();
    _isPhoneX = _ratio > kTallRatio;
    // Orthographic size is half the visible height. At 1080 x 1920 the ratio is about 1.78, giving
    // 12.8 and a height of 25.6 units.
    _ortoSize = _ratio * ScreenHalfWidth;
    for (Engine::Camera* camera : {MainCamera(), ScrollCamera(), CityCamera()}) {
        if (camera != nullptr) {
            camera->orthographicSize = _ortoSize;
        }
    }
}

void CameraSettingsModule::SetScreenParams(const Engine::ScreenInfo& screen) {
    const float height = static_cast<float>(screen.height);
    _pixelsPerUnit = height / (2.0f * _ortoSize);
    _screenUnit = (2.0f * _ortoSize) / height;
    _heightInUnits = 2.0f * _ortoSize;
    _widthInUnits = 2.0f * ScreenHalfWidth;
    // Zero at 16:9, positive on taller screens and negative on squatter ones: 1080 x 2400 shows 32
    // units, so 6.4.
    HeightOffset = 2.0f * _ortoSize - ReferenceHeight;
}

Engine::Camera* CameraSettingsModule::MainCamera() const {
    const ReferenceModule* references = Game::References();
    return references != nullptr ? references->mainCamera.Get() : nullptr;
}

Engine::Camera* CameraSettingsModule::ScrollCamera() const {
    const ReferenceModule* references = Game::References();
    return references != nullptr ? references->scrollCamera.Get() : nullptr;
}

Engine::Camera* CameraSettingsModule::CityCamera() const {
    const ReferenceModule* references = Game::References();
    return references != nullptr ? references->cityCamera.Get() : nullptr;
}

Engine::Vector3 CameraSettingsModule::TabletScale() const {
    return Game::Get<ConfigModule>()->tabletScale;
}

bool CameraSettingsModule::IsTablet() const {
    // Size alone is not enough: a 1080 x 2400 phone at 400 dpi measures about 6.58 inches, but its
    // ratio of 2.22 rules it out.
    return DeviceDiagonalSizeInInches() > kTabletMinInches && _ratio < kTabletMaxRatio;
}

float CameraSettingsModule::DeviceDiagonalSizeInInches() const {
    const Engine::ScreenInfo screen = Screen();
    // An unknown density would make the diagonal infinite and every such device a tablet.
    if (screen.dpi <= 0.0f) {
        return 0.0f;
    }
    // Pixels over dots per inch give inches, and Pythagoras gives the diagonal.
    const float width = static_cast<float>(screen.width) / screen.dpi;
    const float height = static_cast<float>(screen.height) / screen.dpi;
    return std::sqrt(width * width + height * height);
}

}  // namespace Core::Modules
