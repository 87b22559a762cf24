/*
 * Looks up the configuration and camera modules on every call and keeps no copy, so a changed
 * value counts from the next read. Each getter falls back to a fixed value when its module is
 * missing, so callers need no null checks of their own.
 */
#include "game/interface/framework/InterfaceSettings.h"

#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/core/modules/ConfigModule.h"

namespace Interface {

using Core::Modules::CameraSettingsModule;
using Core::Modules::ConfigModule;

float InterfaceSettings::UiAnimationTime() {
    const ConfigModule* config = Core::Game::TryGet<ConfigModule>();
    return config != nullptr ? config->uiAnimationTime : kDefaultUiAnimationTime;
}

float InterfaceSettings::ModalBackdropAlpha() {
    const ConfigModule* config = Core::Game::TryGet<ConfigModule>();
    return config != nullptr ? config->modalBackdropAlpha : kDefaultModalBackdropAlpha;
}

Engine::Vector3 InterfaceSettings::TargetScale() {
    const CameraSettingsModule* camera = Core::Game::TryGet<CameraSettingsModule>();
    return camera != nullptr ? camera->targetScale : Engine::Vector3::One();
}

// The 0 means "no camera", so a caller that divides by this size has to test it first.
float InterfaceSettings::OrthographicSize() {
    const CameraSettingsModule* camera = Core::Game::TryGet<CameraSettingsModule>();
    return camera != nullptr ? camera->GetOrtoSize() : 0.0f;
}

}  // namespace Interface
