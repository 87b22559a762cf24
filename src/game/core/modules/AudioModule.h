#pragma once

#include "engine/scene/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/core/IInitializable.h"
#include "game/core/modules/AudioFile.h"

namespace Core::Modules {

class InterfaceModule;

// The background music loop and the one-shot sound effects, under the player's saved switches and volumes.
class AudioModule : public Core::IInitializable {
public:
    static constexpr const char* kModuleName = "AudioModule";

    AudioFile loopMusic;
    AudioFile boxClicked;
    AudioFile slotUnlocked;
    AudioFile vegetableCollected;
    AudioFile truckDrive;
    AudioFile farmerUnlocked;
    AudioFile workerHired;
    AudioFile rankUp;
    AudioFile buttonClicked;
    AudioFile currencyEffect;
    AudioFile processorUnlocked;
    AudioFile processableUnlocked;
    AudioFile fieldTapped;
    AudioFile fieldTappedSeed;
    AudioFile fieldTappedWater;
    AudioFile fieldTappedLight;
    AudioFile upgradeUnlocked;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
    bool alwaysUnmuteAudio = false;

    // Makes the "SfxSource" and "LoopSource" objects at the main camera and starts the music.
    void Initialize() override;

    // Once on the effects source; a farm sound stays silent while the locations map is open.
    void Play(const AudioFile& sound, bool isFarmSound = false);

    float SfxVolume() const;
    void SetSfxVolume(float volume);
    float LoopVolume() const;
    void SetLoopVolume(float volume);
    bool SfxEnabled() const;
    void SetSfxEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

    bool IsSfxEnabled() const;
    bool IsMusicEnabled() const;
    void ToggleSfx();
    void ToggleMusic();

    Engine::AudioSource* SfxSource() const { return _sfxSource.Get(); }
    Engine::AudioSource* LoopSource() const { return _loopSource.Get(); }

private:
    Engine::Ref<Engine::AudioSource> MakeSource(const char* name);

    Engine::Ref<Engine::AudioSource> _sfxSource;
    Engine::Ref<Engine::AudioSource> _loopSource;
    InterfaceModule* _interfaceModule = nullptr;
};

}  // namespace Core::Modules
