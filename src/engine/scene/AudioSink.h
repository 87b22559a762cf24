#pragma once

#include <string_view>

namespace Engine {

// Where audio sources send their sound; the platform's audio out implements it.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // source identifies the playing AudioSource so that it can be stopped or changed later.
    virtual void PlayClip(std::string_view clip, float volume, bool loop, const void* source) = 0;
    virtual void StopSource(const void* source) = 0;
    virtual void PauseAll(bool paused) = 0;
    virtual void SetSourceVolume(const void* /*source*/, float /*volume*/) {}
};

}  // namespace Engine
