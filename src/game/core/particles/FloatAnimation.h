#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Particles {

// The pop-up clip of floating amounts and icons: its target rises from where the template put it and fades
// out over the last part of the clip. Played on scaled time; deactivating stops it.
class FloatAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::Node> target;
    float duration = 1.5f;
    float rise = 1.5f;
    // Share of the clip after which the fade begins.
    float fadeFrom = 0.5f;

    // From the start, fully opaque, at the target's resting place.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool WantsFrame() const override { return _playing; }
    bool MayWantFrame() const override { return true; }

protected:
    void OnDisable() override { Stop(); }
    void OnFrame(float dt) override;

private:
    void Apply(float progress);

    Engine::Vector3 _rest;
    bool _hasRest = false;
    float _time = 0.0f;
    bool _playing = false;
};

}  // namespace Particles
