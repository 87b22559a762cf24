#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/core/particles/FloatAnimation.h"

namespace Core::Modules {
class BoostersModule;
}

namespace Particles {

// A floating amount: the coin or diamond icon and the formatted amount, gold while a global booster runs,
// drawn above the farm, the HUD or the locations map.
class CurrencyParticleScript : public Engine::Component {
public:
    static constexpr std::string_view TopUILayer = "TopUI";
    static constexpr std::string_view MapUILayer = "MapUI";
    static constexpr std::string_view LocationLayer = "Locations";

    Engine::Ref<Engine::TextRenderer> particleCoinsAmount;

    void Play(double amount, bool isMain, bool isLocation);
    // The text draws its icon itself, so one renderer carries both the render and the sorting layer.
    void SetLocation(bool isMain, bool isLocation);

protected:
    void OnCreate() override;

private:
    Engine::Ref<FloatAnimation> _animation;
    Core::Modules::BoostersModule* _boostersModule = nullptr;
};

}  // namespace Particles
