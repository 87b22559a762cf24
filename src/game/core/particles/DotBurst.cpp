/*
 * Mirrors a particle system's play with a ring of sprite dots. OnStart creates the dots hidden,
 * and OnFrame then polls the system: the first playing frame aims the ring, and later ones only
 * move, shrink and fade it by the system's own time. _shown marks a play in progress and tells
 * OnFrame when to aim anew.
 */
#include "game/core/particles/DotBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Scene.h"

namespace Particles {
namespace {

// Each play turns the ring by the golden angle, so bursts in a row do not look stamped.
constexpr float kGoldenAngle = 2.39996323f;

}  // namespace

bool DotBurst::WantsFrame() const {
    const auto* system = _system.Get();
    // _shown keeps the frames coming once the system has stopped, so that one more OnFrame can
    // hide the dots.
    return _shown || (system != nullptr && system->IsPlaying());
}

void DotBurst::OnStart() {
    _system = GetNode().GetComponent<Engine::ParticleSystem>();
    for (int i = 0; i < count; ++i) {
        Engine::Node& dot = GetScene().CreateNode("Dot" + std::to_string(i), &GetNode());
        dot.SetLocalPosition({});
        auto& renderer = dot.AddComponent<Engine::SpriteRenderer>(sprite);
        renderer.color = color;
        renderer.size = {size, size};
        renderer.sortingOrder = sortingOrder;
        renderer.SetSortingLayerName(sortingLayer);
        dot.SetActive(false);
        _dots.emplace_back(&renderer);
    }
}

void DotBurst::OnFrame(float) {
    const auto* system = _system.Get();
    if (system == nullptr || !system->IsPlaying()) {
        Hide();
        return;
    }
    if (!_shown) {
        ++_plays;
        AimDots();
    }
    // A duration of 0 or less counts as finished, which avoids the division.
    const float progress =
        system->duration > 0.0f ? std::clamp(system->Time() / system->duration, 0.0f, 1.0f) : 1.0f;
    Show(progress);
}

void DotBurst::AimDots() {
    const float turn = kGoldenAngle * static_cast<float>(_plays);
    // Spaces the dots evenly: 8 dots stand 45 degrees apart. The max keeps a count of 0 out of the
    // division.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(std::max(count, 1));
    // Show indexes both vectors with one counter, so their sizes must match.
    _directions.resize(_dots.size());
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        const float angle = turn + step * static_cast<float>(i);
        _directions[i] = {std::cos(angle), std::sin(angle)};
    }
}

// Runs every frame of a play, so the ring's directions are worked out once when the play begins.
void DotBurst::Show(float progress) {
    _shown = true;
    // Fast at first, then slowing: at progress 0.5 the dots have covered 0.75 of the distance, at
    // scale 0.7 and half their opacity.
    const float travelled = distance * (1.0f - (1.0f - progress) * (1.0f - progress));
    const float scale = 1.0f - 0.6f * progress;
    const float alpha = color.a * (1.0f - progress);
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        auto* renderer = _dots[i].Get();
        if (renderer == nullptr) {
            continue;
        }
        const Engine::Vector2 direction = _directions[i];
        Engine::Node& dot = renderer->GetNode();
        dot.SetActive(true);
        dot.SetLocalPosition({direction.x * travelled, direction.y * travelled, 0.0f});
        dot.SetLocalScale({scale, scale, 1.0f});
        renderer->SetAlpha(alpha);
    }
}

void DotBurst::Hide() {
    if (!_shown) {
        return;
    }
    _shown = false;
    for (auto& dot : _dots) {
        if (auto* renderer = dot.Get()) {
            renderer->GetNode().SetActive(false);
        }
    }
}

}  // namespace Particles
