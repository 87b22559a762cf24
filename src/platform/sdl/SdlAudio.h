#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/scene/AudioSink.h"

namespace Platform::Sdl {

// The desktop's audio out: plays each clip name as one of a few synthesized sounds, mixed in SDL's audio
// callback. Without an audio device it stays silent and every call is a harmless no-op.
class SdlAudio : public Engine::AudioSink {
public:
    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    bool HasDevice() const { return _device != 0; }
    const std::string& DriverName() const { return _driver; }

    void PlayClip(std::string_view clip, float volume, bool loop, const void* source) override;
    void StopSource(const void* source) override;
    void PauseAll(bool paused) override;
    void SetSourceVolume(const void* source, float volume) override;

private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        double position = 0.0;
        float rate = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        const void* source = nullptr;
    };

    bool Open(const char* driver);
    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _spec{};
    std::string _driver;
    bool _ownsSubsystem = false;
    bool _ownsDriver = false;
    std::vector<std::vector<float>> _bank;
    std::vector<Voice> _voices;
};

}  // namespace Platform::Sdl
