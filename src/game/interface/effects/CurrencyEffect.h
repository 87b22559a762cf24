#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Routine.h"
#include "game/core/modules/AudioFile.h"
#include "game/core/particles/ICurrencyEffect.h"
#include "game/interface/effects/CurrencyElement.h"

namespace Interface::Effects {

// A burst of currency sprites that fly from where money was earned to its counter, each adding its share
// to the displayed amount on arrival, with a ticking sound. The box variant only shows coins flying from
// a tapped carton. Runs on real time, so time scales change nothing.
class CurrencyEffect : public Engine::Component, public Particles::ICurrencyEffect {
public:
    static constexpr int kMinSprites = 2;
    static constexpr int kMaxSprites = 50;
    static constexpr int kMinBoxSprites = 3;
    static constexpr int kMaxBoxSpritesExclusive = 6;
    static constexpr float kSpread = 3.0f;
    static constexpr float kBoxSpread = 1.0f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kStartWaitSeconds = 0.15f;
    static constexpr float kMaxStartDelay = 0.6f;
    static constexpr float kFirstTickSeconds = 0.2f;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kMaxTicks = 20;

    // The flying sprite; its node carries a CurrencyElement and a SpriteRenderer.
    Engine::Scene::NodeTemplate currencyTemplate;
    bool isBox = false;
    bool isCoinsEffect = false;
    bool isDollarsEffect = false;
    Core::Modules::AudioFile singleElementSound;

    void SetEffectParams(double quantity, Engine::Vector2 startPos, Engine::Vector2 targetPos) override;
    Engine::Routine ShowCoinsEffect() override;
    bool AllElementsAtTarget() const;

    std::int64_t Quantity() const { return _quantity; }
    double CurrencyPerElement() const { return _currencyPerElement; }
    double CurrencyOffset() const { return _currencyOffset; }
    bool EffectEnded() const { return _effectEnded; }
    const std::vector<Engine::Ref<CurrencyElement>>& Elements() const { return _allElements; }

private:
    // Bound to one run: a reused effect starts a new run and the old ticker falls silent at once.
    Engine::Routine Ticks(std::uint64_t run);
    static float RealNow();

    std::vector<Engine::Ref<CurrencyElement>> _allElements;
    std::int64_t _quantity = 10;
    float _fullEffectTime = 0.4f;
    Engine::Vector2 _startPos;
    Engine::Vector2 _targetPos{0.0f, 12.0f};
    bool _effectEnded = false;
    double _currencyPerElement = 0.0;
    double _currencyOffset = 0.0;
    std::uint64_t _run = 0;
};

}  // namespace Interface::Effects
