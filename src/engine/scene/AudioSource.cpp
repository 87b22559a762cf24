/*
 * Tracks whether a clip is playing and passes each change on to the scene's sink when there is
 * one. The _playing flag ties the methods together: volume and mute changes reach the sink only
 * while it is set, and it also decides whether the source asks for frames. One-shots leave it
 * untouched.
 */
#include "engine/scene/AudioSource.h"

#include "engine/scene/AudioSink.h"
#include "engine/scene/Scene.h"

namespace Engine {

void AudioSource::SetVolume(float volume) {
    _volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (_playing && GetScene().GetAudioSink() != nullptr) {
        GetScene().GetAudioSink()->SetSourceVolume(this, EffectiveVolume());
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_playing && GetScene().GetAudioSink() != nullptr) {
        GetScene().GetAudioSink()->SetSourceVolume(this, EffectiveVolume());
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    AudioSink* sink = GetScene().GetAudioSink();
    // A replay stops the source's earlier sound before starting the new one.
    if (_playing && sink != nullptr) {
        sink->StopSource(this);
    }
    _playing = true;
    _elapsed = 0.0f;
    if (sink != nullptr) {
        sink->PlayClip(clip, EffectiveVolume(), loop, this);
    }
}

void AudioSource::Stop() {
    if (!_playing) {
        return;
    }
    _playing = false;
    if (AudioSink* sink = GetScene().GetAudioSink()) {
        sink->StopSource(this);
    }
}

void AudioSource::PlayOneShot(std::string_view oneShotClip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (AudioSink* sink = GetScene().GetAudioSink()) {
        sink->PlayOneShot(oneShotClip, EffectiveVolume() * volumeScale, this);
    }
}

void AudioSource::OnStart() {
    if (playOnStart) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// Runs only for a non-looping play of known length. With clipLength 0.5 and frames of 0.2 the play
// ends on the third, at 0.6; the sink is not told.
void AudioSource::OnFrame(float dt) {
    _elapsed += dt;
    if (_elapsed >= clipLength) {
        _playing = false;
    }
}

}  // namespace Engine
