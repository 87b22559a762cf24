#pragma once

#include "engine/app/ScreenInfo.h"
#include "engine/events/Subscription.h"
#include "engine/math/Vector3.h"
#include "game/core/IInitializable.h"

namespace Engine {
class Camera;
}

namespace Core::Modules {

// Fits the three orthographic cameras so that the world is always 14.4 units wide, keeps the screen
// measures the interface places things with, and classes the device (tablet scale, tall screen).
class CameraSettingsModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "CameraSettingsModule";
    static constexpr float ScreenHalfWidth = 7.2f;
    // The visible height of a 16:9 portrait screen, which the layouts were made for.
    static constexpr float ReferenceHeight = 25.6f;

    float ScrollLimit = 0.0f;
    float HeightOffset = 0.0f;
    Engine::Vector3 targetScale = Engine::Vector3::One();

    // Fits now and again whenever the app's screen changes size.
    void Initialize() override;

    Engine::Camera* MainCamera() const;
    Engine::Camera* ScrollCamera() const;
    Engine::Camera* CityCamera() const;
    Engine::Vector3 TabletScale() const;

    bool IsTablet() const;
    // 0 when the screen's density is unknown (0 or less).
    float DeviceDiagonalSizeInInches() const;
    bool CheckPhoneX() const { return _isPhoneX; }

    float GetOrtoSize() const { return _ortoSize; }
    float GetScreenTopPos() const { return _ortoSize; }
    float GetScreenRightPos() const { return ScreenHalfWidth; }
    float GetRatio() const { return _ratio; }
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    float GetScreenUnit() const { return _screenUnit; }
    float GetScreenWidthInUnits() const { return _widthInUnits; }
    float GetScreenHeightInUnits() const { return _heightInUnits; }

private:
    static Engine::ScreenInfo Screen();
    void Fit();
    void SetFixedWidthScreen(const Engine::ScreenInfo& screen);
    void SetScreenParams(const Engine::ScreenInfo& screen);

    float _ratio = 0.0f;
    float _ortoSize = 0.0f;
    float _pixelsPerUnit = 0.0f;
    float _screenUnit = 0.0f;
    float _widthInUnits = 2.0f * ScreenHalfWidth;
    float _heightInUnits = 0.0f;
    bool _isPhoneX = false;
    Engine::Subscription _screenResize;
};

}  // namespace Core::Modules
