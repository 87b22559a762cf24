/*
 * Pins a node to an edge, corner or middle of the camera's view, adds its offset and moves it down
 * by the height of a display notch. Reposition does this at start and again after each screen
 * resize, taking the view's size from the camera module. The notch comes from NotchHeightFor,
 * which uses the reported cutouts on newer Android levels and a list of phone models on older
 * ones.
 */
#include "game/interface/framework/InterfacePosition.h"

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/InvariantNumber.h"
#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/interface/framework/NotchManager.h"

namespace Interface {
namespace {

std::string Number(float value) {
    return Engine::InvariantNumber::ToString(value);
}

// Cutouts are in screen pixels, y upwards from the bottom edge.
float CutoutNotch(const Engine::ScreenInfo& screen, float viewHeight) {
    const float height = static_cast<float>(screen.height);
    bool kept = false;
    float lowestMin = 0.0f;
    float highestMax = 0.0f;
    for (const Engine::PixelRect& cutout : screen.cutouts) {
        const float yMin = cutout.y;
        const float yMax = cutout.y + cutout.height;
        // Only cutouts that begin above this share of the screen's height count, so one at the
        // bottom edge does not push elements down.
        if (yMin <= InterfacePosition::kCutoutZone * height) {
            continue;
        }
        // The first kept cutout seeds both bounds; taking the minimum with the initial 0 would
        // always give 0.
        lowestMin = kept ? std::min(lowestMin, yMin) : yMin;
        highestMax = kept ? std::max(highestMax, yMax) : yMax;
        kept = true;
    }
    if (!kept || lowestMin == 0.0f || highestMax == 0.0f) {
        return 0.0f;
    }
    // A cutout may reach past the reported height, and the larger value then serves as the full
    // height. For a kept cutout from 1900 to 2000 on a screen 2000 high and a view 10 units high,
    // the notch is 100 / 2000 * 10 = 0.5 units.
    const float top = std::max(height, highestMax);
    return (top - lowestMin) / top * viewHeight;
}

}  // namespace

void InterfacePosition::OnStart() {
    // Builders set the anchor after adding the component, so the first placing waits until now.
    Reposition();
    if (Engine::App* app = Engine::App::Of(*this); app != nullptr) {
        // The camera module subscribed when the modules initialised, so it has re-fitted by the time this
        // runs.
        _screenResize = app->OnScreenResize.Subscribe([this](int, int) { Reposition(); });
    }
}

void InterfacePosition::Reposition() {
    const auto* camera = Core::Game::TryGet<Core::Modules::CameraSettingsModule>();
    if (camera == nullptr) {
        // Reposition can run many times, so the warning is given once per element.
        if (!_reportedNoCamera) {
            _reportedNoCamera = true;
            Engine::Log::Warning("InterfacePosition: no CameraSettingsModule, " + GetNode().Name() +
                                 " stays where it is");
        }
        return;
    }
    const float right = camera->GetScreenRightPos();
    const float top = camera->GetOrtoSize();

    float x = 0.0f;
    // When several flags are set, the middle wins over right and right over left; with none of
    // them x stays 0. The vertical flags below work alike, with the middle first, then bottom,
    // then top.
    if (HasFlag(location, LocationType::HorMiddle)) {
        x = 0.0f;
    } else if (HasFlag(location, LocationType::Right)) {
        x = right;
    } else if (HasFlag(location, LocationType::Left)) {
        x = -right;
    }
    float y = 0.0f;
    if (HasFlag(location, LocationType::VerMiddle)) {
        y = 0.0f;
    } else if (HasFlag(location, LocationType::Bottom)) {
        y = -top;
    } else if (HasFlag(location, LocationType::Top)) {
        y = top;
    }
    // Every anchor moves down, bottom ones too; elements that must stay put say ignoreNotch.
    notchHeight = 0.0f;
    if (!ignoreNotch) {
        notchHeight = CheckAndroidNotch();
        y -= notchHeight;
    }
    // Built from the offset and not from the node's current position, so repeated calls do not
    // drift. With a top edge at 5, an offset of -1 and a notch of 0.5, a Top element lands at y =
    // 3.5.
    const Engine::Vector3 position = offset + Engine::Vector3{x, y, 0.0f};
    GetNode().SetLocalPosition(position);
    diffY = position.y;
    // Called last, so an override sees the final position, notchHeight and diffY.
    OnReposition();
}

float InterfacePosition::CheckAndroidNotch() const {
    const Engine::App* app = Engine::App::Of(*this);
    const auto* camera = Core::Game::TryGet<Core::Modules::CameraSettingsModule>();
    if (app == nullptr || camera == nullptr) {
        return 0.0f;
    }
    return NotchHeightFor(app->Screen(), app->Device(), camera->GetScreenHeightInUnits());
}

float InterfacePosition::NotchHeightFor(const Engine::ScreenInfo& screen, const Engine::DeviceInfo& device,
                                        float viewHeight) {
    // From this level on the reported cutouts decide and the model list is not consulted.
    if (device.apiLevel >= kCutoutApiLevel) {
        for (const Engine::PixelRect& cutout : screen.cutouts) {
            Engine::Log::Info("cutout - xMin: " + Number(cutout.x) +
                              " xMax: " + Number(cutout.x + cutout.width) + " yMin: " + Number(cutout.y) +
                              " yMax: " + Number(cutout.y + cutout.height));
        }
        if (screen.cutouts.empty()) {
            // A zero width gives a ratio of 0 instead of a division by zero.
            const float ratio = screen.width > 0
                                    ? static_cast<float>(screen.height) / static_cast<float>(screen.width)
                                    : 0.0f;
            const float notch = ratio >= kForcedNotchRatio ? kForcedNotchSize : 0.0f;
            Engine::Log::Info("[Forced notch size] ratio:" + Number(ratio) + " notchSize:" + Number(notch));
            // This size is returned in view units as it is, while the cutout and listed-phone
            // results scale with viewHeight.
            return notch;
        }
        return CutoutNotch(screen, viewHeight);
    }
    return NotchManager::DeviceWithNotch(device.model) ? kListedPhoneNotch * viewHeight : 0.0f;
}

}  // namespace Interface
