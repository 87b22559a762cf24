#pragma once

#include <string_view>

namespace Engine {

// Where audio sources send their sound; the platform's audio out implements it.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // source identifies the playing AudioSource so that it can be stopped or changed later.
    virtual void PlayClip(std::string_view clip, float volume, bool loop, const void* source) = 0;
    // A one-shot plays over what the source plays instead of replacing it; a sink that mixes one voice per
    // source must not let it cut the source's clip.
    virtual void PlayOneShot(std::string_view clip, float volume, const void* source) {
        PlayClip(clip, volume, false, source);
    }
    virtual void StopSource(const void* source) = 0;
    virtual void PauseAll(bool paused) = 0;
    virtual void SetSourceVolume(const void* /*source*/, float /*volume*/) {}
};

}  // namespace Engine
