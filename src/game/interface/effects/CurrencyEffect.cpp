/*
 * Splits an amount over a burst of sprites and runs their flight as a coroutine. SetEffectParams
 * must come first: it fixes the count and shares, destroys old sprites and spawns new ones under a
 * node it then shrinks to zero. ShowCoinsEffect grows that node, gives the sprites their flight
 * parameters, moves them frame by frame until they are done, then adds the remainder and destroys
 * them. Ticks plays the sound alongside, watching the run number and the end flag.
 */
#include "game/interface/effects/CurrencyEffect.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Wait.h"
#include "game/core/Game.h"
#include "game/core/modules/AudioModule.h"

namespace Interface::Effects {
namespace {

// The lower limit is tested first, so reversed limits give the lower one.
float Clamp(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

}  // namespace

float CurrencyEffect::RealNow() {
    const Engine::App* app = Core::Game::App();
    return app != nullptr ? static_cast<float>(app->RealTimeSinceLaunch()) : 0.0f;
}

void CurrencyEffect::SetEffectParams(double quantity, Engine::Vector2 startPos, Engine::Vector2 targetPos) {
    Engine::App* app = Core::Game::App();
    if (isBox) {
        _quantity =
            app != nullptr ? app->GetRandom().Range(kMinBoxSprites, kMaxBoxSpritesExclusive) : kMinBoxSprites;
    } else {
        // One sprite per unit within the limits: 1 gives 2 sprites, 7.5 gives 7 and 1000 gives 50.
        // Clamping before the cast also keeps a huge amount from overflowing the integer.
        _quantity = static_cast<std::int64_t>(Clamp(
            static_cast<float>(quantity), static_cast<float>(kMinSprites), static_cast<float>(kMaxSprites)));
    }
    const auto count = static_cast<double>(_quantity);
    // Sprites carry whole shares and the rest is kept apart: 107 over 50 sprites is 2 each with 7
    // left over, and 1 over 2 sprites is 0 each with 1 left over.
    _currencyPerElement = std::floor(quantity / count);
    _currencyOffset = std::fmod(quantity, count);
    _startPos = startPos;
    _targetPos = targetPos;
    _effectEnded = false;
    // A ticker still waiting from an earlier run sees the changed number when it wakes and stops.
    ++_run;

    // Sprites left by a run that was cut short go with it.
    for (auto it = _allElements.rbegin(); it != _allElements.rend(); ++it) {
        if (CurrencyElement* element = it->Get()) {
            GetScene().Destroy(element->GetNode());
        }
    }
    _allElements.clear();
    Engine::Node& self = GetNode();
    // The sprites take world positions, which a zero scale could not invert.
    self.SetLocalScale(Engine::Vector3::One());
    const float spread = isBox ? kBoxSpread : kSpread;
    for (std::int64_t i = 0; i < _quantity && currencyTemplate; ++i) {
        Engine::Node& node = GetScene().Spawn(currencyTemplate, &self);
        const Engine::Vector2 offset =
            app != nullptr ? app->GetRandom().InsideUnitCircle() : Engine::Vector2{0.0f, 0.0f};
        node.SetPosition({startPos.x + offset.x * spread, startPos.y + offset.y * spread, 0.0f});
        node.SetLocalEulerAngles(Engine::Vector3::Zero());
        if (auto* element = node.GetComponent<CurrencyElement>()) {
            _allElements.emplace_back(element);
        }
    }
    // Hides the sprites until ShowCoinsEffect grows the node.
    self.SetLocalScale(Engine::Vector3::Zero());
}

bool CurrencyEffect::AllElementsAtTarget() const {
    for (const auto& ref : _allElements) {
        const CurrencyElement* element = ref.Get();
        // A sprite that no longer exists counts as arrived; otherwise the flight loop would wait
        // for it forever.
        if (element != nullptr && !element->GetElementToDestroy()) {
            return false;
        }
    }
    return true;
}

Engine::Routine CurrencyEffect::ShowCoinsEffect() {
    Engine::App* app = Core::Game::App();
    Engine::Node& self = GetNode();
    const float growStart = RealNow();
    // Lies outside the 0 to 1 range of the clamped scale, so the first call always writes.
    float grown = -1.0f;
    // Every change of scale moves all the sprites, so a full-grown effect is left alone.
    auto grow = [&self, &grown, growStart] {
        const float scale = Clamp((RealNow() - growStart) / kGrowSeconds, 0.0f, 1.0f);
        if (scale != grown) {
            grown = scale;
            self.SetLocalScale({scale, scale, scale});
        }
    };
    grow();
    // The wait is shorter than the growth: after 0.15 of 0.2 seconds the scale is about 0.75,
    // which is why the flight loop goes on calling grow.
    while (RealNow() - growStart < kStartWaitSeconds) {
        co_await Engine::Wait::NextFrame();
        grow();
    }

    if (app != nullptr) {
        app->GetScheduler().Start(Ticks(_run), {}, Engine::Segment::Update, Life());
    }
    // One start time for all sprites, so their random delays count from the same moment; box
    // sprites get no delay and leave together.
    const float startEffectTime = RealNow();
    for (const auto& ref : _allElements) {
        if (CurrencyElement* element = ref.Get()) {
            const float delay = isBox || app == nullptr ? 0.0f : app->GetRandom().Range(0.0f, kMaxStartDelay);
            element->SetElementStartParams(_targetPos, delay, startEffectTime, _fullEffectTime,
                                           _currencyPerElement, isCoinsEffect, isDollarsEffect, isBox);
        }
    }
    while (!AllElementsAtTarget()) {
        co_await Engine::Wait::NextFrame();
        // Growing shifts the sprites with their parent, so it comes before the moves, which then
        // set the world positions of those in flight.
        grow();
        const float now = RealNow();
        for (const auto& ref : _allElements) {
            if (CurrencyElement* element = ref.Get()) {
                element->MakeSingleMove(now);
            }
        }
    }

    // Adds what the whole shares left out, such as the 7 of 107; a box adds nothing.
    if (_currencyOffset > 0.0 && !isBox) {
        CurrencyElement::AddDisplayed(_currencyOffset, isCoinsEffect, isDollarsEffect);
    }
    _effectEnded = true;
    for (auto it = _allElements.rbegin(); it != _allElements.rend(); ++it) {
        if (CurrencyElement* element = it->Get()) {
            GetScene().Destroy(element->GetNode());
        }
    }
    _allElements.clear();
}

Engine::Routine CurrencyEffect::Ticks(std::uint64_t run) {
    co_await Engine::Wait::RealSeconds(kFirstTickSeconds);
    // At most 20 sounds, the last about 2.1 seconds after the ticker starts, even if the flight
    // takes longer.
    for (int tick = 0; tick < kMaxTicks && run == _run && !_effectEnded; ++tick) {
        if (auto* audio = Core::Game::TryGet<Core::Modules::AudioModule>()) {
            audio->Play(singleElementSound);
        }
        co_await Engine::Wait::RealSeconds(kTickSeconds);
    }
}

}  // namespace Interface::Effects
