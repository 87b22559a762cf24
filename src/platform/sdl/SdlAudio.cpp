/*
 * Mixes synthesized sounds into SDL's audio callback. The constructor opens a device, falling back
 * to the dummy driver, and renders the sound bank once; each play then adds a voice pointing into
 * that bank. The voice list is shared with the audio thread, so the calls that change it hold the
 * device lock. A device id of 0 means no audio, and the public calls then return early.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "platform/sdl/SoundSynth.h"

namespace Platform::Sdl {
namespace {

constexpr std::size_t kMaxVoices = 32;

}  // namespace

SdlAudio::SdlAudio() {
    if (!Open(nullptr) && !Open("dummy")) {
        Engine::Log::Warning(std::string("Audio: no audio device, sounds are off (") + SDL_GetError() + ")");
        return;
    }
    _bank.reserve(SoundSynth::kRecipes);
    for (int recipe = 0; recipe < SoundSynth::kRecipes; ++recipe) {
        _bank.push_back(SoundSynth::Make(recipe, _spec.freq));
    }
    // SDL opens devices paused, so the callback first runs here, once the bank is complete. The
    // bank must not change afterwards, as voices keep pointers into it.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
    // The device closes first, which ends the callback before the driver, the voices or the bank
    // go away.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_ownsDriver) {
        SDL_AudioQuit();
    }
    if (_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Null lets SDL choose the driver through the subsystem; a name starts that driver directly. The
// two flags remember which way was used, so the destructor undoes the matching one.
bool SdlAudio::Open(const char* driver) {
    if (driver == nullptr) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        _ownsSubsystem = true;
    } else {
        // The dummy driver is never picked by itself; asking for it keeps a machine without sound working.
        if (_ownsSubsystem) {
            // The first attempt may have started the subsystem and failed only at opening the
            // device.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _ownsSubsystem = false;
        }
        if (SDL_AudioInit(driver) != 0) {
            return false;
        }
        _ownsDriver = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // Allowing no format changes makes SDL convert for the hardware, so Mix can count on mono
    // floats.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &_spec, 0);
    if (_device == 0) {
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    _driver = name != nullptr ? name : "";
    return true;
}

// SDL gives the length in bytes; with one channel, 4096 bytes are 1024 frames.
void SdlAudio::Callback(void* self, Uint8* stream, int length) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      length / static_cast<int>(sizeof(float)));
}

// Runs on SDL's audio thread with the device lock held. Adds every voice into a silent buffer,
// stepping each by its own rate to change pitch.
void SdlAudio::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& voice : _voices) {
        const std::vector<float>& samples = *voice.samples;
        const double end = static_cast<double>(samples.size());
        for (int i = 0; i < frames && voice.samples != nullptr; ++i) {
            // Interpolation reads the sample after the current one, so a voice ends or wraps one
            // short of the end.
            if (voice.position >= end - 1.0) {
                if (!voice.loop) {
                    voice.samples = nullptr;
                    break;
                }
                voice.position = 0.0;
            }
            const auto at = static_cast<std::size_t>(voice.position);
            // Position 2.25 gives sample 2 plus a quarter of the step to sample 3; at rate 1.5 the
            // next position is 3.75.
            const float frac = static_cast<float>(voice.position - static_cast<double>(at));
            out[i] += (samples[at] + (samples[at + 1] - samples[at]) * frac) * voice.volume;
            voice.position += voice.rate;
        }
    }
    // Finished voices are only marked in the loop above and removed here, since erasing there
    // would upset the iteration.
    std::erase_if(_voices, [](const Voice& v) { return v.samples == nullptr; });
    for (int i = 0; i < frames; ++i) {
        // Overlapping voices can add up past full scale.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void SdlAudio::PlayClip(std::string_view clip, float volume, bool loop, const void* source) {
    if (_device == 0 || clip.empty()) {
        return;
    }
    const SoundSynth::Choice choice = SoundSynth::Pick(clip);
    const std::vector<float>& samples = _bank[static_cast<std::size_t>(choice.recipe)];
    // Mix needs two neighbouring samples; a shorter loop would read past its end.
    if (samples.size() < 2) {
        return;
    }
    // A source that replays stops itself first, so a one-shot layers over what its source already plays.
    SDL_LockAudioDevice(_device);
    if (_voices.size() >= kMaxVoices) {
        // Voices are appended, so the first is the oldest and makes room for the new sound.
        _voices.erase(_voices.begin());
    }
    _voices.push_back(Voice{&samples, 0.0, choice.pitch, std::clamp(volume, 0.0f, 1.0f), loop, source});
    SDL_UnlockAudioDevice(_device);
}

void SdlAudio::StopSource(const void* source) {
    if (_device == 0) {
        return;
    }
    SDL_LockAudioDevice(_device);
    std::erase_if(_voices, [source](const Voice& v) { return v.source == source; });
    SDL_UnlockAudioDevice(_device);
}

void SdlAudio::PauseAll(bool paused) {
    if (_device != 0) {
        // Pausing the device stops the callback, so voices keep their positions and resume where
        // they were.
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
    }
}

void SdlAudio::SetSourceVolume(const void* source, float volume) {
    if (_device == 0) {
        return;
    }
    SDL_LockAudioDevice(_device);
    // A source may own several layered voices, and all of them change.
    for (Voice& voice : _voices) {
        if (voice.source == source) {
            voice.volume = std::clamp(volume, 0.0f, 1.0f);
        }
    }
    SDL_UnlockAudioDevice(_device);
}

}  // namespace Platform::Sdl
