/*
 * Keeps the clock of a timed effect: it advances while playing, and stopping sets it back to zero.
 */
#include "engine/scene/ParticleSystem.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace Engine {

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    _playing = true;
    _time = 0.0f;
}

void ParticleSystem::Stop() {
    _playing = false;
    _time = 0.0f;
}

void ParticleSystem::OnStart() {
    _startedOnce = true;
    if (playOnStart) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    // The first enable comes before OnStart, which does that first Play itself.
    if (_startedOnce && playOnStart) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::OnFrame(float dt) {
    _time += dt;
    if (_time < duration) {
        return;
    }
    if (loop && duration > 0.0f) {
        // Carries the overshoot on: with duration 1, time 1.25 becomes 0.25.
        _time = std::fmod(_time, duration);
    } else {
        Stop();
    }
}

}  // namespace Engine
