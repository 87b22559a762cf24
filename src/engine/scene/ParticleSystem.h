#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// A stand-in for an effect that plays for a duration (or loops); drawing the particles is the back end's.
// Play on a node that is not active does nothing; deactivating or disabling stops it.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    // Plays at OnStart and again on each re-activation.
    bool playOnStart = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    bool WantsFrame() const override { return _playing; }
    bool MayWantFrame() const override { return true; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    float _time = 0.0f;
    bool _playing = false;
    bool _startedOnce = false;
};

}  // namespace Engine
