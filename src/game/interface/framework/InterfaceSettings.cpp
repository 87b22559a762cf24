#include "game/interface/framework/InterfaceSettings.h"

#include "game/core/Game.h"
#include "game/core/modules/CameraSettingsModule.h"
#include "game/core/modules/ConfigModule.h"

namespace Interface {
namespace {

using Core::Modules::CameraSettingsModule;
using Core::Modules::ConfigModule;

template <class Config>
float AnimationTimeOf(const Config* config) {
    if constexpr (requires(const Config& c) { c.uiAnimationTime; }) {
        if (config != nullptr) {
            return config->uiAnimationTime;
        }
    }
    return InterfaceSettings::kDefaultUiAnimationTime;
}

template <class Config>
float BackdropAlphaOf(const Config* config) {
    if constexpr (requires(const Config& c) { c.modalBackdropAlpha; }) {
        if (config != nullptr) {
            return config->modalBackdropAlpha;
        }
    }
    return InterfaceSettings::kDefaultModalBackdropAlpha;
}

template <class Camera>
Engine::Vector3 TargetScaleOf(const Camera* camera) {
    if constexpr (requires(const Camera& c) { c.targetScale; }) {
        if (camera != nullptr) {
            return camera->targetScale;
        }
    }
    return Engine::Vector3::One();
}

template <class Camera>
float OrthographicSizeOf(const Camera* camera) {
    if constexpr (requires(const Camera& c) { c.GetOrtoSize(); }) {
        if (camera != nullptr) {
            return camera->GetOrtoSize();
        }
    }
    return 0.0f;
}

}  // namespace

float InterfaceSettings::UiAnimationTime() {
    return AnimationTimeOf(Core::Game::TryGet<ConfigModule>());
}

float InterfaceSettings::ModalBackdropAlpha() {
    return BackdropAlphaOf(Core::Game::TryGet<ConfigModule>());
}

Engine::Vector3 InterfaceSettings::TargetScale() {
    return TargetScaleOf(Core::Game::TryGet<CameraSettingsModule>());
}

float InterfaceSettings::OrthographicSize() {
    return OrthographicSizeOf(Core::Game::TryGet<CameraSettingsModule>());
}

}  // namespace Interface
