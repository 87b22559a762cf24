#pragma once

#include <string>

#include "engine/events/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/IInitializable.h"
#include "game/core/Pool.h"
#include "game/core/particles/IncomingVegetablesParticle.h"

namespace Gameplay {
class Particle;
}
namespace Particles {
class ICurrencyEffect;
}

namespace Core::Modules {

class AudioModule;
class InterfaceModule;
class PoolModule;
class ReferenceModule;

// Plays the pooled effects for a fixed time and gives them back: the tap effect under every finger tap,
// particles, floating amounts, vegetable icons, and the currency flights to the HUD counters.
class ParticleModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "ParticleModule";
    static constexpr double TapEffectSeconds = 1.0;
    static constexpr double VegetableParticleSeconds = 3.0;
    static constexpr double CurrencyParticleSeconds = 4.0;
    static constexpr double BoxCoinsQuantity = 5.0;

    // Scene objects kept for the scene's use.
    Engine::Ref<Engine::Node> factoryMoneyParticle;
    Engine::Ref<Engine::Node> carMoneyParticle;
    Engine::Ref<Particles::IncomingVegetablesParticle> incomingVegetables;

    void Initialize() override;

    void SpawnTapEffect(const Engine::Finger& finger);
    void PlayParticle(Pool<Gameplay::Particle>& pool, float duration, Engine::Vector3 position,
                      Engine::Node* parent);
    // A location amount is shown only while the locations map is.
    void PlayCurrencyParticle(double amount, bool isMain, Engine::Vector3 position, Engine::Node* parent,
                              bool isDiamond, bool isLocation);
    void PlayVegetableParticle(int amount, const std::string& vegetableSprite, Engine::Node* parent);
    // Flights to the counters' targets; each throws std::logic_error when the scene has no such target.
    void PlayCoinsEffect(double quantity, Engine::Vector2 spawnPos);
    void PlayDiamondsEffect(double quantity, Engine::Vector2 spawnPos);
    void PlayDollarsEffect(double quantity, Engine::Vector2 spawnPos);
    // From a spot of the farm, which its scrolling camera may have moved under the interface.
    void PlayBoxCoinsEffect(Engine::Vector2 spawnPos);
    // A farm position as the interface's camera sees the same screen point; unchanged without both cameras.
    Engine::Vector2 FarmToInterface(Engine::Vector2 farmPos) const;

private:
    template <class T>
    void ReturnLater(Pool<T>& pool, T* object, double seconds);
    void PlayCurrencyEffect(Pool<Particles::ICurrencyEffect>& pool, double quantity, Engine::Vector2 spawnPos,
                            const Engine::Ref<Engine::Node>& target, const char* targetName);
    PoolModule& Pools() const;
    ReferenceModule& References() const;

    PoolModule* _poolModule = nullptr;
    ReferenceModule* _referenceModule = nullptr;
    InterfaceModule* _interfaceModule = nullptr;
    AudioModule* _audioModule = nullptr;
    Engine::Subscription _fingerTap;
};

}  // namespace Core::Modules
