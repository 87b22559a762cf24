#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

// Plays a named clip through the scene's AudioSink (silently when the scene has none).
// A source that is not active and enabled does not play; disabling or destroying it stops it.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnStart = false;
    // Seconds; a non-looping play ends by itself after it. 0 means unknown: it plays until Stop.
    float clipLength = 0.0f;

    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    void PlayOneShot(std::string_view oneShotClip, float volumeScale = 1.0f);

    bool WantsFrame() const override { return _playing && !loop && clipLength > 0.0f; }
    bool MayWantFrame() const override { return true; }

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnFrame(float dt) override;

private:
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }

    float _volume = 1.0f;
    float _elapsed = 0.0f;
    bool _mute = false;
    bool _playing = false;
};

}  // namespace Engine
