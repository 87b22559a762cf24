/*
 * Plays music and effects through two audio sources placed at the main camera and keeps the
 * player's audio settings in global saves. Initialize builds both sources and applies the saved
 * volumes and switches, so until it has run nothing sounds and the setters just store values.
 * Later volume changes go to the save and the live source together, while the toggles flip the
 * live source first and then store the result.
 */
#include "game/core/modules/AudioModule.h"

#include "engine/app/App.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Game.h"
#include "game/core/SaveConverter.h"
#include "game/core/modules/ReferenceModule.h"
#include "game/core/modules/SaveModule.h"
#include "game/interface/framework/InterfaceModule.h"

namespace Core::Modules {

void AudioModule::Initialize() {
    // Looked up once and kept. If it is absent here, Play skips the map check and farm sounds are
    // heard as usual.
    _interfaceModule = Game::TryGet<InterfaceModule>();

    _sfxSource = MakeSource("SfxSource");
    if (Engine::AudioSource* sfx = _sfxSource.Get()) {
        // alwaysUnmuteAudio bypasses the saved volume, but the saved on/off switch on the next
        // line still applies.
        sfx->SetVolume(alwaysUnmuteAudio ? sfxVolume : SfxVolume());
        sfx->SetEnabled(SfxEnabled());
    }

    _loopSource = MakeSource("LoopSource");
    if (Engine::AudioSource* music = _loopSource.Get()) {
        // The clip's own multiplier scales the volume: a saved 0.8 with a multiplier of 0.5 gives
        // 0.4.
        music->SetVolume((alwaysUnmuteAudio ? musicVolume : LoopVolume()) * loopMusic.volumeMultiplier);
        music->clip = loopMusic.clip;
        music->loop = true;
        if (!music->IsPlaying() && music->Enabled()) {
            music->Play();
        }
        music->SetEnabled(MusicEnabled());
    }
}

// Prefers the main camera's scene and falls back to the app's. With neither there is no scene to
// hold a node, so the result is null and callers must test the Ref before using it.
Engine::Ref<Engine::AudioSource> AudioModule::MakeSource(const char* name) {
    Engine::Camera* camera = nullptr;
    if (const ReferenceModule* references = Game::References()) {
        camera = references->mainCamera.Get();
    }
    Engine::Scene* scene = nullptr;
    if (camera != nullptr) {
        scene = &camera->GetScene();
    } else if (Engine::App* app = Game::App()) {
        scene = &app->GetScene();
    }
    if (scene == nullptr) {
        return nullptr;
    }
    Engine::Node& node = scene->CreateNode(name);
    if (camera != nullptr) {
        const Engine::Vector3 at = camera->GetNode().Position();
        // Takes the camera's x and y but stays on the z = 0 plane.
        node.SetPosition({at.x, at.y, 0.0f});
    }
    return &node.AddComponent<Engine::AudioSource>();
}

void AudioModule::Play(const AudioFile& sound, bool isFarmSound) {
    Engine::AudioSource* sfx = _sfxSource.Get();
    if (sound.clip.empty() || sfx == nullptr || !sfx->Enabled()) {
        return;
    }
    if (isFarmSound && _interfaceModule != nullptr && _interfaceModule->IsLocationsMapOpened()) {
        return;
    }
    // The source already plays at the effects volume, so scaling by the multiplier alone gives the clip
    // volume x multiplier.
    sfx->PlayOneShot(sound.clip, sound.volumeMultiplier);
}

float AudioModule::SfxVolume() const {
    return SaveModule::LoadGlobalValue<float>("sfx_volume", sfxVolume);
}

// Before Initialize there is no source, so the volume is just saved and gets picked up when the
// source is made.
void AudioModule::SetSfxVolume(float volume) {
    SaveModule::SaveGlobalValue<float>("sfx_volume", volume);
    if (Engine::AudioSource* sfx = _sfxSource.Get()) {
        sfx->SetVolume(volume);
    }
}

float AudioModule::LoopVolume() const {
    return SaveModule::LoadGlobalValue<float>("loop_volume", musicVolume);
}

void AudioModule::SetLoopVolume(float volume) {
    SaveModule::SaveGlobalValue<float>("loop_volume", volume);
    if (Engine::AudioSource* music = _loopSource.Get()) {
        music->SetVolume(volume);
    }
}

bool AudioModule::SfxEnabled() const {
    // The converter's value serves as the default when nothing is saved under this key, and true
    // when the converter has none either.
    return SaveModule::LoadGlobalValue<bool>("sfx_enabled",
                                             SaveConverter::GetGlobalValue<bool>("sfx_enabled", true));
}

// Stores the switch without touching the live source; ToggleSfx changes both.
void AudioModule::SetSfxEnabled(bool enabled) {
    SaveModule::SaveGlobalValue<bool>("sfx_enabled", enabled);
}

bool AudioModule::MusicEnabled() const {
    return SaveModule::LoadGlobalValue<bool>("music_enabled",
                                             SaveConverter::GetGlobalValue<bool>("music_enabled", true));
}

void AudioModule::SetMusicEnabled(bool enabled) {
    SaveModule::SaveGlobalValue<bool>("music_enabled", enabled);
}

// Reports the live source, not the saved switch, so it is false until the source exists.
bool AudioModule::IsSfxEnabled() const {
    const Engine::AudioSource* sfx = _sfxSource.Get();
    return sfx != nullptr && sfx->Enabled();
}

bool AudioModule::IsMusicEnabled() const {
    const Engine::AudioSource* music = _loopSource.Get();
    return music != nullptr && music->Enabled();
}

void AudioModule::ToggleSfx() {
    Engine::AudioSource* sfx = _sfxSource.Get();
    // The live state decides what to flip to; the saved switch stands in when there is no source.
    const bool enabled = sfx != nullptr ? !sfx->Enabled() : !SfxEnabled();
    if (sfx != nullptr) {
        sfx->SetEnabled(enabled);
    }
    SetSfxEnabled(enabled);
}

void AudioModule::ToggleMusic() {
    Engine::AudioSource* music = _loopSource.Get();
    const bool enabled = music != nullptr ? !music->Enabled() : !MusicEnabled();
    if (music != nullptr) {
        music->SetEnabled(enabled);
    }
    SetMusicEnabled(enabled);
    // Switching music on starts the loop if it is silent, and a loop already playing is not
    // started again.
    if (music != nullptr && enabled && !music->IsPlaying()) {
        music->Play();
    }
}

}  // namespace Core::Modules
